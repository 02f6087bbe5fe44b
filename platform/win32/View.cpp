#include "platform/View.h"

#include <windowsx.h>

#include "platform/FrameWnd.h"
#include "platform/MessageDelivery.h"
#include "platform/win32/ViewAccessible.h"
#include "platform/win32/WndPeer.h"

namespace {

constexpr wchar_t viewClassName[] = L"TovikView";
constexpr UINT firstPaneId = 0xE900;  // the view's child-window id, as the framework numbers panes

LRESULT CALLBACK ViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* view = WndForMessage<CView>(hwnd, message, lParam);
    if (!view)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    LRESULT result = 0;
    const auto defaultProc = [&] { result = DefWindowProcW(hwnd, message, wParam, lParam); };
    AfxMessage msg;
    msg.message = message;
    switch (message) {
    case WM_PAINT:
        DeliverMessage(*view, msg, defaultProc);  // without a handler the default validates
        return result;
    case WM_KEYDOWN:
        msg.wParam = UINT(wParam);
        DeliverMessage(*view, msg, defaultProc);
        return result;
    case WM_LBUTTONDOWN:
        msg.point = CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        DeliverMessage(*view, msg, defaultProc);
        return result;
    case WM_GETOBJECT:
        if (LONG(lParam) == OBJID_CLIENT)
            return AnswerGetObject(hwnd, wParam);
        break;
    case WM_NCDESTROY:
        AttachPeer(*view, nullptr);
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool RegisterViewClass()
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExW(instance, viewClassName, &wc))
        return true;
    // CS_DBLCLKS, as the framework's views have: the second press of a double click comes as
    // WM_LBUTTONDBLCLK, which the view leaves to default processing, so a double click is one
    // press. No CS_HREDRAW or CS_VREDRAW: every paint redraws the whole client area anyway. A
    // white background, as a window canvas starts, for whatever a screen leaves unpainted.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ViewProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = viewClassName;
    return RegisterClassExW(&wc) != 0;
}

}  // namespace

CView::~CView()
{
    AttachDocument(nullptr);
    if (HWND hwnd = PeerHwnd(this)) {
        AttachPeer(*this, nullptr);
        DestroyWindow(hwnd);
    }
}

BOOL CView::Create(CFrameWnd* parent, CDocument* document)
{
    HWND frame = PeerHwnd(parent);
    if (!frame || !RegisterViewClass())
        return FALSE;
    CREATESTRUCT cs{};
    cs.style = WS_CHILD | WS_VISIBLE;
    if (!PreCreateWindow(cs))
        return FALSE;
    RECT client{};
    ::GetClientRect(frame, &client);
    // m_pParentFrame first: the window's first messages may already ask for the frame.
    m_pParentFrame = parent;
    HWND hwnd =
        CreateWindowExW(cs.dwExStyle, viewClassName, L"", cs.style | WS_CHILD, 0, 0, client.right, client.bottom, frame,
                        reinterpret_cast<HMENU>(UINT_PTR(firstPaneId)), GetModuleHandleW(nullptr), this);
    if (!hwnd) {
        m_pParentFrame = nullptr;
        return FALSE;
    }
    AttachDocument(document);
    if (GetFocus() == frame)
        SetFocus(hwnd);
    return TRUE;
}
