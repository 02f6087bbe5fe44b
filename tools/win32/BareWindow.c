/* The floor for tovik.exe's start-up time and memory: a bare Win32 program with the same first
   frame: a 500 x 350 window at (50, 50) in the frame's style with a two-item menu bar, white, and
   the title screen's notice line in "ＭＳ 明朝" at 9 points, with a font created and freed on
   every WM_PAINT as the game's drawing does. Nothing else: no C++ library, no resources. */
#include <windows.h>

static const wchar_t notice[] = L"(C) 2026 トーヴィク開発室　無断転載を禁じます";

static void PaintNotice(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    LOGFONTW lf = {0};
    lf.lfHeight = -MulDiv(90, GetDeviceCaps(dc, LOGPIXELSY), 720);
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(lf.lfFaceName, L"ＭＳ 明朝");
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ previous = SelectObject(dc, font);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    TextOutW(dc, 30, 280, notice, lstrlenW(notice));
    SelectObject(dc, previous);
    DeleteObject(font);
    EndPaint(hwnd, &ps);
}

static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        PaintNotice(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

static HMENU MenuBar(void)
{
    HMENU bar = CreateMenu();
    HMENU game = CreatePopupMenu();
    HMENU help = CreatePopupMenu();
    AppendMenuW(game, MF_STRING, 1, L"E&xit");
    AppendMenuW(help, MF_STRING, 2, L"&About");
    AppendMenuW(bar, MF_POPUP, (UINT_PTR)game, L"&Game");
    AppendMenuW(bar, MF_POPUP, (UINT_PTR)help, L"&Help");
    return bar;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show)
{
    (void)previous;
    (void)commandLine;
    WNDCLASSEXW wc = {0};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(NULL, MAKEINTRESOURCEW(32512)); /* IDC_ARROW */
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = L"BareWindow";
    if (!RegisterClassExW(&wc))
        return 1;
    HWND hwnd =
        CreateWindowExW(0, wc.lpszClassName, L"Vorrin 2.0", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                        50, 50, 500, 350, NULL, MenuBar(), instance, NULL);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, show == SW_SHOWDEFAULT ? SW_SHOW : show);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return (int)msg.wParam;
}
