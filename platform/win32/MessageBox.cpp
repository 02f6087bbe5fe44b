#include "platform/WinApp.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WndPeer.h"

int AfxMessageBox(const CString& text)
{
    const CWinApp* app = AfxGetApp();
    const std::wstring caption = Widen(app ? app->GetAppTitle().str() : std::string());
    MessageBoxW(PeerHwnd(AfxGetMainWnd()), Widen(text.str()).c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return IDOK;
}
