#include "platform/DataExchange.h"

#include "platform/Dialog.h"
#include "platform/StandardTexts.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WndPeer.h"

namespace {

HWND DialogHwnd(const CDataExchange* pDX) { return PeerHwnd(pDX->m_pDlgWnd); }

bool IsRadioButton(HWND control) { return SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON; }

}  // namespace

CDataExchange::CDataExchange(CDialog* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

void CDataExchange::PrepareCtrl(int nIDC)
{
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
}

void CDataExchange::PrepareEditCtrl(int nIDC)
{
    m_idLastControl = nIDC;
    m_bEditLastControl = TRUE;
}

void CDataExchange::Fail()
{
    HWND dialog = DialogHwnd(this);
    if (HWND control = dialog ? GetDlgItem(dialog, m_idLastControl) : nullptr) {
        // Through the dialog, so that the default button follows the focus.
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
        if (m_bEditLastControl)
            SendMessageW(control, EM_SETSEL, 0, -1);
    }
    throw CUserException();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (PeerHwnd(&rControl))
        return;
    if (HWND control = GetDlgItem(DialogHwnd(pDX), nIDC))
        AttachPeer(rControl, new WndPeer{control});
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    pDX->PrepareEditCtrl(nIDC);
    HWND dialog = DialogHwnd(pDX);
    HWND edit = GetDlgItem(dialog, nIDC);
    if (!edit)
        return;
    if (!pDX->m_bSaveAndValidate) {
        SetWindowTextW(edit, std::to_wstring(value).c_str());
        return;
    }
    std::wstring text(std::size_t(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(edit, text.data(), int(text.size()))));
    std::int32_t parsed = 0;
    if (!ParseDialogInteger(Narrow(text), parsed)) {
        AfxMessageBox(AfxTextParseInt);
        pDX->Fail();
    }
    value = parsed;
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (!pDX->m_bSaveAndValidate || (minVal <= value && value <= maxVal))
        return;
    CString text;
    text.Format(AfxTextParseIntRange, minVal, maxVal);
    AfxMessageBox(text);
    pDX->Fail();
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    pDX->PrepareCtrl(nIDC);
    HWND control = GetDlgItem(DialogHwnd(pDX), nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from nIDC up to the next control that starts a group; its radio buttons
    // count from 0.
    int index = 0;
    do {
        if (IsRadioButton(control)) {
            if (!pDX->m_bSaveAndValidate)
                SendMessageW(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
            else if (SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
            ++index;
        }
        control = GetWindow(control, GW_HWNDNEXT);
    } while (control && !(GetWindowLongW(control, GWL_STYLE) & WS_GROUP));
}
