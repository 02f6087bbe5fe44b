#pragma once

#include "platform/DataExchange.h"
#include "platform/RuntimeClass.h"
#include "platform/StandardIds.h"
#include "platform/Wnd.h"

// A modal dialog built from one of the program's dialog templates.
class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Runs the dialog over its owner (the parent, else the main window) with the owner blocked;
    // IDOK, IDCANCEL, or −1 when the dialog can't be created.
    int DoModal();

    BOOL OnInitDialog();  // members to controls; TRUE: focus to the first tab stop
    void OnOK();  // controls to members; ends with IDOK when that succeeds
    void OnCancel();  // ends with IDCANCEL

    // FALSE when a step of the exchange failed (its message has been shown).
    BOOL UpdateData(BOOL bSaveAndValidate);
    void EndDialog(int nResult);

    UINT GetTemplateId() const { return m_nIDHelp; }

protected:
    virtual void DoDataExchange(CDataExchange* pDX);

    UINT m_nIDHelp;  // the template id, under the name the framework gives it
    CWnd* m_pParentWnd;

private:
    int m_nModalResult = -1;
    bool m_bEnded = false;

    DECLARE_MESSAGE_MAP()
};
