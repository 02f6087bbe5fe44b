#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/MulDiv.h"
#include "res/ResourceIds.h"
#include "tests/probe/Backend.h"
#include "tests/probe/Dialog.h"

using namespace probe;

namespace {

struct ExpectedControl {
    int id;
    ControlKind kind;
    int x, y, cx, cy;  // dialog units
    const char* text;  // null: not checked here
    bool tabStop;
};

const ExpectedControl startSettingsControls[] = {
    {1002, ControlKind::Edit, 22, 22, 20, 14, "", true},
    {-1, ControlKind::Text, 21, 37, 23, 8, "(1-103)", false},
    {-1, ControlKind::Text, 43, 28, 21, 8, "番から", false},
    {1003, ControlKind::Edit, 66, 22, 20, 14, "", true},
    {-1, ControlKind::Text, 66, 37, 23, 8, "(1-103)", false},
    {-1, ControlKind::Text, 88, 27, 20, 8, "番まで", false},
    {-1, ControlKind::GroupBox, 7, 7, 119, 40, "出題範囲を選択してください ", false},
    {1004, ControlKind::Edit, 50, 67, 23, 14, "", true},
    {-1, ControlKind::Text, 50, 81, 26, 8, "(10-545)", false},
    {-1, ControlKind::Text, 76, 72, 8, 8, "問", false},
    {-1, ControlKind::GroupBox, 7, 53, 119, 38, "問題数を選択してください", false},
    {1005, ControlKind::Radio, 18, 114, 37, 10, "番号順", false},
    {1006, ControlKind::Radio, 72, 114, 41, 10, "ランダム", false},
    {-1, ControlKind::GroupBox, 7, 96, 119, 38, "出題形式を選択してください", false},
    {1, ControlKind::PushButton, 47, 138, 34, 14, "START!!", true},
};

const ExpectedControl aboutBoxControls[] = {
    {1, ControlKind::PushButton, 207, 7, 29, 14, "OK", true},
    {-1, ControlKind::Text, 47, 7, 138, 92, nullptr, false},
    {-1, ControlKind::Text, 13, 101, 212, 11, nullptr, false},
    {-1, ControlKind::Icon, 19, 18, 20, 21, nullptr, false},
};

// Base units worked out here from the dialog's font: the mean advance of the 52 letters,
// rounded, and the height of the character cell.
CSize ExpectedUnits(const Dialog& d)
{
    const TextBox letters = d.Measure("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return CSize((letters.width / 26 + 1) / 2, letters.height);
}

// Positions and sizes are converted each on its own, halves rounded away from zero.
CRect InPixels(const ExpectedControl& e, CSize u)
{
    const int x = MulDiv(e.x, u.cx, 4), y = MulDiv(e.y, u.cy, 8);
    return CRect(x, y, x + MulDiv(e.cx, u.cx, 4), y + MulDiv(e.cy, u.cy, 8));
}

void ExpectLayout(UINT templateId, const char* caption, std::span<const ExpectedControl> expected, int cx, int cy)
{
    CDialog dlg(templateId);
    const int result = RunModal(dlg, [&](Dialog& d) {
        EXPECT_EQ(d.Caption(), caption);
        const CSize u = ExpectedUnits(d);
        EXPECT_EQ(d.BaseUnits(), u);
        EXPECT_EQ(d.ClientSize(), CSize(MulDiv(cx, u.cx, 4), MulDiv(cy, u.cy, 8)));
        EXPECT_TRUE(d.FixedSize());
        const std::vector<ControlInfo> controls = d.Controls();
        ASSERT_EQ(controls.size(), expected.size());
        std::vector<int> tabStops;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const ExpectedControl& e = expected[i];
            const ControlInfo& shown = controls[i];
            SCOPED_TRACE(testing::Message() << "control #" << i + 1);
            EXPECT_EQ(shown.kind, e.kind);
            EXPECT_EQ(shown.id, e.id);
            const CRect r = InPixels(e, u);
            if (e.kind == ControlKind::Icon)
                EXPECT_TRUE(ExpectedRect(shown.rect, CRect(r.left, r.top, r.left + 32, r.top + 32)))
                    << "an icon control takes its icon's size";
            else
                EXPECT_TRUE(ExpectedRect(shown.rect, r));
            if (e.text) {
                EXPECT_EQ(shown.text, e.text);
            }
            EXPECT_EQ(shown.tabStop, e.tabStop);
            EXPECT_TRUE(shown.visible);
            if (e.tabStop)
                tabStops.push_back(e.id);
        }
        // The first tab stop has the focus, and Tab goes round the tab stops in template order.
        ASSERT_FALSE(tabStops.empty());
        EXPECT_EQ(d.Focus(), tabStops.front());
        for (std::size_t i = 1; i <= tabStops.size(); ++i) {
            d.PressKey(Key::Tab);
            EXPECT_EQ(d.Focus(), tabStops[i % tabStops.size()]) << "Tab " << i;
        }
        d.PressKey(Key::Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
}

}  // namespace

TEST(DialogLayout, StartSettingsControlsFollowTheirDialogUnits)
{
    ExpectLayout(IDD_START_SETTINGS, "開始前設定", startSettingsControls, 133, 159);
}

TEST(DialogLayout, AboutBoxControlsFollowTheirDialogUnits)
{
    ExpectLayout(IDD_ABOUT_BOX, "Tovikのﾊﾞｰｼﾞｮﾝ情報", aboutBoxControls, 243, 129);
}

// The dialog font, 9 points at 96 dpi, from a face whose cell is one em as the Windows face's:
// base units 7 × 12, so 133 × 159 units are 233 × 239 pixels; 133 × 7 ÷ 4 and 159 × 12 ÷ 8 end in
// a half pixel, so the rounding shows.
TEST(DialogLayout, NinePointPGothicSubstitute)
{
    CDialog dlg(IDD_START_SETTINGS);
    RunModal(dlg, [](Dialog& d) {
        // Each system serves the face with its own installed one: the Qt backend maps it to
        // IPAPGothic, the Wine prefix to Ume P Gothic; the page serves its own subset of IPAPGothic,
        // renamed as the font's licence asks of a derived font.
        const char* family = backend == Backend::Win32 ? "Ume P Gothic"
                             : backend == Backend::Web ? "Tovik PGothic"
                                                       : "IPAPGothic";
        EXPECT_EQ(d.FontFamily(), family);
        EXPECT_EQ(d.FontPixelHeight(), MulDiv(9, ScreenDpi(), 72));
        EXPECT_EQ(d.BaseUnits(), CSize(7, 12));
        EXPECT_EQ(d.ClientSize(), CSize(233, 239));
        d.PressKey(Key::Escape);
    });
}

// Every label shows whole in its control, in the dialog's font whichever face serves it: each line
// as wide as the control at most, and a one-line label no taller. (A face too narrow for the
// dialog units leaves "番か" of "番から".)
TEST(DialogLayout, LabelsFitTheirControls)
{
    // Qt and the page serve the face with IPAPGothic, whose digits are wider than the Windows
    // face's: "(1-103)" and "(10-545)" overhang their labels there by 2 and 4 pixels, and those
    // backends draw a label's line whole past its edge (not wrapped, not clipped).
    const int overhang = backend == Backend::Win32 ? 0 : 4;
    for (const UINT templateId : {IDD_START_SETTINGS, IDD_ABOUT_BOX}) {
        CDialog dlg(templateId);
        RunModal(dlg, [&](Dialog& d) {
            for (const ControlInfo& shown : d.Controls()) {
                if (shown.kind != ControlKind::Text || shown.text.IsEmpty())
                    continue;
                std::string text = shown.text.str();
                for (std::size_t at = text.find("&&"); at != std::string::npos; at = text.find("&&", at + 1))
                    text.erase(at, 1);
                const bool oneLine = text.find('\n') == std::string::npos;
                for (std::size_t begin = 0; begin <= text.size();) {
                    const std::size_t end = std::min(text.find('\n', begin), text.size());
                    const std::string line = text.substr(begin, end - begin);
                    const TextBox box = d.Measure(CString(line));
                    EXPECT_LE(box.width, shown.rect.Width() + overhang)
                        << "\"" << line << "\" in template " << templateId;
                    if (oneLine) {
                        EXPECT_LE(box.height, shown.rect.Height()) << "\"" << line << "\" in template " << templateId;
                    }
                    begin = end + 1;
                }
            }
            d.PressKey(Key::Escape);
        });
    }
}
