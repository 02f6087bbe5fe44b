#pragma once

#include "platform/Dialog.h"
#include "platform/Edit.h"

// The modal "開始前設定" dialog (template 131) that StartGame runs before every game.
class CStartSettingsDlg : public CDialog {
public:
    explicit CStartSettingsDlg(CWnd* pParent = nullptr);
    ~CStartSettingsDlg() override;

    CEdit m_editQuestionCount;
    CEdit m_editToNumber;
    CEdit m_editFromNumber;
    int m_nFromNumber;
    int m_nToNumber;
    int m_nQuestionCount;
    int m_nOrder;  // radio index: 0 番号順, 1 ランダム, −1 neither

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
