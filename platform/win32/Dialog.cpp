#include "platform/Dialog.h"

#include "platform/Edit.h"
#include "platform/MessageDelivery.h"
#include "platform/Resources.h"
#include "platform/win32/DialogAccessible.h"
#include "platform/win32/DialogTemplateBuilder.h"
#include "platform/win32/JapaneseFace.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WndPeer.h"

namespace {

CDialog* DialogOf(HWND hwnd) { return dynamic_cast<CDialog*>(WndFromHwnd(hwnd)); }

// Controls bound by DDX_Control die with the dialog: their CWnds let go of the handles.
BOOL CALLBACK UnbindControl(HWND control, LPARAM)
{
    if (CWnd* wnd = WndFromHwnd(control))
        AttachPeer(*wnd, nullptr);
    return TRUE;
}

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<CDialog*>(lParam);
        AttachPeer(*dialog, MakeWndPeer(hwnd));
        if (const DialogTemplate* dialogTemplate = AfxFindDialogTemplate(dialog->GetTemplateId()))
            ExposeDialogControls(hwnd, *dialogTemplate);
        // TRUE: the system focuses the first tab stop, and selects the text of an edit box that
        // gets the focus this way.
        return dialog->OnInitDialog();
    }
    CDialog* dialog = DialogOf(hwnd);
    if (!dialog)
        return FALSE;
    switch (message) {
    case WM_COMMAND: {
        // Button clicks, Enter, Esc and the close box; the controls' other notifications are
        // nobody's here.
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        AfxMessage command;
        command.message = WM_COMMAND;
        command.id = LOWORD(wParam);
        return DeliverMessage(*dialog, command);
    }
    case WM_DESTROY:
        EnumChildWindows(hwnd, UnbindControl, 0);
        AttachPeer(*dialog, nullptr);
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

int CDialog::DoModal()
{
    const DialogTemplate* dialogTemplate = AfxFindDialogTemplate(m_nIDHelp);
    if (!dialogTemplate)
        return -1;
    // The dialog units follow the font. For a face the system lacks, the mapper's own choice (a
    // face without Japanese glyphs, or a fixed-pitch Gothic, whose half-width letters give narrower
    // units) leaves the labels too narrow for their texts.
    DialogTemplate shown = *dialogTemplate;
    const std::string face = Narrow(InstalledFaceFor(Widen(shown.faceName ? shown.faceName : "")));
    if (shown.style & DS_SETFONT)
        shown.faceName = face.c_str();
    const std::vector<WORD> memoryTemplate = BuildDialogTemplate(shown);
    HWND owner = PeerHwnd(m_pParentWnd ? m_pParentWnd : AfxGetMainWnd());
    m_bEnded = false;
    m_nModalResult = -1;
    // The system disables the owner for the time and runs the modal loop; the controls load
    // their resources (the icon) from the program's module.
    const INT_PTR result =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(memoryTemplate.data()),
                                owner, DialogProc, reinterpret_cast<LPARAM>(this));
    AttachPeer(*this, nullptr);
    return int(result);
}

void CDialog::EndDialog(int nResult)
{
    m_bEnded = true;
    m_nModalResult = nResult;
    if (HWND hwnd = PeerHwnd(this))
        ::EndDialog(hwnd, nResult);
}

CEdit::CEdit() = default;

CEdit::~CEdit() = default;
