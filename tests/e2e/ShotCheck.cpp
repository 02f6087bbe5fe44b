// Reads X window dumps (xwd files of the main window) and checks the game's screens in them.
//
//   tovik-e2e-shot find-view SHOT cx cy cw ch          prints "vx vy vw vh", the view on the screen
//   tovik-e2e-shot title SHOT vx vy vw vh LOGO.bmp     the title screen with the logo at its place
//   tovik-e2e-shot quiz SHOT vx vy vw vh TILE.bmp      star field and the six boxes
//   tovik-e2e-shot verdict SHOT vx vy vw vh            prints none, correct (a ring) or wrong (a cross)
//   tovik-e2e-shot result SHOT vx vy vw vh TILE.bmp FIRST LAST COUNT WRONG
//                                                     star field and the result box, showing whole
//                                                     the text of a game with these figures
//   tovik-e2e-shot same SHOT1 SHOT2 x y w h            whether two shots agree in a screen rectangle
//   tovik-e2e-shot label SHOT vx vy vw vh BOX TEXT     whether the quiz box BOX (question, remaining,
//                                                     top, left, bottom or right) shows TEXT
//
// cx..ch is the main window's client area and vx..vh the view, in pixels of the shot. Exit status 0
// when the check holds, 1 when it fails (each fault on a line of its own: the screen is not, or not
// yet, what was expected), 2 on bad input (a bad argument or a malformed dump).
//
// The expected labels are drawn by the program's own drawing code on the backend the program
// runs on: ShotCheckQt.cpp for Qt, tests/win32/e2e/ShotCheckGdi.cpp for GDI (which adds a
// command of its own).

#include "tests/e2e/ShotCheck.h"

#include "game/GameHost.h"
#include "game/ResultScore.h"
#include "game/ScreenLayout.h"
#include "render/Primitives.h"
#include "render/ScreenRects.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

bool IsRed(Rgb c) { return c.r >= 160 && c.r - c.g >= 100 && c.r - c.b >= 100; }

bool IsDark(Rgb c) { return c.r < 128 && c.g < 128 && c.b < 128; }

using Shot = Picture;  // of the main window, as the screen showed it

std::uint32_t Be32(const unsigned char* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

int Shift(std::uint32_t mask)
{
    int s = 0;
    while (mask && !(mask & 1u)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// ZPixmap dumps of a TrueColor screen with 24 or 32 bits per pixel, as xwd writes them: the
// header, the colour map entries, then height rows of bytesPerLine bytes each, and nothing after.
bool LoadXwd(const std::string& path, Shot& shot)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot open the file\n", path.c_str());
        return false;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto bad = [&](const std::string& why) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
        return false;
    };
    if (data.size() < 100)
        return bad("not an xwd file (" + std::to_string(data.size()) + " bytes)");
    auto field = [&](int i) { return Be32(&data[static_cast<std::size_t>(i) * 4]); };
    const std::uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5);
    const std::uint32_t byteOrder = field(7), pad = field(10), bpp = field(11), bytesPerLine = field(12);
    const std::uint32_t redMask = field(14), greenMask = field(15), blueMask = field(16);
    const std::uint32_t ncolors = field(19);
    if (field(1) != 7 || format != 2 || (bpp != 32 && bpp != 24))
        return bad("expected a 24 or 32 bit ZPixmap xwd file");
    if (headerSize < 100 || width == 0 || height == 0 || width > 16384 || height > 16384 || ncolors > 65536)
        return bad("implausible header (header " + std::to_string(headerSize) + " bytes, " + std::to_string(width) +
                   " x " + std::to_string(height) + ", " + std::to_string(ncolors) + " colours)");
    if (pad != 8 && pad != 16 && pad != 32)
        return bad("bitmap pad of " + std::to_string(pad) + " bits");
    const std::uint32_t bytes = bpp / 8;
    const std::uint32_t padded = (width * bpp + pad - 1) / pad * pad / 8;
    if (bytesPerLine != padded)
        return bad(std::to_string(bytesPerLine) + " bytes per line, but " + std::to_string(width) + " pixels of " +
                   std::to_string(bytes) + " bytes padded to " + std::to_string(pad) + " bits make " +
                   std::to_string(padded));
    const std::size_t offset = headerSize + std::size_t{ncolors} * 12;
    const std::size_t expected = offset + std::size_t{bytesPerLine} * height;
    if (data.size() != expected)
        return bad("the header promises " + std::to_string(expected) + " bytes, the file has " +
                   std::to_string(data.size()));
    shot.width = static_cast<int>(width);
    shot.height = static_cast<int>(height);
    shot.pixels.resize(std::size_t{width} * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        const unsigned char* row = &data[offset + std::size_t{y} * bytesPerLine];
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = row + std::size_t{x} * bytes;
            std::uint32_t v = 0;
            for (std::uint32_t i = 0; i < bytes; ++i)
                v |= std::uint32_t{byteOrder == 0 ? p[i] : p[bytes - 1 - i]} << (8 * i);
            shot.pixels[std::size_t{y} * width + x] = {static_cast<int>((v & redMask) >> Shift(redMask)),
                                                       static_cast<int>((v & greenMask) >> Shift(greenMask)),
                                                       static_cast<int>((v & blueMask) >> Shift(blueMask))};
        }
    }
    return true;
}

