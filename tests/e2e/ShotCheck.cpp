// Reads screenshots of the main window (P6 pixmaps, as `import -window ID ppm:FILE` takes them) and
// checks the game's screens in them.
//
//   tovik-e2e-shot find-view SHOT cx cy cw ch          prints "vx vy vw vh", the view on the screen
//   tovik-e2e-shot title SHOT vx vy vw vh LOGO.bmp NOTICE
//                                                     the title screen: the logo at its place and
//                                                     the notice line reading NOTICE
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
// yet, what was expected), 2 on bad input (a bad argument or a malformed shot).
//
// Where a check is about text, the expected text is drawn by the program's own drawing code on the
// backend the program runs on (ShotCheckQt.cpp for Qt, tests/win32/e2e/ShotCheckGdi.cpp for GDI,
// which adds a command of its own) and compared pixel for pixel: the screen shows that text, whole.

#include "tests/e2e/ShotCheck.h"

#include "game/GameHost.h"
#include "game/GameState.h"
#include "game/ResultScore.h"
#include "game/ScreenLayout.h"
#include "render/Primitives.h"
#include "render/ScreenRects.h"

#include <algorithm>
#include <cctype>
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

using Shot = Picture;  // of the main window, as the screen showed it

// A binary portable pixmap (P6) with 8 bits a channel, as ImageMagick's import writes a screenshot:
// the header's fields apart by white space, one more white-space byte, then the rows, top first.
bool LoadShot(const std::string& path, Shot& shot)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot open the file\n", path.c_str());
        return false;
    }
    std::string magic;
    int width = 0, height = 0, maxval = 0;
    in >> magic >> width >> height >> maxval;
    if (!in || magic != "P6" || maxval != 255 || width <= 0 || height <= 0 || width > 16384 || height > 16384 ||
        !std::isspace(in.get())) {
        std::fprintf(stderr, "%s: not a P6 pixmap of 8 bits a channel\n", path.c_str());
        return false;
    }
    std::vector<unsigned char> data(std::size_t(width) * std::size_t(height) * 3);
    in.read(reinterpret_cast<char*>(data.data()), std::streamsize(data.size()));
    if (in.gcount() != std::streamsize(data.size()) || in.peek() != std::char_traits<char>::eof()) {
        std::fprintf(stderr, "%s: %d x %d pixels promise %zu bytes of rows, which the file does not hold\n",
                     path.c_str(), width, height, data.size());
        return false;
    }
    shot.width = width;
    shot.height = height;
    shot.pixels.clear();
    for (std::size_t i = 0; i < data.size(); i += 3)
        shot.pixels.push_back({data[i], data[i + 1], data[i + 2]});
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

// How the visible part of a rectangle of the view differs from the expected picture of the drawing
// area: how many pixels were compared and differ, by how much at most, and in which rows.
struct Difference {
    int compared = 0, differing = 0, worst = 0, top = -1, bottom = -1;
};

Difference Compare(const Shot& shot, const View& v, const Picture& expected, const LayoutRect& r)
{
    Difference d;
    Rgb c;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            if (!ViewPixel(shot, v, x, y, c))
                continue;
            ++d.compared;
            const Rgb e = expected.At(x, y);
            const int by = std::max({std::abs(c.r - e.r), std::abs(c.g - e.g), std::abs(c.b - e.b)});
            if (by == 0)
                continue;
            ++d.differing;
            d.worst = std::max(d.worst, by);
            d.bottom = y;
            if (d.top < 0)
                d.top = y;
        }
    return d;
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

