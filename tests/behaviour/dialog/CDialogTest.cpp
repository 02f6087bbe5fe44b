/*
 * Exercises dialogs from the number parser up to a whole game start. The parser test calls
 * ParseDialogInteger directly; the others open real modal dialogs, where RunModal or WhileModal
 * runs a callback that must close the dialog before the test can go on. Two tests touch globals
 * that outlive them, theApp.m_pMainWnd and the game state, and put them back before they end.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StartSettingsDlg.h"
#include "app/TovikApp.h"
#include "app/TovikGame.h"
#include "game/GameController.h"
#include "platform/DataExchange.h"
#include "platform/DeviceContext.h"
#include "res/ResourceIds.h"
#include "tests/probe/Dialog.h"
#include "tests/probe/Modal.h"
#include "tests/support/StartSettingsValues.h"

using namespace probe;

TEST(DataExchange, IntegerSyntax)
{
    struct Row {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // A number too big for 32 bits is rejected, not clamped. The lowest value is written as a
    // subtraction because 2147483648 does not fit a 32-bit int literal.
    const Row rows[] = {
        {"0", true, 0},
        {"-0", true, 0},
        {"+17", true, 17},
        {"\t 5\t ", true, 5},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"99999999999999999999", false, 0},
        {"5 5", false, 0},
        {"+-5", false, 0},
        {"- 5", false, 0},
        {"0x10", false, 0},
        {"1e3", false, 0},
        {"５", false, 0},
        {"\xE3\x80\x80"
         "5",
         false, 0},  // a full-width space is not a blank
        {"5\n", false, 0},
    };
    for (const Row& row : rows) {
        // 1234 is a marker that no row expects: finding it afterwards shows that rejected text
        // left the output untouched.
        std::int32_t value = 1234;
        EXPECT_EQ(ParseDialogInteger(row.text, value), row.ok) << '"' << row.text << '"';
        EXPECT_EQ(value, row.ok ? row.value : 1234) << '"' << row.text << '"';
    }
}

TEST(CDialog, MissingTemplateGivesMinusOneAndShowsNothing)
{
    CDialog dlg(999);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(AnyDialogShown());
    EXPECT_FALSE(Attached(dlg));
}

// The dialog sits over its owner, the parent given or else the main window, which gets no key or
// click while it is open but is still repainted, and takes input again afterwards.
TEST(CDialog, BlocksItsOwnerWhichStillPaints)
{
    for (bool asParent : {true, false}) {
        SCOPED_TRACE(asParent ? "the parent" : "the main window");
        OwnerWindow owner;
        // The owner is destroyed at the end of each pass, so the global pointer must be restored
        // before then or it would dangle.
        CWnd* previousMain = theApp.m_pMainWnd;
        if (!asParent)
            theApp.m_pMainWnd = &owner.Wnd();
        CStartSettingsDlg dlg(asParent ? &owner.Wnd() : nullptr);
        Hand(dlg, {1, 103, 30, 0});
        const int result = RunModal(dlg, [&](Dialog& d) {
            EXPECT_EQ(d.OwnerCaption(), owner.Caption());
            owner.PressKey(Key::Space);
            owner.Click(CPoint(100, 100));
            EXPECT_TRUE(owner.Repaints());
            // Counted while the dialog is still open, so that input reaching the owner is caught
            // before it closes.
            EXPECT_EQ(owner.Keys(), 0);
            EXPECT_EQ(owner.Clicks(), 0);
            d.PressKey(Key::Escape);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(Members(dlg), (Values{1, 103, 30, 0}));
        owner.PressKey(Key::Space);
        owner.Click(CPoint(100, 100));
        // One, not two: the key pressed while the dialog was open was dropped, not queued for
        // later.
        EXPECT_EQ(owner.Keys(), 1) << "the owner takes input again";
        EXPECT_EQ(owner.Clicks(), 1);
        theApp.m_pMainWnd = previousMain;
    }
}

// Through the controller and the app's host, as a game starts.
TEST(StartGameWithTheDialog, RejectedValuesReachTheControllerThroughEsc)
{
    GameState& state = TheGameState();
    state = GameState{};
    CDC canvas;
    // This one watcher spans all three dialogs, so its list of messages keeps growing.
    MessageBoxWatcher messages;
    WhileModal([&] { StartGame(state, TheGameHost(), canvas); },
               [&](Dialog& d) {
                   EXPECT_EQ(state.phase, GamePhase::Setup);
                   d.TypeInto(IDC_TO_NUMBER, "200");
                   d.Click(IDOK);
                   // The refused 200 brings up the range message and leaves the dialog open, so
                   // Esc is still needed to end it.
                   EXPECT_EQ(messages.Texts(), std::vector<std::string>{RangeMessage(1, 103)});
                   d.PressKey(Key::Escape);
               });
    EXPECT_EQ(state.phase, GamePhase::Quiz);
    EXPECT_EQ(state.settings.first, 1);
    EXPECT_EQ(state.settings.last, 103) << "200 clamped";

    // A count of 5 that got through by reject-then-Esc is offered next time, rejected again by
    // START!!, and accepted again by Esc.
    WhileModal([&] { StartGame(state, TheGameHost(), canvas); },
               [&](Dialog& d) {
                   d.TypeInto(IDC_QUESTION_COUNT, "5");
                   d.Click(IDOK);
                   d.PressKey(Key::Escape);
               });
    EXPECT_EQ(state.settings.count, 5);
    // Starting the game has already taken the first question off the count: 5 - 1 = 4.
    EXPECT_EQ(state.remaining, 4);
    WhileModal([&] { StartGame(state, TheGameHost(), canvas); },
               [&](Dialog& d) {
                   // The state is not reset between the starts, so the dialog opens with the
                   // stored count.
                   EXPECT_EQ(d.ItemText(IDC_QUESTION_COUNT), "5");
                   d.Click(IDOK);
                   EXPECT_TRUE(d.IsOpen());
                   d.PressKey(Key::Escape);
               });
    // One message for the 200 in the first dialog, then one for the count of 5 in each of the
    // other two; Esc adds none.
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{RangeMessage(1, 103), RangeMessage(10, 545), RangeMessage(10, 545)}));
    EXPECT_EQ(state.settings.count, 5);
    EXPECT_EQ(state.phase, GamePhase::Quiz);
    state = GameState{};
}
