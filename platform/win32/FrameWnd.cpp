#include "platform/FrameWnd.h"

#include <vector>

#include "platform/Resources.h"
#include "platform/View.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WndPeer.h"

namespace {

// One window class per resource id, so that the id's icon is the class's.
std::wstring FrameClassName(UINT id) { return L"TovikFrame" + std::to_wstring(id); }

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* frame = WndForMessage<CFrameWnd>(hwnd, message, lParam);
    if (!frame)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        // From the menu or an accelerator; the frame has no controls of its own.
        if (lParam == 0) {
            frame->OnCmdMsg(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_SETFOCUS:
        // Keys are for the view: the focus the frame gets on activation goes on to it.
        if (HWND view = PeerHwnd(frame->GetActiveView())) {
            SetFocus(view);
            return 0;
        }
        break;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            if (HWND view = PeerHwnd(frame->GetActiveView()))
                MoveWindow(view, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SYSCOMMAND:
        // Without a maximize box or a sizing border the window keeps its size, whoever asks.
        if ((wParam & 0xFFF0) == SC_MAXIMIZE && !(GetWindowLongW(hwnd, GWL_STYLE) & WS_MAXIMIZEBOX))
            return 0;
        break;
    case WM_CLOSE:
        frame->OnClose();
        return 0;
    case WM_DESTROY:
        if (AfxGetMainWnd() == frame)
            PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        AttachPeer(*frame, nullptr);
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool RegisterFrameClass(const std::wstring& name, UINT iconId)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExW(instance, name.c_str(), &wc))
        return true;
    // No CS_DBLCLKS: a second press in quick succession is a press like the first. A white
    // background, as the view's: the client area shows it, not what was on the screen, until the
    // view's first paint.
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(iconId));
    wc.hIconSm = HICON(LoadImageW(instance, MAKEINTRESOURCEW(iconId), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                  GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = name.c_str();
    return RegisterClassExW(&wc) != 0;
}

HMENU BuildMenu(UINT id)
{
    const std::span<const MenuPopupResource> popups = AfxFindMenu(id);
    if (popups.empty())
        return nullptr;
    HMENU bar = CreateMenu();
    for (const MenuPopupResource& popup : popups) {
        HMENU menu = CreatePopupMenu();
        for (const MenuItemResource& item : popup.items) {
            if (item.text)
                AppendMenuW(menu, MF_STRING, item.id, Widen(item.text).c_str());
            else
                AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        }
        AppendMenuW(bar, MF_POPUP, UINT_PTR(menu), Widen(popup.text).c_str());
    }
    return bar;
}

HACCEL BuildAccelerators(UINT id)
{
    std::vector<ACCEL> table;
    for (const AcceleratorEntry& entry : AfxFindAcceleratorTable(id))
        table.push_back({BYTE(entry.flags), WORD(entry.key), WORD(entry.command)});
    return table.empty() ? nullptr : CreateAcceleratorTableW(table.data(), int(table.size()));
}

}  // namespace

CFrameWnd::~CFrameWnd()
{
    m_pViewActive.reset();
    // Detached first: a frame deleted with its window still open does not end the message loop.
    if (HWND hwnd = PeerHwnd(this)) {
        AttachPeer(*this, nullptr);
        DestroyWindow(hwnd);
    }
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, CDocument* document, const CRuntimeClass* viewClass)
{
    m_strTitle = FrameTitle(document);
    const std::wstring title = Widen(m_strTitle.str());
    CREATESTRUCT cs{};
    cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
    cs.lpszName = title.c_str();
    if (!PreCreateWindow(cs))
        return FALSE;
    m_dwStyle = cs.style;
    if (cs.lpszName != title.c_str())
        m_strTitle = CString(Narrow(cs.lpszName ? cs.lpszName : L""));

    const std::wstring className = FrameClassName(nIDResource);
    if (!RegisterFrameClass(className, nIDResource))
        return FALSE;
    HMENU menu = BuildMenu(nIDResource);
    // FWS_ADDTOTITLE is the layer's, not the system's.
    HWND hwnd =
        CreateWindowExW(cs.dwExStyle, className.c_str(), Widen(m_strTitle.str()).c_str(), cs.style & ~FWS_ADDTOTITLE,
                        cs.x, cs.y, cs.cx, cs.cy, nullptr, menu, GetModuleHandleW(nullptr), this);
    if (!hwnd) {
        if (menu)
            DestroyMenu(menu);
        return FALSE;
    }
    m_peer->accelerators = BuildAccelerators(nIDResource);

    return CreateActiveView(document, viewClass);
}

void CFrameWnd::OnClose()
{
    // The document is never marked modified here, so there is nothing to ask. The main frame's
    // window, destroyed, ends the message loop.
    if (HWND hwnd = PeerHwnd(this))
        DestroyWindow(hwnd);
}