// White, the logo from its bitmap at (100, 60), the white fill's outline along x = 499 (on the view
// when no border narrows it) and the notice line, 9-point black on white from (30, 280), as the
// program's drawing code draws that text.
int CheckTitle(const Shot& shot, const View& v, const Picture& logo, const std::string& notice)
{
    Picture expected = DrawnPicture(500, 400, kWhite, [&](CDC& dc) {
        DrawLabel(dc, 30, 280, 0x000000, 0xFFFFFF, 90, "ＭＳ 明朝", notice, 0, CRect());
    });
    for (int y = 0; y < logo.height; ++y)
        for (int x = 0; x < logo.width; ++x)
            expected.pixels[std::size_t(60 + y) * 500 + std::size_t(100 + x)] = logo.At(x, y);
    for (int y = 0; y < 400; ++y)
        expected.pixels[std::size_t(y) * 500 + 499] = kBlack;
    Faults faults;
    Rgb c;
    for (int y = 0; y < v.h; ++y)
        for (int x = 0; x < v.w; ++x)
            if (ViewPixel(shot, v, x, y, c) && c != expected.At(x, y))
                faults.Add(y >= 60 && y < 60 + logo.height && x >= 100 && x < 100 + logo.width
                               ? "logo differs from the bitmap"
                           : y >= 280 ? "notice line differs"
                                      : "title background differs",
                           x, y, c);
    if (v.h < 292)
        faults.Note("the view shows " + std::to_string(v.h) + " rows, not the whole notice line");
    return faults.Status();
}

const std::vector<LayoutRect> kQuizBoxes{ScreenLayout::QuestionBox,     ScreenLayout::RemainingBox,
                                         ScreenLayout::TopChoiceBox,    ScreenLayout::LeftChoiceBox,
                                         ScreenLayout::BottomChoiceBox, ScreenLayout::RightChoiceBox};

int CheckQuiz(const Shot& shot, const View& v, const Picture& tile)
{
    Faults faults;
    CheckStarField(shot, v, tile, kQuizBoxes, faults);
    for (const LayoutRect& r : kQuizBoxes)
        CheckBox(shot, v, r, 6, faults);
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
    Difference closest;
    const std::string* closestText = nullptr;
    Picture match;
    for (const std::string& text : texts) {
        Picture expected = RenderResultText(text);
        const Difference d = Compare(shot, v, expected, inside);
        if (!closestText || d.differing < closest.differing) {
            closest = d, closestText = &text;
            match = std::move(expected);
        }
        if (d.differing == 0)
            break;
    }
    const std::string firstLine = closestText->substr(0, closestText->find('\n'));
    if (closest.differing > 0) {
        faults.Note("the result box does not show the text of these figures: closest (of " +
                    std::to_string(texts.size()) + " rates) is \"" + firstLine + "\" ..., with " +
                    std::to_string(closest.differing) + " pixels differing in rows " + std::to_string(closest.top) +
                    " to " + std::to_string(closest.bottom));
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
    const Difference d =
        Compare(shot, v, RenderBox(box, text), {box.rect.left, box.rect.top, box.rect.right, box.rect.bottom});
    if (d.compared == 0) {
        std::printf("the %s box is not in the view\n", box.name);
        return 1;
    }
    if (d.differing == 0)
        return 0;
    std::printf("the %s box does not show \"%s\": %d of %d pixels differ, by up to %d\n", box.name, text.c_str(),
                d.differing, d.compared, d.worst);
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
                 "       tovik-e2e-shot title SHOT vx vy vw vh LOGO NOTICE\n"
                 "       tovik-e2e-shot quiz SHOT vx vy vw vh TILE\n"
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
        {"find-view", 6}, {"title", 8}, {"quiz", 7}, {"result", 11}, {"verdict", 6}, {"same", 7}, {"label", 8}};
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
        if (!LoadShot(args[1], shot))
            return 2;
        if (command == "same") {
            Shot other;
            if (!LoadShot(args[2], other))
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
            return CheckTitle(shot, view, bitmap, args[7]);
        if (command == "quiz")
            return CheckQuiz(shot, view, bitmap);
        const int first = number(7), last = number(8), count = number(9), wrong = number(10);
        if (!(1 <= first && first <= last && last <= ElementCount && 1 <= count && count <= MaxQuestionCount &&
              wrong >= 0))
            throw BadInput{"no game has the figures " + args[7] + " to " + args[8] + ", " + args[9] + " questions, " +
                           args[10] + " wrong"};
        return CheckResult(shot, view, bitmap, first, last, count, wrong);
    } catch (const BadInput& e) {
        return Usage(e.what);
    }
}
