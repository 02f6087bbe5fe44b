#include "platform/WinApp.h"

#include <commdlg.h>

#include <cstdlib>

#include "platform/DocTemplate.h"
#include "platform/win32/MessageLoop.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WndPeer.h"

void DispatchLoopMessage(MSG& msg)
{
    // The main frame's accelerators turn their keys into commands before any window sees them.
    const CWnd* mainWnd = AfxGetMainWnd();
    WndPeer* main = mainWnd ? mainWnd->Peer() : nullptr;
    if (main && main->accelerators) {
        const bool altHeld = HIWORD(msg.lParam) & KF_ALTDOWN;
        if (TranslateAcceleratorW(main->hwnd, main->accelerators, &msg)) {
            main->altGaveAccelerator |= msg.message == WM_SYSKEYDOWN && altHeld;
            return;
        }
        // Default processing opens the menu bar when Alt goes up with no key pressed since it went
        // down, and under Wine it counts only the keys it sees: not the accelerators'. So Alt's
        // release after one of them is kept from it, and the next key goes to the game.
        if (msg.wParam == VK_MENU && msg.message == WM_SYSKEYDOWN && !(HIWORD(msg.lParam) & KF_REPEAT))
            main->altGaveAccelerator = false;
        if (msg.wParam == VK_MENU && (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) &&
            main->altGaveAccelerator) {
            main->altGaveAccelerator = false;
            return;
        }
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

int CWinApp::Run()
{
    MSG msg;
    int got;
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0)
        DispatchLoopMessage(msg);
    m_nExitCode = got < 0 ? 1 : int(msg.wParam);
    return ExitInstance();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    // The C runtime's wide arguments, split by the system's rules as the program started through
    // wmain; the runtime need not make them for a program with a narrow main (the tests').
    wchar_t** arguments = __wargv;
    const int count = arguments ? __argc : 0;
    for (int i = 1; i < count; ++i) {
        const std::string param = Narrow(arguments[i]);
        // Windows programs take their switches with a slash as well as a dash.
        const bool flag = !param.empty() && (param[0] == '-' || param[0] == '/');
        rCmdInfo.ParseParam(flag ? param.c_str() + 1 : param.c_str(), flag, i + 1 == count);
    }
}

namespace {
// The common dialogs' library, loaded on the first Open rather than at start, where it and what
// it brings would cost every run megabytes and milliseconds; kept loaded from then on.
using OpenFileDialog = BOOL(WINAPI*)(OPENFILENAMEW*);
OpenFileDialog OpenFileDialogFunction()
{
    static const OpenFileDialog function = []() -> OpenFileDialog {
        HMODULE library = LoadLibraryW(L"comdlg32.dll");
        FARPROC address = library ? GetProcAddress(library, "GetOpenFileNameW") : nullptr;
        return address ? reinterpret_cast<OpenFileDialog>(reinterpret_cast<void (*)()>(address)) : nullptr;
    }();
    return function;
}
}  // namespace

void CWinApp::OnFileOpen()
{
    const OpenFileDialog getOpenFileName = OpenFileDialogFunction();
    if (m_templates.empty() || !getOpenFileName)
        return;
    std::wstring path(32768, L'\0');
    const std::wstring filter = Widen("すべてのファイル (*.*)") + L'\0' + L"*.*" + L'\0';
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = PeerHwnd(AfxGetMainWnd());
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = DWORD(path.size());
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!getOpenFileName(&dialog))
        return;
    path.resize(path.find(L'\0'));
    m_templates.front()->OpenDocumentFile(Narrow(path).c_str());
}

void CWinApp::OnAppExit()
{
    if (HWND main = PeerHwnd(m_pMainWnd))
        SendMessageW(main, WM_CLOSE, 0, 0);
    else
        PostQuitMessage(0);
}
