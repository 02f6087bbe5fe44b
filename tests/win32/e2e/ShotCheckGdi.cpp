#include "tests/e2e/ShotCheck.h"

#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <io.h>

#include <shellapi.h>
#include <windows.h>

#include "platform/win32/GdiCanvas.h"
#include "platform/win32/WideText.h"

namespace {

// A 32-bit top-down DIB section in a memory context of its own.
class Surface {
public:
    Surface(int width, int height) : m_width(width), m_height(height), m_hdc(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<const std::uint32_t*>(bits);
        m_previous = SelectObject(m_hdc, m_bitmap);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface()
    {
        SelectObject(m_hdc, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_hdc);
    }

    HDC Hdc() const { return m_hdc; }

    Picture Pixels() const
    {
        GdiFlush();
        Picture picture{m_width, m_height, {}};
        for (int i = 0; i < m_width * m_height; ++i)
            picture.pixels.push_back({static_cast<int>(m_bits[i] >> 16 & 0xFF), static_cast<int>(m_bits[i] >> 8 & 0xFF),
                                      static_cast<int>(m_bits[i] & 0xFF)});
        return picture;
    }

private:
    int m_width, m_height;
    HDC m_hdc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    const std::uint32_t* m_bits = nullptr;
};

// The outer rectangle of the top-level window with that caption, on the screen, and its client
// area within it, as Windows reports them.
int WindowCommand(const std::string& caption)
{
    HWND hwnd = FindWindowW(nullptr, Widen(caption).c_str());
    if (!hwnd) {
        std::printf("no window \"%s\"\n", caption.c_str());
        return 1;
    }
    RECT outer{}, client{};
    POINT origin{0, 0};
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &client);
    ClientToScreen(hwnd, &origin);
    std::printf("%ld %ld %ld %ld %ld %ld %ld %ld\n", outer.left, outer.top, outer.right - outer.left,
                outer.bottom - outer.top, origin.x - outer.left, origin.y - outer.top, client.right, client.bottom);
    return 0;
}

}  // namespace

std::vector<std::string> CommandArguments(int, char**)
{
    // What the checker prints is read by a Unix shell: lines end in LF alone.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // Not argv: it holds the command line in the ANSI code page, which has no Japanese.
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i)
        args.push_back(Narrow(wide[i]));
    LocalFree(wide);
    return args;
}

bool LoadBitmapFile(const std::string& path, Picture& picture)
{
    HANDLE loaded = LoadImageW(nullptr, Widen(path).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    if (!loaded) {
        std::fprintf(stderr, "%s: cannot load the bitmap (error %lu)\n", path.c_str(), GetLastError());
        return false;
    }
    auto* bitmap = static_cast<HBITMAP>(loaded);
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    Surface surface(size.bmWidth, size.bmHeight);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(source, bitmap);
    BitBlt(surface.Hdc(), 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
    DeleteObject(bitmap);
    picture = surface.Pixels();
    return true;
}

Picture DrawnPicture(int width, int height, Rgb fill, const std::function<void(CDC&)>& draw)
{
    Surface surface(width, height);
    HBRUSH brush = CreateSolidBrush(RGB(fill.r, fill.g, fill.b));
    const RECT all{0, 0, width, height};
    FillRect(surface.Hdc(), &all, brush);
    DeleteObject(brush);
    std::unique_ptr<CDC> dc(NewCanvasOnHdc(surface.Hdc()));
    draw(*dc);
    dc.reset();
    return surface.Pixels();
}

int BackendCommand(const std::vector<std::string>& args)
{
    if (args[0] != "window")
        return -1;
    if (args.size() != 2) {
        std::fprintf(stderr, "tovik-e2e-shot: window takes 1 argument, not %zu\n", args.size() - 1);
        return 2;
    }
    return WindowCommand(args[1]);
}
const char* const kBackendUsage =
    "       tovik-e2e-shot window CAPTION    prints \"x y w h cx cy cw ch\": the window's outer\n"
    "                                        rectangle and its client area within it\n";