struct View {
    int x, y, w, h;
};

// Collects faults; each is printed once, with a cap on repeats of the same kind.
struct Faults {
    int count = 0;
    void Add(const char* what, int x, int y, Rgb c)
    {
        if (++count <= 12)
            std::printf("%s at view (%d, %d): colour (%d, %d, %d)\n", what, x, y, c.r, c.g, c.b);
    }
    void Note(const std::string& what)
    {
        ++count;
        std::printf("%s\n", what.c_str());
    }
    int Status() const
    {
        if (count > 12)
            std::printf("... %d faults in all\n", count);
        return count == 0 ? 0 : 1;
    }
};

// The view pixel (x, y), or nothing when it lies outside the visible view.
bool ViewPixel(const Shot& shot, const View& v, int x, int y, Rgb& out)
{
    if (x < 0 || y < 0 || x >= v.w || y >= v.h || !shot.Inside(v.x + x, v.y + y))
        return false;
    out = shot.At(v.x + x, v.y + y);
    return true;
}

// A box drawn by Rectangle with the default pen and brush: a black one-pixel outline on its
// edges and a white band just inside, where no text reaches.
void CheckBox(const Shot& shot, const View& v, const LayoutRect& r, int band, Faults& faults)
{
    Rgb c;
    for (int x = r.left; x < r.right; ++x)
        for (int y : {r.top, r.bottom - 1})
            if (ViewPixel(shot, v, x, y, c) && c != kBlack)
                faults.Add("box outline not black", x, y, c);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x : {r.left, r.right - 1})
            if (ViewPixel(shot, v, x, y, c) && c != kBlack)
                faults.Add("box outline not black", x, y, c);
    for (int y = r.top + 1; y < r.top + 1 + band; ++y)
        for (int x = r.left + 1; x < r.right - 1; ++x)
            if (ViewPixel(shot, v, x, y, c) && c != kWhite)
                faults.Add("box not white inside its outline", x, y, c);
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
        for (int x : {r.left + 1, r.right - 2})
            if (ViewPixel(shot, v, x, y, c) && c != kWhite)
                faults.Add("box not white inside its outline", x, y, c);
}

// Dark pixels (text) inside a rectangle of the view.
int DarkPixels(const Shot& shot, const View& v, const LayoutRect& r)
{
    int n = 0;
    Rgb c;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (ViewPixel(shot, v, x, y, c) && IsDark(c))
                ++n;
    return n;
}

// Every visible pixel outside the given rectangles shows the star-field tile repeated from (0, 0).
void CheckStarField(const Shot& shot, const View& v, const Picture& tile, const std::vector<LayoutRect>& boxes,
                    Faults& faults)
{
    Rgb c;
    for (int y = 0; y < v.h; ++y)
        for (int x = 0; x < v.w; ++x) {
            bool inBox = false;
            for (const LayoutRect& r : boxes)
                inBox = inBox || r.Contains(x, y);
            if (!inBox && ViewPixel(shot, v, x, y, c) && c != tile.At(x % tile.width, y % tile.height))
                faults.Add("star field differs from the tile", x, y, c);
        }
}

int FindView(const Shot& shot, int cx, int cy, int cw, int ch)
{
    // The title screen is white from the view's top down to the logo at y = 60 (but for the
    // fill's outline at x = 499); the menu bar above it is not white across the whole width.
    auto whiteRow = [&](int y) {
        for (int x = cx; x < cx + std::min(cw, 499); ++x)
            if (!shot.Inside(x, y) || shot.At(x, y) != kWhite)
                return false;
        return true;
    };
    for (int y = cy; y + 40 < cy + ch; ++y) {
        bool all = true;
        for (int k = 0; k < 40 && all; ++k)
            all = whiteRow(y + k);
        if (all) {
            std::printf("%d %d %d %d\n", cx, y, cw, cy + ch - y);
            return 0;
        }
    }
    std::printf("no white title area in the client area (%d, %d) %d x %d\n", cx, cy, cw, ch);
    return 1;
}

