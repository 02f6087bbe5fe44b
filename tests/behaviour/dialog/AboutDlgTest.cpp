#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AboutDlg.h"
#include "app/TovikGame.h"
#include "res/ResourceIds.h"
#include "tests/probe/Dialog.h"
#include "tests/probe/Modal.h"
#include "tests/probe/Shell.h"
#include "tests/support/GameStatePrinter.h"

using namespace probe;

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines{{}};
    for (char c : text)
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    return lines;
}

std::string OneAmpersand(std::string line)
{
    for (std::size_t at = line.find("&&"); at != std::string::npos; at = line.find("&&", at + 1))
        line.erase(at, 1);
    return line;
}

bool Dark(Pixel p) { return Red(p) + Green(p) + Blue(p) < 3 * 128; }

// The most dark pixels side by side in one row within r: an underline is a run as wide as its
// character.
int LongestDarkRun(const Picture& shot, CRect r)
{
    int longest = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left, run = 0; x < r.right; ++x) {
            run = Dark(shot.At(x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    return longest;
}

struct Way {
    const char* name;
    std::function<void(Dialog&)> close;
    int result;
};

// Enter and OK end the box with IDOK; Esc and the close box (the system menu's Close gives the
// same command) with IDCANCEL.
const Way ways[] = {
    {"Enter", [](Dialog& d) { d.PressKey(Key::Return); }, IDOK},
    {"Esc", [](Dialog& d) { d.PressKey(Key::Escape); }, IDCANCEL},
    {"OK", [](Dialog& d) { d.Click(IDOK); }, IDOK},
    {"close box", [](Dialog& d) { d.CloseBox(); }, IDCANCEL},
};

}  // namespace

TEST(CAboutDlg, UsesTemplate100AndReportsTheBaseRuntimeClass)
{
    CAboutDlg dlg;
    EXPECT_EQ(dlg.GetTemplateId(), IDD_ABOUT_BOX);
    EXPECT_EQ(dlg.GetRuntimeClass(), &CDialog::runtimeClass);
    EXPECT_EQ(CDialog::runtimeClass.m_pBaseClass, &CWnd::runtimeClass);
}

TEST(CAboutDlg, EveryWayOfClosing)
{
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        CAboutDlg dlg;
        const int result = RunModal(dlg, [&](Dialog& d) {
            EXPECT_EQ(d.Caption(), "Tovikのﾊﾞｰｼﾞｮﾝ情報");
            EXPECT_EQ(d.Focus(), IDOK);
            d.PressKey(Key::Tab);
            EXPECT_EQ(d.Focus(), IDOK) << "OK is the only tab stop";
            EXPECT_EQ(d.DefaultButton(), IDOK);
            way.close(d);
        });
        EXPECT_EQ(result, way.result);
        EXPECT_FALSE(Attached(dlg));
    }
}

// The credits as held and as drawn: eleven lines, each centred in the control, none wrapped,
// line 7 as wide as its text with one ampersand, not underlined; and the icon drawn at its own
// size.
TEST(CAboutDlg, ShowsTheCreditsWithOneAmpersandAndTheIcon)
{
    CAboutDlg dlg;
    RunModal(dlg, [&](Dialog& d) {
        const std::vector<ControlInfo> controls = d.Controls();
        ASSERT_EQ(controls.size(), 4u);
        const ControlInfo& credits = controls[1];
        EXPECT_TRUE(credits.centred);
        const std::vector<std::string> source = Lines(credits.text.str());
        ASSERT_EQ(source.size(), 11u);
        EXPECT_EQ(source[0], "Vorrin ver.2.0");
        EXPECT_EQ(source[1], "");
        EXPECT_EQ(source[3], "--------------開発スタッフ--------------");
        EXPECT_EQ(source[4], "企画 ");
        EXPECT_EQ(source[6], "プログラム &&グラフィック");
        EXPECT_EQ(source[8], std::string(38, '-'));
        EXPECT_EQ(source[9], "");
        EXPECT_NE(source[10].find("example.org"), std::string::npos) << source[10];
        for (std::size_t line : {2u, 5u, 7u})
            EXPECT_NE(source[line].find_first_not_of(' '), std::string::npos) << "line " << line + 1;
        EXPECT_FALSE(controls[2].text.str().empty()) << "the notice line";

        const Picture shot = d.Shot();
        const CRect box = credits.rect;
        const int lineHeight = d.Measure("A").height;
        for (std::size_t i = 0; i < source.size(); ++i) {
            const std::string shown = OneAmpersand(source[i]);
            SCOPED_TRACE(shown);
            const CRect band(box.left, box.top + int(i) * lineHeight, box.right, box.top + int(i + 1) * lineHeight);
            const CRect ink = BoundsOf(shot, Dark, band);
            if (shown.empty()) {
                EXPECT_EQ(ink, CRect()) << "an empty line, unless a line above it wrapped";
                continue;
            }
            ASSERT_NE(ink, CRect()) << "nothing drawn";
            // Centred with its advance, a trailing blank included.
            const int advance = d.Measure(shown).width;
            const int left = box.left + (box.Width() - advance) / 2;
            EXPECT_NEAR(ink.left, left, 2);
            EXPECT_LE(ink.right, left + advance + 2);
            if (i == 6) {
                EXPECT_NEAR(ink.Width(), advance, 3);
                EXPECT_LT(ink.Width(), d.Measure(source[6]).width - 3) << "one ampersand shown, not two";
                // Nor a mnemonic's underline beneath it, which may lie just below the line's cell.
                const int from = left + d.Measure(shown.substr(0, shown.find('&'))).width;
                const int to = left + d.Measure(shown.substr(0, shown.find('&') + 1)).width;
                EXPECT_LT(LongestDarkRun(shot, CRect(from, band.top, to, band.bottom + 2)), to - from - 2)
                    << "the ampersand is underlined";
            }
        }

        // The program's icon 128, its blue balls, at its own size where the template puts it.
        const ControlInfo& icon = controls[3];
        EXPECT_EQ(icon.kind, ControlKind::Icon);
        EXPECT_EQ(icon.rect.Width(), 32);
        EXPECT_EQ(icon.rect.Height(), 32);
        EXPECT_GT(Count(shot, Is(Rgb(0, 0, 255)), icon.rect), 20);
        EXPECT_GT(Count(shot, Is(Rgb(0, 0, 128)), icon.rect), 5);
        EXPECT_EQ(Count(shot, Is(Rgb(0, 0, 255))), Count(shot, Is(Rgb(0, 0, 255)), icon.rect)) << "the icon alone";
        d.PressKey(Key::Return);
    });
}

