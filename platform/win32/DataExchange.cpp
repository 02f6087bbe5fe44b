#include "platform/DataExchange.h"

#include "platform/Dialog.h"
#include "platform/DialogControls.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WndPeer.h"

namespace {

HWND DialogHwnd(const CDataExchange* pDX) { return PeerHwnd(pDX->m_pDlgWnd); }

bool IsRadioButton(HWND control) { return SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON; }

}  // namespace

void CDataExchange::Fail()
{
    HWND dialog = DialogHwnd(this);
    if (HWND control = dialog ? GetDlgItem(dialog, m_idLastControl) : nullptr) {
        // The message box has just closed. The dialog is made active again at once: handed back
        // later (as Wine does, when the X server says so), the activation would put the focus back
        // on the control that had it before the message.
        SetActiveWindow(dialog);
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
        AttachPeer(rControl, MakeWndPeer(control));
}

bool ReadEditText(const CDataExchange* pDX, int nIDC, CString& text)
{
    HWND edit = GetDlgItem(DialogHwnd(pDX), nIDC);
    if (!edit)
        return false;
    text = WindowTextOf(edit);
    return true;
}

void WriteEditText(const CDataExchange* pDX, int nIDC, const CString& text)
{
    if (HWND edit = GetDlgItem(DialogHwnd(pDX), nIDC))
        SetWindowTextW(edit, Widen(text.str()).c_str());
}

// AfxMessageBox puts it over the dialog, the main window's active popup.
void ShowExchangeMessage(const CDataExchange*, const CString& text) { AfxMessageBox(text); }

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