int CheckTitle(const Shot& shot, const View& v, const Picture& logo)
{
    Faults faults;
    const LayoutRect logoRect{100, 60, 100 + logo.width, 60 + logo.height};
    Rgb c;
    for (int y = 0; y < 280; ++y)
        for (int x = 0; x < v.w; ++x) {
            if (!ViewPixel(shot, v, x, y, c))
                continue;
            if (logoRect.Contains(x, y)) {
                if (c != logo.At(x - logoRect.left, y - logoRect.top))
                    faults.Add("logo differs from the bitmap", x, y, c);
            } else if (x == 499) {
                // the white fill's outline, on the view when no border narrows it
                if (c != kBlack)
                    faults.Add("title fill's outline not black", x, y, c);
            } else if (c != kWhite) {
                faults.Add("title background not white", x, y, c);
            }
        }
    if (v.h > 292 && DarkPixels(shot, v, {30, 280, v.w, 292}) < 20)
        faults.Note("no notice line at (30, 280)");
    return faults.Status();
}

const std::vector<LayoutRect> kQuizBoxes{ScreenLayout::QuestionBox,     ScreenLayout::RemainingBox,
                                         ScreenLayout::TopChoiceBox,    ScreenLayout::LeftChoiceBox,
                                         ScreenLayout::BottomChoiceBox, ScreenLayout::RightChoiceBox};

int CheckQuiz(const Shot& shot, const View& v, const Picture& tile)
{
    Faults faults;
    CheckStarField(shot, v, tile, kQuizBoxes, faults);
    for (const LayoutRect& r : kQuizBoxes) {
        CheckBox(shot, v, r, 6, faults);
        if (DarkPixels(shot, v, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}) < 10)
            faults.Note("box (" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") holds no text");
    }
    return faults.Status();
}

// The draw of the random source that the rate depends on, fixed; nothing else is used.
class FixedDraw final : public GameHost {
public:
    explicit FixedDraw(int r) : r_(r) {}
    void PaintTitleScreen(Canvas&) override {}
    void PaintQuizScreen(Canvas&, const GameState&) override {}
    void PaintVerdict(Canvas&, bool) override {}
    void PaintResultScreen(Canvas&, const GameState&) override {}
    void FillBox(Canvas&, std::uint32_t, LayoutRect) override {}
    void RunStartSettingsDialog(DialogValues&) override {}
    void Sleep(std::uint32_t) override {}
    void RepaintNow() override {}
    int Rand() override { return r_; }
    void Srand(std::uint32_t) override {}
    std::uint32_t Time() override { return 0; }

private:
    int r_;
};

// Every result text a game with these figures can show: one for each mastery rate as printed.
std::vector<std::string> PossibleResultTexts(int first, int last, int count, int wrong)
{
    std::vector<std::string> texts;
    for (int r = 0; r <= 32767; ++r) {
        FixedDraw draw(r);
        std::string text =
            FormatResultText(ComputeMasteryRate(first, last, count, wrong, draw), first, last, count, wrong);
        if (texts.empty() || text != texts.back())  // the rate grows with the draw
            texts.push_back(std::move(text));
    }
    return texts;
}

constexpr LayoutRect kResultBox{50, 50, 450, 280};

// The text as the result screen draws it, by the program's own drawing code, in a box that reaches
// the bottom of the drawing area: so nothing of it is clipped, and where it passes the result box
// shows.
Picture RenderResultText(const std::string& text)
{
    return DrawnPicture(500, 400, kWhite, [&](CDC& dc) {
        DrawLabel(dc, 0, 0, 0x000000, 0x000000, 200, "ＭＳ 明朝", text, 1,
                  CRect(kResultBox.left, kResultBox.top, kResultBox.right, 400));
    });
}

