#pragma once

#include "platform/Dialog.h"

// The "Tovikのﾊﾞｰｼﾞｮﾝ情報" box (template 100) of Help → About.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;

    const AFX_MSGMAP* GetMessageMap() const override;
    static const AFX_MSGMAP messageMap;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
