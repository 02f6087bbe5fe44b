#include "platform/WinApp.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WndPeer.h"

namespace {

// The window the message blocks: the main window's modal dialog when one is up (a message of a
// data exchange belongs to its dialog), else the main window; with no main window, the active one.
HWND MessageOwner()
{
    if (HWND main = PeerHwnd(AfxGetMainWnd()))
        return GetLastActivePopup(main);
    return GetActiveWindow();
}

}  // namespace

int AfxMessageBox(const CString& text)
{
    const CWinApp* app = AfxGetApp();
    const std::wstring caption = Widen(app ? app->GetAppTitle().str() : std::string());
    MessageBoxW(MessageOwner(), Widen(text.str()).c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return IDOK;
}
