/*
 * Drives the real modal dialog with clicks, keys and typed text, and checks what it shows, what it
 * stores and how it ends. Each test hands the dialog object four values, passes RunModal a script
 * that works on the open window, then compares the result code and the members once the dialog is
 * gone. Values has to be handed in before RunModal, because the controls are filled from the
 * members when the window opens. Where messages matter, a MessageBoxWatcher is set up before the
 * run, and the script or the code after it reads what was recorded.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "app/StartSettingsDlg.h"
#include "game/GameState.h"
#include "platform/WinApp.h"
#include "platform/win32/WideText.h"
#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"
#include "tests/support/StartSettingsValues.h"

namespace {

// Expected whenever a box's text does not convert to an int. That covers text without digits and
// also a number too large, such as 2147483648.
const std::wstring IntegerMessage = L"整数を入力してください。";
// The bounds are spelled out in the text, so RangeMessage(1, 50) starts with "1 から 50 まで". A test
// that expects it therefore also checks which bounds the dialog applied.
std::wstring RangeMessage(int lo, int hi)
{
    return std::to_wstring(lo) + L" から " + std::to_wstring(hi) + L" までの整数を入力してください。";
}

// START!! carries the ID IDOK, so a press that is accepted makes RunModal return IDOK.
void ClickStart(HWND d) { Click(d, IDOK); }

// Gives a handle and not a comparison result: if nothing has the focus and the dialog has no such
// control, both calls give null, and the null returned still counts as not focused. GetFocus knows
// the calling thread's windows alone, so this has to run on the dialog's thread.
HWND Focused(HWND d, int id) { return GetFocus() == GetDlgItem(d, id) ? GetFocus() : nullptr; }

// Whether the focus is on the control within a second, the dialog's messages handled meanwhile:
// after a message box, Wine hands the activation back when the X server's focus events come in,
// which on a busy machine may be after the step that closed the box.
bool FocusReturnsTo(HWND d, int id)
{
    // The steady clock keeps the limit at one second even if the system time is set meanwhile.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!Focused(d, id) && std::chrono::steady_clock::now() < end) {
        // Sleeps until a message arrives, at most 20 ms, so the loop neither spins nor misses the
        // deadline by much. The wait takes nothing out of the queue; Pump has to do that, or the
        // focus change would not be handled.
        MsgWaitForMultipleObjectsEx(0, nullptr, 20, QS_ALLINPUT, 0);
        Pump(d);
    }
    // Asked once more, because the last Pump may have brought the focus just as the time ran out.
    return Focused(d, id) != nullptr;
}

// Failure messages in UTF-8: gtest prints wide strings escaped.
std::string U8(const std::wstring& text) { return Narrow(text); }

}  // namespace

// Also pins the plain way through: START!! without any edit gives back the four values as handed
// in and shows no message.
TEST(StartSettingsDlg, FirstGameDefaultsAreShownAndComeBack)
{
    CStartSettingsDlg dlg;
    // The order of the four is from, to, question count and order, where 0 is the sequential
    // button and 1 the random one.
    Hand(dlg, {1, 103, 30, 0});
    MessageBoxWatcher messages;
    const int result = RunModal(dlg, [](HWND d) {
        EXPECT_EQ(WindowText(d), L"開始前設定");
        EXPECT_EQ(ItemText(d, IDC_FROM_NUMBER), L"1");
        EXPECT_EQ(ItemText(d, IDC_TO_NUMBER), L"103");
        EXPECT_EQ(ItemText(d, IDC_QUESTION_COUNT), L"30");
        EXPECT_TRUE(IsChecked(d, IDC_ORDER_SEQUENTIAL));
        EXPECT_FALSE(IsChecked(d, IDC_ORDER_RANDOM));
        // The first tab stop has the focus, its text selected.
        EXPECT_TRUE(Focused(d, IDC_FROM_NUMBER));
        // With the whole text selected, the first character typed replaces the default and is not
        // added to it.
        EXPECT_EQ(SelectedText(d, IDC_FROM_NUMBER), L"1");
        ClickStart(d);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Members(dlg), (Values{1, 103, 30, 0}));
    EXPECT_TRUE(messages.shown.empty());
}

// One dialog object is run twice. Its CEdit members have to point at the second window's controls
// on the second run, and at nothing after each run has ended.
TEST(StartSettingsDlg, BindsItsEditMembersAnewOnEveryRun)
{
    CStartSettingsDlg dlg;
    Hand(dlg, {1, 103, 30, 0});
    // The text the count box should open with: 30 as handed in, then 44, which the first run
    // stored in the member and the second run has to show.
    for (const char* count : {"30", "44"}) {
        SCOPED_TRACE(count);
        const int result = RunModal(dlg, [&](HWND d) {
            // Compares the window behind each member with the control of that ID, so two members
            // bound to each other's boxes would fail here although both are bound.
            for (const auto& [member, id] :
                 {std::pair{&dlg.m_editQuestionCount, IDC_QUESTION_COUNT},
                  std::pair{&dlg.m_editToNumber, IDC_TO_NUMBER}, std::pair{&dlg.m_editFromNumber, IDC_FROM_NUMBER}}) {
                ASSERT_NE(GetDlgItem(d, id), nullptr);
                EXPECT_EQ(PeerHwnd(member), GetDlgItem(d, id)) << "bound to " << id;
            }
            EXPECT_EQ(Narrow(ItemText(d, IDC_QUESTION_COUNT)), count);
            SetDlgItemTextW(d, IDC_QUESTION_COUNT, L"44");
            ClickStart(d);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_nQuestionCount, 44);
    }
    // The windows are destroyed by now. A member still holding its old handle would act on a dead
    // window, or on a new one that got the same handle value.
    for (const CEdit* member : {&dlg.m_editQuestionCount, &dlg.m_editToNumber, &dlg.m_editFromNumber})
        EXPECT_EQ(PeerHwnd(member), nullptr) << "unbound once the dialog is gone";
    EXPECT_EQ(PeerHwnd(&dlg), nullptr);
}

// The system's radio buttons carry the tab stop while they are checked: Tab visits the edit
// boxes, the checked radio button of the group if there is one, and START!!, in template order.
TEST(StartSettingsDlg, TabVisitsTheTabStopsInTemplateOrder)
{
    // The cycle starts after the from box, which has the focus at the start, and ends with it, so
    // walking the list once is a full round.
    struct Row {
        int order;
        std::vector<int> cycle;  // from the first box on
    };
    // With order -1 neither radio button is checked, so the group has no tab stop and the round
    // has four stops where the other rows have five.
    const Row rows[] = {
        {0, {IDC_TO_NUMBER, IDC_QUESTION_COUNT, IDC_ORDER_SEQUENTIAL, IDOK, IDC_FROM_NUMBER}},
        {1, {IDC_TO_NUMBER, IDC_QUESTION_COUNT, IDC_ORDER_RANDOM, IDOK, IDC_FROM_NUMBER}},
        {-1, {IDC_TO_NUMBER, IDC_QUESTION_COUNT, IDOK, IDC_FROM_NUMBER}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "order " << row.order);
        CStartSettingsDlg dlg;
        Hand(dlg, {1, 103, 30, row.order});
        const int result = RunModal(dlg, [&](HWND d) {
            for (int id : row.cycle) {
                PressKey(d, VK_TAB);
                EXPECT_TRUE(Focused(d, id)) << "Tab to " << id;
                // Buttons have no text selection to compare, so the check is made for the edit
                // boxes alone.
                if (ClassOf(GetDlgItem(d, id)) == L"Edit") {
                    EXPECT_EQ(SelectedText(d, id), ItemText(d, id)) << "Tab selects the text of " << id;
                }
            }
            // The forward walk ended on the list's last entry, the from box, so the way back
            // begins one entry before it. For order 0 that is START!!, the sequential button, the
            // count box, the to box.
            for (auto id = row.cycle.rbegin() + 1; id != row.cycle.rend(); ++id) {
                PressKey(d, VK_TAB, true);
                EXPECT_TRUE(Focused(d, *id)) << "Shift+Tab to " << *id;
            }
            // The from box stands at the end of the list and not at its start, so the step back
            // from the to box is made separately to close the round.
            PressKey(d, VK_TAB, true);
            EXPECT_TRUE(Focused(d, IDC_FROM_NUMBER));
            PressKey(d, VK_ESCAPE);
        });
        EXPECT_EQ(result, IDCANCEL);
    }
}

// The arrow keys move the focus and the check to the group's other button, round from either
// end; the tab stop goes with the check, and START!! gives back the button the keys chose.
TEST(StartSettingsDlg, ArrowKeysMoveTheCheckWithinTheRadioGroup)
{
    // Both order and chosen are indexes into radios below, and chosen is also the value expected
    // in m_nOrder.
    struct Row {
        int order;
        UINT key;
        int chosen;
    };
    // With two buttons every arrow key ends on the other one. The last two rows go over an end:
    // down from the second button to the first, and up from the first to the second.
    const Row rows[] = {
        {0, VK_RIGHT, 1}, {0, VK_DOWN, 1}, {1, VK_LEFT, 0}, {1, VK_UP, 0}, {1, VK_DOWN, 0}, {0, VK_UP, 1},
    };
    const int radios[] = {IDC_ORDER_SEQUENTIAL, IDC_ORDER_RANDOM};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "order " << row.order << ", key " << row.key);
        CStartSettingsDlg dlg;
        Hand(dlg, {1, 103, 30, row.order});
        const int result = RunModal(dlg, [&](HWND d) {
            // From the from box, three Tabs pass the to box and the count box and reach the
            // checked radio button.
            for (int i = 0; i < 3; ++i)
                PressKey(d, VK_TAB);
            ASSERT_TRUE(Focused(d, radios[row.order]));
            PressKey(d, row.key);
            EXPECT_TRUE(Focused(d, radios[row.chosen]));
            EXPECT_TRUE(IsChecked(d, radios[row.chosen]));
            // The group has two buttons, so 1 - chosen is the index of the other one.
            EXPECT_FALSE(IsChecked(d, radios[1 - row.chosen]));
            PressKey(d, VK_TAB);
            EXPECT_TRUE(Focused(d, IDOK));
            // Leaving the group and coming back shows where the tab stop is; the focus checks
            // above would pass even if it had stayed on the first button.
            PressKey(d, VK_TAB, true);
            EXPECT_TRUE(Focused(d, radios[row.chosen])) << "the tab stop moved";
            PressKey(d, VK_TAB, true);
            EXPECT_TRUE(Focused(d, IDC_QUESTION_COUNT));
            // The focus is in the count box here, so Enter acts as START!! and the dialog ends
            // with IDOK.
            PressKey(d, VK_RETURN);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_nOrder, row.chosen);
    }
}

TEST(StartSettingsDlg, RadioButtonsTakeClicksAsOneGroup)
{
    CStartSettingsDlg dlg;
    Hand(dlg, {1, 103, 30, 0});
    const int result = RunModal(dlg, [](HWND d) {
        Click(d, IDC_ORDER_RANDOM);
        EXPECT_TRUE(IsChecked(d, IDC_ORDER_RANDOM));
        EXPECT_FALSE(IsChecked(d, IDC_ORDER_SEQUENTIAL));
        Click(d, IDC_ORDER_SEQUENTIAL);
        EXPECT_TRUE(IsChecked(d, IDC_ORDER_SEQUENTIAL));
        EXPECT_FALSE(IsChecked(d, IDC_ORDER_RANDOM));
        // From a clicked radio button Tab and Shift+Tab go on from its place in the template.
        for (int radio : {IDC_ORDER_SEQUENTIAL, IDC_ORDER_RANDOM}) {
            // Clicked again before Shift+Tab, since the Tab in between took the focus on to
            // START!!.
            Click(d, radio);
            ASSERT_TRUE(Focused(d, radio));
            PressKey(d, VK_TAB);
            EXPECT_TRUE(Focused(d, IDOK)) << "Tab from " << radio;
            Click(d, radio);
            PressKey(d, VK_TAB, true);
            EXPECT_TRUE(Focused(d, IDC_QUESTION_COUNT)) << "Shift+Tab from " << radio;
        }
        ClickStart(d);
    });
    EXPECT_EQ(result, IDOK);
    // The loop clicked the random button last, so 1 is stored although 0 was handed in.
    EXPECT_EQ(dlg.m_nOrder, 1);
}

// Each row changes one box to 42 and expects the three other values as handed in, so the text just
// typed has to be read although the box still has the focus.
TEST(StartSettingsDlg, EnterInAnyEditBoxPressesStart)
{
    struct Row {
        int box;
        Values expected;
    };
    for (const Row& row : {Row{IDC_FROM_NUMBER, {42, 103, 30, 0}}, Row{IDC_TO_NUMBER, {1, 42, 30, 0}},
                           Row{IDC_QUESTION_COUNT, {1, 103, 42, 0}}}) {
        SCOPED_TRACE(row.box);
        CStartSettingsDlg dlg;
        Hand(dlg, {1, 103, 30, 0});
        const int result = RunModal(dlg, [&](HWND d) {
            TypeInto(d, row.box, L"42");
            // Enter goes to the focused control, so the row says something about its box only
            // while the focus is there.
            ASSERT_TRUE(Focused(d, row.box));
            PressKey(d, VK_RETURN);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(Members(dlg), row.expected);
    }
}

// Each number is checked against its own bounds, not against the other: 80 to 20 is accepted and
// is stored in that order, not swapped.
TEST(StartSettingsDlg, AcceptsFromGreaterThanToAndTheRandomOrder)
{
    CStartSettingsDlg dlg;
    Hand(dlg, {1, 103, 30, 0});
    const int result = RunModal(dlg, [](HWND d) {
        TypeInto(d, IDC_FROM_NUMBER, L"80");
        TypeInto(d, IDC_TO_NUMBER, L"20");
        Click(d, IDC_ORDER_RANDOM);
        ClickStart(d);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Members(dlg), (Values{80, 20, 30, 1}));
}

// The 2 has no button, as the group has indexes 0 and 1. It is shown like -1, with nothing
// checked, and START!! then overwrites it with -1.
TEST(StartSettingsDlg, NoRadioSelectedGivesMinusOne)
{
    for (int handed : {-1, 2}) {
        CStartSettingsDlg dlg;
        Hand(dlg, {1, 103, 30, handed});
        const int result = RunModal(dlg, [](HWND d) {
            EXPECT_FALSE(IsChecked(d, IDC_ORDER_SEQUENTIAL));
            EXPECT_FALSE(IsChecked(d, IDC_ORDER_RANDOM));
            ClickStart(d);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_nOrder, -1) << "handed " << handed;
    }
}

// Shows the order in which START!! takes over the controls: from, to, count, then the radio group.
// The count 5 is stored before its range is checked and stops the run there, so the order stays 1
// although the sequential button is already checked.
TEST(StartSettingsDlg, CountFiveIsRefusedWithTheRangeMessageAndTenAccepted)
{
    CStartSettingsDlg dlg;
    Hand(dlg, {1, 103, 30, 1});
    MessageBoxWatcher messages;
    const int result = RunModal(dlg, [&](HWND d) {
        TypeInto(d, IDC_FROM_NUMBER, L"7");
        TypeInto(d, IDC_TO_NUMBER, L"9");
        TypeInto(d, IDC_QUESTION_COUNT, L"5");
        Click(d, IDC_ORDER_SEQUENTIAL);
        ClickStart(d);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(U8(messages.shown[0].text), U8(RangeMessage(DialogMinQuestionCount, MaxQuestionCount)));
        EXPECT_EQ(messages.shown[0].owner, d) << "the dialog takes no input while the message is shown";
        EXPECT_EQ(messages.shown[0].icon, LoadIconW(nullptr, IDI_EXCLAMATION));
        EXPECT_EQ(messages.shown[0].caption, L"Tovik") << "the application's title";
        EXPECT_TRUE(IsWindowVisible(d));
        EXPECT_TRUE(FocusReturnsTo(d, IDC_QUESTION_COUNT));
        EXPECT_EQ(SelectedText(d, IDC_QUESTION_COUNT), L"5");
        // The answer has the default button's ID in its low word and DC_HASDEFID in its high word.
        // Moving the focus back to the box must not take the default away, or Enter would no
        // longer press START!!.
        EXPECT_EQ(SendMessageW(d, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID)) << "START!! stays default";
        // The two boxes before the failing one are stored, the count too; the order is not.
        EXPECT_EQ(Members(dlg), (Values{7, 9, 5, 1}));
        TypeInto(d, IDC_QUESTION_COUNT, L"10");
        ClickStart(d);
    });
    EXPECT_EQ(result, IDOK);
    // This time all steps run, so the sequential order 0 clicked before the refusal is stored as
    // well.
    EXPECT_EQ(Members(dlg), (Values{7, 9, 10, 0}));
    EXPECT_EQ(messages.shown.size(), 1u);
}

// A value out of range is refused after it has been stored, and Esc does not undo that: the 200
// stays in the member although the dialog was cancelled. Callers must not use the members after
// IDCANCEL as if they were unchanged.
TEST(StartSettingsDlg, RefusedValueThenEscKeepsWhatWasStored)
{
    CStartSettingsDlg dlg;
    Hand(dlg, {1, 103, 30, 0});
    MessageBoxWatcher messages;
    const int result = RunModal(dlg, [&](HWND d) {
        TypeInto(d, IDC_TO_NUMBER, L"200");
        ClickStart(d);
        EXPECT_EQ(messages.Texts(), std::vector<std::wstring>{RangeMessage(1, ElementCount)});
        EXPECT_TRUE(FocusReturnsTo(d, IDC_TO_NUMBER));
        EXPECT_EQ(SelectedText(d, IDC_TO_NUMBER), L"200");
        PressKey(d, VK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Members(dlg), (Values{1, 200, 30, 0}));
}

// Text that is no integer fails before anything is stored, unlike a number out of range. The from
// box comes first, so its failure also keeps the valid 50 in the to box from being stored.
TEST(StartSettingsDlg, IntegerFailureKeepsTheMemberAndRunsNoLaterStep)
{
    CStartSettingsDlg dlg;
    Hand(dlg, {12, 40, 30, 0});
    MessageBoxWatcher messages;
    const int result = RunModal(dlg, [&](HWND d) {
        TypeInto(d, IDC_FROM_NUMBER, L"abc");
        TypeInto(d, IDC_TO_NUMBER, L"50");
        ClickStart(d);
        EXPECT_EQ(messages.Texts(), std::vector<std::wstring>{IntegerMessage});
        EXPECT_TRUE(FocusReturnsTo(d, IDC_FROM_NUMBER));
        EXPECT_EQ(SelectedText(d, IDC_FROM_NUMBER), L"abc");
        EXPECT_EQ(Members(dlg), (Values{12, 40, 30, 0}));
        // Corrected, the next press goes through.
        TypeInto(d, IDC_FROM_NUMBER, L"13");
        ClickStart(d);
    });
    EXPECT_EQ(result, IDOK);
    // The 50 typed before the refusal was still in its box and is stored by the second press.
    EXPECT_EQ(Members(dlg), (Values{13, 50, 30, 0}));
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(StartSettingsDlg, CancelRightAfterOpeningHandsBackExactlyWhatWasHandedIn)
{
    // Esc, and the close box (its system command, which the system menu's Close sends as well);
    // the values need not pass the validation to be shown and kept.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Esc");
        CStartSettingsDlg dlg;
        Hand(dlg, {0, 200, 5, 1});
        MessageBoxWatcher messages;
        const int result = RunModal(dlg, [&](HWND d) {
            EXPECT_EQ(ItemText(d, IDC_FROM_NUMBER), L"0");
            EXPECT_EQ(ItemText(d, IDC_TO_NUMBER), L"200");
            EXPECT_EQ(ItemText(d, IDC_QUESTION_COUNT), L"5");
            EXPECT_TRUE(IsChecked(d, IDC_ORDER_RANDOM));
            if (closeBox) {
                // Posted, so it waits in the queue until Pump dispatches it. Windows turns
                // SC_CLOSE into WM_CLOSE, which the dialog manager handles as a press of IDCANCEL.
                PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0);
                Pump(d);
            } else {
                PressKey(d, VK_ESCAPE);
            }
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(Members(dlg), (Values{0, 200, 5, 1}));
        EXPECT_TRUE(messages.shown.empty());
    }
}

// Runs every text in every box, ten texts in three boxes, with a fresh dialog each time so that no
// run sees the values of the one before.
TEST(StartSettingsDlg, BadInputsInEachBox)
{
    // The three outcomes differ in what is stored: Value stores and closes the dialog,
    // IntegerMessage leaves the member alone, RangeMessage stores the number and still refuses it.
    enum class Gives { Value, IntegerMessage, RangeMessage };
    struct Row {
        const wchar_t* text;
        Gives fromOrTo;  // bounds 1..ElementCount
        Gives count;  // bounds DialogMinQuestionCount..MaxQuestionCount
        int value;  // stored, for Value and RangeMessage
    };
    // Blanks around a number are allowed and leading zeros do not make it octal: "0010" is 10.
    // 2147483648 is one more than an int holds and fails as an integer, while -2147483648 just
    // fits and fails on its range. The 7 is in range for from and to but below the least count.
    // The lowest int is written as a subtraction because 2147483648 is no int literal.
    const Row rows[] = {
        {L"", Gives::IntegerMessage, Gives::IntegerMessage, 0},
        {L"   ", Gives::IntegerMessage, Gives::IntegerMessage, 0},
        {L"+", Gives::IntegerMessage, Gives::IntegerMessage, 0},
        {L"-", Gives::IntegerMessage, Gives::IntegerMessage, 0},
        {L"12a", Gives::IntegerMessage, Gives::IntegerMessage, 0},
        {L"１２", Gives::IntegerMessage, Gives::IntegerMessage, 0},  // full-width digits
        {L"2147483648", Gives::IntegerMessage, Gives::IntegerMessage, 0},
        {L" 7 ", Gives::Value, Gives::RangeMessage, 7},
        {L"0010", Gives::Value, Gives::Value, 10},
        {L"-2147483648", Gives::RangeMessage, Gives::RangeMessage, -2147483647 - 1},
    };
    // None of these numbers occurs as a value in the rows, so a store that should not happen, or
    // one that is left out, shows up in the comparison.
    const Values handed{5, 60, 30, 0};
    struct Box {
        int id;
        // A pointer to member, so one loop can set the expected value in whichever field belongs
        // to the box.
        int Values::*member;
        int lo, hi;
    };
    for (const Box& box :
         {Box{IDC_FROM_NUMBER, &Values::from, 1, ElementCount}, Box{IDC_TO_NUMBER, &Values::to, 1, ElementCount},
          Box{IDC_QUESTION_COUNT, &Values::count, DialogMinQuestionCount, MaxQuestionCount}}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << "box " << box.id << " text \"" << U8(row.text) << "\"");
            const Gives gives = box.id == IDC_QUESTION_COUNT ? row.count : row.fromOrTo;
            CStartSettingsDlg dlg;
            Hand(dlg, handed);
            MessageBoxWatcher messages;
            const int result = RunModal(dlg, [&](HWND d) {
                TypeInto(d, box.id, row.text);
                EXPECT_EQ(ItemText(d, box.id), row.text);
                ClickStart(d);
                // A refused press leaves the dialog open and the script has to end it, which is
                // why both message cases expect IDCANCEL below. After an accepted press the window
                // is no longer visible.
                if (IsWindowVisible(d)) {
                    EXPECT_TRUE(FocusReturnsTo(d, box.id));
                    PressKey(d, VK_ESCAPE);
                }
            });
            Values expected = handed;
            // A range refusal counts as stored too; an integer failure leaves what was handed in.
            if (gives != Gives::IntegerMessage)
                expected.*box.member = row.value;
            EXPECT_EQ(Members(dlg), expected);
            switch (gives) {
            case Gives::Value:
                EXPECT_EQ(result, IDOK);
                EXPECT_TRUE(messages.shown.empty());
                break;
            case Gives::IntegerMessage:
                EXPECT_EQ(result, IDCANCEL);
                EXPECT_EQ(messages.Texts(), std::vector<std::wstring>{IntegerMessage});
                break;
            case Gives::RangeMessage:
                EXPECT_EQ(result, IDCANCEL);
                EXPECT_EQ(messages.Texts(), std::vector<std::wstring>{RangeMessage(box.lo, box.hi)});
                break;
            }
        }
    }
}
