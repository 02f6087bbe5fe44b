/*
 * The Windows side of the screenshot checker: it loads bitmap files, draws expected pictures
 * through GDI, reports a window's position and supplies the command line as UTF-8. Loaded and
 * drawn pictures both end up in a DibSection, from which PictureOf makes the plain pixel list, so
 * the two can be compared pixel by pixel.
 */
#include "tests/e2e/ShotCheck.h"

#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <io.h>

#include <shellapi.h>
#include <windows.h>

#include "platform/win32/GdiCanvas.h"
#include "platform/win32/WideText.h"
#include "tests/win32/support/DibSection.h"

namespace {

Picture PictureOf(const DibSection& section)
{
    // GDI may batch drawing calls; the bits are read directly below, so pending calls have to be
    // carried out first.
    GdiFlush();
    Picture picture{section.Width(), section.Height(), {}};
    for (int i = 0; i < section.Width() * section.Height(); ++i) {
        // A pixel is 0xRRGGBB in the low three bytes: 0xFF8000 gives 255, 128, 0. The top byte is
        // dropped.
        const std::uint32_t p = section.Bits()[i];
        picture.pixels.push_back({int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)});
    }
    return picture;
}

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
    // GetClientRect has its origin at 0, 0, so right and bottom are the client width and height.
    // Its place comes from ClientToScreen, made relative to the outer corner.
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
    // Starts at 1, as the first entry is the program itself.
    for (int i = 1; i < count; ++i)
        args.push_back(Narrow(wide[i]));
    LocalFree(wide);
    return args;
}

bool LoadBitmapFile(const std::string& path, Picture& picture)
{
    const std::unique_ptr<DibSection> section = DibSectionOf(
        LoadImageW(nullptr, Widen(path).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!section) {
        std::fprintf(stderr, "%s: cannot load the bitmap (error %lu)\n", path.c_str(), GetLastError());
        return false;
    }
    picture = PictureOf(*section);
    return true;
}

// The surface is filled first, so pixels that draw leaves alone have a known colour.
Picture DrawnPicture(int width, int height, Rgb fill, const std::function<void(CDC&)>& draw)
{
    DibSection surface(width, height);
    HBRUSH brush = CreateSolidBrush(RGB(fill.r, fill.g, fill.b));
    const RECT all{0, 0, width, height};
    FillRect(surface.Hdc(), &all, brush);
    DeleteObject(brush);
    std::unique_ptr<CDC> dc(NewCanvasOnHdc(surface.Hdc()));
    draw(*dc);
    // The canvas works on the surface's device context, so it is released before the pixels are
    // read and before the surface goes.
    dc.reset();
    return PictureOf(surface);
}

int BackendCommand(const std::vector<std::string>& args)
{
    // Needs at least one argument. -1 says the command is not known here; 2 is a wrong argument
    // count, 0 and 1 are the result of the command.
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
