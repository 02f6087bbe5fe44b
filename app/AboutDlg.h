#pragma once

#include "platform/Dialog.h"

// The "Tovikのﾊﾞｰｼﾞｮﾝ情報" box (template 100) of Help → About.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