namespace {

// The program as it starts, driven through its window.
class AboutBoxInTheApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        TheGameState() = GameState{};
        ASSERT_TRUE(shell.Start());
    }

    // Space on the title screen; in the dialog, a count typed and START!! pressed, then Esc
    // (a count below 10 gets through only that way).
    void StartGame(const char* count)
    {
        WhileModal([&] { shell.OfferKey(Key::Space); },
                   [&](Dialog& d) {
                       MessageBoxWatcher messages;
                       d.TypeInto(IDC_QUESTION_COUNT, count);
                       d.Click(IDOK);
                       if (d.IsOpen())
                           d.PressKey(Key::Escape);
                   });
        ASSERT_EQ(TheGameState().phase, GamePhase::Quiz);
        ASSERT_TRUE(shell.WaitForViewFocus());
    }

    UINT Arrow(bool correct) const
    {
        const UINT arrows[] = {Key::Up, Key::Left, Key::Down, Key::Right};
        const GameState& s = TheGameState();
        for (std::size_t slot = 0; slot < 4; ++slot)
            if ((s.question.choices[slot] == s.question.answer) == correct)
                return arrows[slot];
        ADD_FAILURE() << "no such choice";
        return Key::Up;
    }

    void Enter(GamePhase phase)
    {
        if (phase == GamePhase::Title)
            return;
        StartGame(phase == GamePhase::Result ? "1" : "20");
        // In a quiz, one wrong answer first, so that the counters are not the fresh ones.
        shell.OfferKey(Arrow(phase == GamePhase::Result));
        if (phase == GamePhase::Quiz) {
            ASSERT_EQ(TheGameState().wrong, 1);
        }
        ASSERT_EQ(TheGameState().phase, phase);
    }

    Shell shell;
};

}  // namespace

// Enter, Esc, OK and the close box from the Help menu, in every phase a player can open it in.
TEST_F(AboutBoxInTheApp, EveryWayOfClosingLeavesTheGameAsItWas)
{
    for (GamePhase phase : {GamePhase::Title, GamePhase::Quiz, GamePhase::Result}) {
        TheGameState() = GameState{};
        Enter(phase);
        const GameState before = TheGameState();
        for (const Way& way : ways) {
            SCOPED_TRACE(testing::Message() << "phase " << int(phase) << ", " << way.name);
            bool shown = false;
            WhileModal([&] { EXPECT_TRUE(shell.ChooseMenuItem("&About \"Tovik\"...")); },
                       [&](Dialog& d) {
                           shown = true;
                           EXPECT_EQ(d.Caption(), "Tovikのﾊﾞｰｼﾞｮﾝ情報");
                           EXPECT_EQ(d.OwnerCaption(), CString(shell.Caption())) << "owned by the main window";
                           EXPECT_EQ(d.Focus(), IDOK);
                           // The main window takes no key, click or accelerator meanwhile.
                           shell.OfferKey(Key::Space);
                           shell.OfferKey(Key::Up);
                           shell.OfferKey(Key::O, Modifier::Ctrl);
                           shell.OfferClick(CPoint(245, 130));  // the top choice box
                           way.close(d);
                       });
            EXPECT_TRUE(shown);
            EXPECT_FALSE(AnyDialogShown());
            EXPECT_EQ(TheGameState(), before);
            // The frame is active again and takes its accelerators (F6, which changes nothing in
            // the game).
            ASSERT_TRUE(shell.WaitForViewFocus());
            EXPECT_TRUE(shell.TakesAccelerator(Key::F6, ID_NEXT_PANE));
            EXPECT_EQ(TheGameState(), before);
        }
    }
}