// The star field, the box, and inside it, pixel for pixel, one of the texts the figures allow,
// drawn whole: every line of it inside the box.
int CheckResult(const Shot& shot, const View& v, const Picture& tile, int first, int last, int count, int wrong)
{
    Faults faults;
    const LayoutRect box = kResultBox;
    CheckStarField(shot, v, tile, {box}, faults);
    CheckBox(shot, v, box, 6, faults);
    const LayoutRect inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    if (v.h < box.bottom) {
        faults.Note("the view shows " + std::to_string(v.h) + " rows, not the whole result box");
        return faults.Status();
    }
    const std::vector<std::string> texts = PossibleResultTexts(first, last, count, wrong);
    int fewest = -1, firstRow = 0, lastRow = 0;
    const std::string* closest = nullptr;
    Picture match;
    for (const std::string& text : texts) {
        Picture expected = RenderResultText(text);
        int differing = 0, top = -1, bottom = -1;
        Rgb c;
        for (int y = inside.top; y < inside.bottom; ++y)
            for (int x = inside.left; x < inside.right; ++x)
                if (ViewPixel(shot, v, x, y, c) && c != expected.At(x, y)) {
                    ++differing;
                    bottom = y;
                    if (top < 0)
                        top = y;
                }
        if (fewest < 0 || differing < fewest) {
            fewest = differing, firstRow = top, lastRow = bottom, closest = &text;
            match = std::move(expected);
        }
        if (differing == 0)
            break;
    }
    const std::string firstLine = closest->substr(0, closest->find('\n'));
    if (fewest > 0) {
        faults.Note("the result box does not show the text of these figures: closest (of " +
                    std::to_string(texts.size()) + " rates) is \"" + firstLine + "\" ..., with " +
                    std::to_string(fewest) + " pixels differing in rows " + std::to_string(firstRow) + " to " +
                    std::to_string(lastRow));
        return faults.Status();
    }
    // What the box hides of the text: a line cut at its bottom, or lines below it.
    int lowest = -1;
    for (int y = inside.bottom; y < match.height; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (match.At(x, y) != kWhite)
                lowest = y;
    if (lowest >= 0)
        faults.Note("the text \"" + firstLine + "\" ... runs down to row " + std::to_string(lowest) +
                    ", past the inside of the box (rows " + std::to_string(inside.top) + " to " +
                    std::to_string(inside.bottom - 1) + "): its last line is cut off");
    return faults.Status();
}

// The red mark's kind: a cross has red where its strokes meet, at the centre of its extent; a
// ring is hollow there.
int ClassifyVerdict(const Shot& shot, const View& v)
{
    int minX = v.w, minY = v.h, maxX = -1, maxY = -1, count = 0;
    Rgb c;
    for (int y = 0; y < v.h; ++y)
        for (int x = 0; x < v.w; ++x)
            if (ViewPixel(shot, v, x, y, c) && IsRed(c)) {
                ++count;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (count < 200) {
        std::printf("none\n");
        return 0;
    }
    const int midX = (minX + maxX) / 2, midY = (minY + maxY) / 2;
    const int reach = std::max(2, std::min(maxX - minX, maxY - minY) / 20);
    int centre = 0;
    for (int y = midY - reach; y <= midY + reach; ++y)
        for (int x = midX - reach; x <= midX + reach; ++x)
            if (ViewPixel(shot, v, x, y, c) && IsRed(c))
                ++centre;
    std::printf("%s %d %d %d %d\n", centre > 0 ? "wrong" : "correct", minX, minY, maxX + 1, maxY + 1);
    return 0;
}

int Same(const Shot& a, const Shot& b, int x0, int y0, int w, int h)
{
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (!a.Inside(x, y) || !b.Inside(x, y) || a.At(x, y) != b.At(x, y)) {
                std::printf("differ at screen (%d, %d)\n", x, y);
                return 1;
            }
    return 0;
}

struct LabelledBox {
    const char* name;
    CRect rect;
    int size;  // tenths of a point
};

const LabelledBox kLabelledBoxes[] = {
    {"question", ScreenRects::QuestionBox, 330},   {"remaining", ScreenRects::RemainingBox, 160},
    {"top", ScreenRects::TopChoiceBox, 300},       {"left", ScreenRects::LeftChoiceBox, 300},
    {"bottom", ScreenRects::BottomChoiceBox, 300}, {"right", ScreenRects::RightChoiceBox, 300},
};

// The box as the quiz screen draws it, by the program's own drawing code on an offscreen canvas:
// white with a black outline, the text in black centred from 8 pixels below its top.
Picture RenderBox(const LabelledBox& box, const std::string& text)
{
    return DrawnPicture(500, 400, {255, 0, 255}, [&](CDC& dc) {
        dc.Rectangle(box.rect);
        DrawLabel(dc, 0, 0, 0x000000, 0x000000, box.size, "ＭＳ 明朝", text, 1, box.rect);
    });
}

// Pixel for pixel over the visible part of the box, outline included.
int CheckLabel(const Shot& shot, const View& v, const LabelledBox& box, const std::string& text)
{
    const Picture expected = RenderBox(box, text);
    int compared = 0, differing = 0, worst = 0;
    Rgb c;
    for (int y = box.rect.top; y < box.rect.bottom; ++y)
        for (int x = box.rect.left; x < box.rect.right; ++x) {
            if (!ViewPixel(shot, v, x, y, c))
                continue;
            ++compared;
            const Rgb e = expected.At(x, y);
            const int d = std::max({std::abs(c.r - e.r), std::abs(c.g - e.g), std::abs(c.b - e.b)});
            if (d > 0)
                ++differing;
            worst = std::max(worst, d);
        }
    if (compared == 0) {
        std::printf("the %s box is not in the view\n", box.name);
        return 1;
    }
    if (differing == 0)
        return 0;
    std::printf("the %s box does not show \"%s\": %d of %d pixels differ, by up to %d\n", box.name, text.c_str(),
                differing, compared, worst);
    return 1;
}

struct BadInput {
    std::string what;
};

int Usage(const std::string& why)
{
    std::fprintf(stderr, "tovik-e2e-shot: %s\n", why.c_str());
    std::fprintf(stderr,
                 "usage: tovik-e2e-shot find-view SHOT cx cy cw ch\n"
                 "       tovik-e2e-shot title|quiz SHOT vx vy vw vh BITMAP\n"
                 "       tovik-e2e-shot result SHOT vx vy vw vh TILE FIRST LAST COUNT WRONG\n"
                 "       tovik-e2e-shot verdict SHOT vx vy vw vh\n"
                 "       tovik-e2e-shot same SHOT1 SHOT2 x y w h\n"
                 "       tovik-e2e-shot label SHOT vx vy vw vh question|remaining|top|left|bottom|right TEXT\n"
                 "%s",
                 kBackendUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args = CommandArguments(argc, argv);
    if (args.empty())
        return Usage("no command");
    if (const int status = BackendCommand(args); status >= 0)
        return status;
    const std::string& command = args[0];
    const std::vector<std::pair<std::string, std::size_t>> arity{
        {"find-view", 6}, {"title", 7}, {"quiz", 7}, {"result", 11}, {"verdict", 6}, {"same", 7}, {"label", 8}};
    const auto known = std::find_if(arity.begin(), arity.end(), [&](const auto& a) { return a.first == command; });
    if (known == arity.end())
        return Usage("unknown command '" + command + "'");
    if (args.size() != known->second)
        return Usage(command + " takes " + std::to_string(known->second - 1) + " arguments, not " +
                     std::to_string(args.size() - 1));
    auto number = [&](std::size_t i) {
        int n = 0;
        const std::string& a = args[i];
        const auto [end, error] = std::from_chars(a.data(), a.data() + a.size(), n);
        if (a.empty() || error != std::errc() || end != a.data() + a.size())
            throw BadInput{"argument " + std::to_string(i) + " of " + command + ", '" + a + "', is not a number"};
        return n;
    };
    try {
        Shot shot;
        if (!LoadXwd(args[1], shot))
            return 2;
        if (command == "same") {
            Shot other;
            if (!LoadXwd(args[2], other))
                return 2;
            return Same(shot, other, number(3), number(4), number(5), number(6));
        }
        if (command == "find-view")
            return FindView(shot, number(2), number(3), number(4), number(5));
        const View view{number(2), number(3), number(4), number(5)};
        if (command == "verdict")
            return ClassifyVerdict(shot, view);
        if (command == "label") {
            const auto box = std::find_if(std::begin(kLabelledBoxes), std::end(kLabelledBoxes),
                                          [&](const LabelledBox& b) { return args[6] == b.name; });
            if (box == std::end(kLabelledBoxes))
                return Usage("no quiz box named '" + args[6] + "'");
            return CheckLabel(shot, view, *box, args[7]);
        }
        Picture bitmap;
        if (!LoadBitmapFile(args[6], bitmap))
            return 2;
        if (command == "title")
            return CheckTitle(shot, view, bitmap);
        if (command == "quiz")
            return CheckQuiz(shot, view, bitmap);
        const int first = number(7), last = number(8), count = number(9), wrong = number(10);
        if (!(1 <= first && first <= last && last <= 103 && 1 <= count && count <= 545 && wrong >= 0))
            throw BadInput{"no game has the figures " + args[7] + " to " + args[8] + ", " + args[9] + " questions, " +
                           args[10] + " wrong"};
        return CheckResult(shot, view, bitmap, first, last, count, wrong);
    } catch (const BadInput& e) {
        return Usage(e.what);
    }
}
