/*
 * Plays a user at the start-settings dialog and checks what the dialog object holds afterwards.
 * Apart from the construction test, each test gives a dialog four values with Hand, opens it with
 * RunModal, whose callback sends the clicks and keys, and then compares the result id and Members
 * with what that input should leave. The callback has to end the dialog itself, by START!!, Enter,
 * Esc or the close box. Where messages matter, a MessageBoxWatcher created before the run records
 * what was shown. A parameterised test crosses the three edit boxes with a table of awkward texts.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StartSettingsDlg.h"
#include "res/ResourceIds.h"
#include "tests/probe/Dialog.h"
#include "tests/probe/Modal.h"
#include "tests/support/StartSettingsValues.h"

using namespace probe;

namespace {

// The dialog may still be open after this: a refused value keeps it up, and the callback goes on
// to look at the message, the focus and the members.
void ClickStart(Dialog& d) { d.Click(IDOK); }

// Indexed by the order value, 0 for sequential and 1 for random, so Radios[1 - order] is the other
// button. An order of -1, none checked, must not be used as an index.
const int Radios[] = {IDC_ORDER_SEQUENTIAL, IDC_ORDER_RANDOM};

}  // namespace

TEST(StartSettingsDlg, ConstructsWithTheInitialValues)
{
    CStartSettingsDlg dlg;
    // The parentheses around Values{...} keep the preprocessor from splitting the macro's
    // arguments at its commas.
    EXPECT_EQ(Members(dlg), (Values{0, 0, 0, -1}));
    EXPECT_EQ(dlg.GetTemplateId(), IDD_START_SETTINGS);
    EXPECT_EQ(dlg.GetRuntimeClass(), &CDialog::runtimeClass);
}

TEST(StartSettingsDlg, FirstGameDefaultsAreShownAndComeBack)
{
    CStartSettingsDlg dlg;
    // In order: from, to, question count, order.
    Hand(dlg, {1, 103, 30, 0});
    // Has to exist before the run starts, so that a message shown at any point of it is recorded.
    MessageBoxWatcher messages;
    const int result = RunModal(dlg, [](Dialog& d) {
        EXPECT_EQ(d.Caption(), "開始前設定");
        EXPECT_EQ(d.ItemText(IDC_FROM_NUMBER), "1");
        EXPECT_EQ(d.ItemText(IDC_TO_NUMBER), "103");
        EXPECT_EQ(d.ItemText(IDC_QUESTION_COUNT), "30");
        EXPECT_TRUE(d.IsChecked(IDC_ORDER_SEQUENTIAL));
        EXPECT_FALSE(d.IsChecked(IDC_ORDER_RANDOM));
        // The first tab stop has the focus, its text selected.
        EXPECT_EQ(d.Focus(), IDC_FROM_NUMBER);
        EXPECT_EQ(d.SelectedText(IDC_FROM_NUMBER), "1");
        ClickStart(d);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Members(dlg), (Values{1, 103, 30, 0}));
    EXPECT_TRUE(messages.Texts().empty());
}

TEST(StartSettingsDlg, BindsItsEditMembersAnewOnEveryRun)
{
    CStartSettingsDlg dlg;
    Hand(dlg, {1, 103, 30, 0});
    // The addresses stay good over both runs because the dialog object outlives them; only the
    // windows behind the members change.
    const std::pair<const CEdit*, int> members[] = {{&dlg.m_editQuestionCount, IDC_QUESTION_COUNT},
                                                    {&dlg.m_editToNumber, IDC_TO_NUMBER},
                                                    {&dlg.m_editFromNumber, IDC_FROM_NUMBER}};
    // One dialog object runs twice. The first run opens with the 30 handed in and stores 44, so
    // the second must open with "44"; a member not written back would show "30" again.
    for (const char* count : {"30", "44"}) {
        SCOPED_TRACE(count);
        const int result = RunModal(dlg, [&](Dialog& d) {
            for (const auto& [member, id] : members)
                EXPECT_TRUE(d.Binds(*member, id)) << "bound to " << id;
            EXPECT_EQ(d.ItemText(IDC_QUESTION_COUNT), count);
            d.SetItemText(IDC_QUESTION_COUNT, "44");
            ClickStart(d);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_nQuestionCount, 44);
    }
    // The edit members must let go of their windows when a run ends, as the next run binds the
    // same objects to new ones.
    for (const auto& [member, id] : members)
        EXPECT_FALSE(Attached(*member)) << "unbound once the dialog is gone";
    EXPECT_FALSE(Attached(dlg));
}

// As the system's radio buttons: the checked one of the group is its tab stop, so Tab visits the
// edit boxes, the checked radio button if there is one, and START!!, in template order; an edit
// box that Tab reaches has its text selected.
TEST(StartSettingsDlg, TabVisitsTheTabStopsInTemplateOrder)
{
    struct Row {
        int order;
        // The focus expected after each Tab. The first box has the focus on opening, so it comes
        // last here, when the circle closes.
        std::vector<int> cycle;  // from the first box on
    };
    const Row rows[] = {
        {0, {IDC_TO_NUMBER, IDC_QUESTION_COUNT, IDC_ORDER_SEQUENTIAL, IDOK, IDC_FROM_NUMBER}},
        {1, {IDC_TO_NUMBER, IDC_QUESTION_COUNT, IDC_ORDER_RANDOM, IDOK, IDC_FROM_NUMBER}},
        {-1, {IDC_TO_NUMBER, IDC_QUESTION_COUNT, IDOK, IDC_FROM_NUMBER}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "order " << row.order);
        CStartSettingsDlg dlg;
        Hand(dlg, {1, 103, 30, row.order});
        const int result = RunModal(dlg, [&](Dialog& d) {
            for (int id : row.cycle) {
                d.PressKey(Key::Tab);
                EXPECT_EQ(d.Focus(), id) << "Tab to " << id;
                // Buttons have no text to select, so this is checked for the edit boxes only.
                if (id != IDOK && id != IDC_ORDER_SEQUENTIAL && id != IDC_ORDER_RANDOM) {
                    EXPECT_EQ(d.SelectedText(id), d.ItemText(id)) << "Tab selects the text of " << id;
                }
            }
            // The forward walk ended on the last entry, the first box, so the walk back begins
            // with the entry before it. For order 0 that gives START!!, the sequential button, the
            // count and the to box; the Shift+Tab after the loop closes the circle.
            for (auto id = row.cycle.rbegin() + 1; id != row.cycle.rend(); ++id) {
                d.PressKey(Key::Tab, Modifier::Shift);
                EXPECT_EQ(d.Focus(), *id) << "Shift+Tab to " << *id;
            }
            d.PressKey(Key::Tab, Modifier::Shift);
            EXPECT_EQ(d.Focus(), IDC_FROM_NUMBER);
            d.PressKey(Key::Escape);
        });
        EXPECT_EQ(result, IDCANCEL);
    }
}

// The arrow keys move the focus and the check to the group's other button, round from either
// end; the tab stop goes with the check, and START!! gives back the button the keys chose.
TEST(StartSettingsDlg, ArrowKeysMoveTheCheckWithinTheRadioGroup)
{
    struct Row {
        int order;
        UINT key;
        const char* name;
        int chosen;
    };
    // Right and Down step forward, Left and Up step back. The last two rows go round an end: Down
    // from the second button reaches the first, and Up from the first reaches the second.
    const Row rows[] = {
        {0, Key::Right, "Right", 1}, {0, Key::Down, "Down", 1}, {1, Key::Left, "Left", 0},
        {1, Key::Up, "Up", 0},       {1, Key::Down, "Down", 0}, {0, Key::Up, "Up", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "order " << row.order << ", " << row.name);
        CStartSettingsDlg dlg;
        Hand(dlg, {1, 103, 30, row.order});
        const int result = RunModal(dlg, [&](Dialog& d) {
            // From the first box, three Tabs pass the to box and the count box and land on the
            // checked radio button.
            for (int i = 0; i < 3; ++i)
                d.PressKey(Key::Tab);
            ASSERT_EQ(d.Focus(), Radios[row.order]);
            d.PressKey(row.key);
            EXPECT_EQ(d.Focus(), Radios[row.chosen]);
            EXPECT_TRUE(d.IsChecked(Radios[row.chosen]));
            EXPECT_FALSE(d.IsChecked(Radios[1 - row.chosen]));
            d.PressKey(Key::Tab);
            EXPECT_EQ(d.Focus(), IDOK);
            d.PressKey(Key::Tab, Modifier::Shift);
            EXPECT_EQ(d.Focus(), Radios[row.chosen]) << "the tab stop moved";
            d.PressKey(Key::Tab, Modifier::Shift);
            EXPECT_EQ(d.Focus(), IDC_QUESTION_COUNT);
            // The focus is in the count box here, so this Enter presses START!! and the order
            // chosen by the arrow key is stored.
            d.PressKey(Key::Return);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_nOrder, row.chosen);
    }
}

TEST(StartSettingsDlg, RadioButtonsTakeClicksAsOneGroup)
{
    CStartSettingsDlg dlg;
    Hand(dlg, {1, 103, 30, 0});
    const int result = RunModal(dlg, [](Dialog& d) {
        d.Click(IDC_ORDER_RANDOM);
        EXPECT_TRUE(d.IsChecked(IDC_ORDER_RANDOM));
        EXPECT_FALSE(d.IsChecked(IDC_ORDER_SEQUENTIAL));
        d.Click(IDC_ORDER_SEQUENTIAL);
        EXPECT_TRUE(d.IsChecked(IDC_ORDER_SEQUENTIAL));
        EXPECT_FALSE(d.IsChecked(IDC_ORDER_RANDOM));
        // From a clicked radio button Tab and Shift+Tab go on from its place in the template.
        for (int radio : Radios) {
            d.Click(radio);
            ASSERT_EQ(d.Focus(), radio);
            d.PressKey(Key::Tab);
            EXPECT_EQ(d.Focus(), IDOK) << "Tab from " << radio;
            // The Tab above took the focus to START!!, so the radio button is clicked again to
            // give Shift+Tab the same starting place.
            d.Click(radio);
            d.PressKey(Key::Tab, Modifier::Shift);
            EXPECT_EQ(d.Focus(), IDC_QUESTION_COUNT) << "Shift+Tab from " << radio;
        }
        ClickStart(d);
    });
    EXPECT_EQ(result, IDOK);
    // The loop clicks the random button last, so that is the order stored.
    EXPECT_EQ(dlg.m_nOrder, 1);
}

TEST(StartSettingsDlg, EnterInAnyEditBoxPressesStart)
{
    struct Row {
        int box;
        Modifier modifiers;  // the keypad's Enter too
        Values expected;
    };
    // 42 lies within the bounds of all three boxes, 1 to 103 and 10 to 545, so the one value can
    // go through each of them.
    for (const Row& row :
         {Row{IDC_FROM_NUMBER, Modifier::None, {42, 103, 30, 0}}, Row{IDC_TO_NUMBER, Modifier::None, {1, 42, 30, 0}},
          Row{IDC_QUESTION_COUNT, Modifier::None, {1, 103, 42, 0}},
          Row{IDC_QUESTION_COUNT, Modifier::Keypad, {1, 103, 42, 0}}}) {
        SCOPED_TRACE(testing::Message() << row.box << (Holds(row.modifiers, Modifier::Keypad) ? ", keypad" : ""));
        CStartSettingsDlg dlg;
        Hand(dlg, {1, 103, 30, 0});
        const int result = RunModal(dlg, [&](Dialog& d) {
            // The typed text takes the place of the old one: in the box that held 1, the result is
            // 42 and not 142.
            d.TypeInto(row.box, "42");
            ASSERT_EQ(d.Focus(), row.box);
            d.PressKey(Key::Return, row.modifiers);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(Members(dlg), row.expected);
    }
}

TEST(StartSettingsDlg, AcceptsFromGreaterThanToAndTheRandomOrder)
{
    CStartSettingsDlg dlg;
    Hand(dlg, {1, 103, 30, 0});
    const int result = RunModal(dlg, [](Dialog& d) {
        // Each bound is checked on its own against 1 to 103, and nothing compares the two, so 80
        // to 20 goes through.
        d.TypeInto(IDC_FROM_NUMBER, "80");
        d.TypeInto(IDC_TO_NUMBER, "20");
        d.Click(IDC_ORDER_RANDOM);
        ClickStart(d);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Members(dlg), (Values{80, 20, 30, 1}));
}

TEST(StartSettingsDlg, NoRadioSelectedGivesMinusOne)
{
    // 2 belongs to neither button. It is shown like -1, with none checked, and comes back as -1,
    // not as the 2 handed in.
    for (int handed : {-1, 2}) {
        CStartSettingsDlg dlg;
        Hand(dlg, {1, 103, 30, handed});
        const int result = RunModal(dlg, [](Dialog& d) {
            EXPECT_FALSE(d.IsChecked(IDC_ORDER_SEQUENTIAL));
            EXPECT_FALSE(d.IsChecked(IDC_ORDER_RANDOM));
            ClickStart(d);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_nOrder, -1) << "handed " << handed;
    }
}

TEST(StartSettingsDlg, CountFiveIsRefusedWithTheRangeMessageAndTenAccepted)
{
    CStartSettingsDlg dlg;
    Hand(dlg, {1, 103, 30, 1});
    MessageBoxWatcher messages;
    const int result = RunModal(dlg, [&](Dialog& d) {
        d.TypeInto(IDC_FROM_NUMBER, "7");
        d.TypeInto(IDC_TO_NUMBER, "9");
        d.TypeInto(IDC_QUESTION_COUNT, "5");
        // The order handed in was 1, so this click makes it visible whether the order was stored:
        // the member is still 1 after the refusal and becomes 0 only when the second press
        // succeeds.
        d.Click(IDC_ORDER_SEQUENTIAL);
        ClickStart(d);
        const std::vector<ShownMessage> shown = messages.Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, RangeMessage(10, 545));
        EXPECT_EQ(shown[0].ownerCaption, "開始前設定") << "the dialog takes no input while the message is shown";
        EXPECT_EQ(shown[0].icon, MessageIcon::Warning);
        EXPECT_EQ(shown[0].caption, "Tovik") << "the application's title";
        EXPECT_TRUE(d.IsOpen());
        EXPECT_TRUE(d.FocusComesTo(IDC_QUESTION_COUNT));
        EXPECT_EQ(d.SelectedText(IDC_QUESTION_COUNT), "5");
        EXPECT_EQ(d.DefaultButton(), IDOK) << "START!! stays the default button";
        // The two boxes before the failing one are stored, the count too; the order is not.
        EXPECT_EQ(Members(dlg), (Values{7, 9, 5, 1}));
        // 10 is the lowest count accepted, so this also checks that the bound itself is inside the
        // range.
        d.TypeInto(IDC_QUESTION_COUNT, "10");
        ClickStart(d);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Members(dlg), (Values{7, 9, 10, 0}));
    EXPECT_EQ(messages.Texts().size(), 1u);
}

TEST(StartSettingsDlg, RefusedValueThenEscKeepsWhatWasStored)
{
    CStartSettingsDlg dlg;
    Hand(dlg, {1, 103, 30, 0});
    MessageBoxWatcher messages;
    const int result = RunModal(dlg, [&](Dialog& d) {
        d.TypeInto(IDC_TO_NUMBER, "200");
        ClickStart(d);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{RangeMessage(1, 103)});
        EXPECT_TRUE(d.FocusComesTo(IDC_TO_NUMBER));
        EXPECT_EQ(d.SelectedText(IDC_TO_NUMBER), "200");
        d.PressKey(Key::Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    // 200 reads as an integer, so it reaches the member before the range check refuses it, and Esc
    // does not bring the 103 back.
    EXPECT_EQ(Members(dlg), (Values{1, 200, 30, 0}));
}

TEST(StartSettingsDlg, IntegerFailureKeepsTheMemberAndRunsNoLaterStep)
{
    CStartSettingsDlg dlg;
    Hand(dlg, {12, 40, 30, 0});
    MessageBoxWatcher messages;
    const int result = RunModal(dlg, [&](Dialog& d) {
        d.TypeInto(IDC_FROM_NUMBER, "abc");
        d.TypeInto(IDC_TO_NUMBER, "50");
        ClickStart(d);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{IntegerMessage()});
        EXPECT_TRUE(d.FocusComesTo(IDC_FROM_NUMBER));
        EXPECT_EQ(d.SelectedText(IDC_FROM_NUMBER), "abc");
        // The from box is read first and fails, so the valid 50 in the to box has not been read
        // and its member still holds 40.
        EXPECT_EQ(Members(dlg), (Values{12, 40, 30, 0}));
        // Corrected, the next press goes through.
        d.TypeInto(IDC_FROM_NUMBER, "13");
        // The 50 typed before the failure is still in its box and is stored by this press.
        ClickStart(d);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Members(dlg), (Values{13, 50, 30, 0}));
    EXPECT_EQ(messages.Texts().size(), 1u);
}

TEST(StartSettingsDlg, CancelRightAfterOpeningHandsBackExactlyWhatWasHandedIn)
{
    // Esc and the close box; the values need not pass the validation to be shown and kept.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Esc");
        CStartSettingsDlg dlg;
        // Each of the three numbers is out of its range: 0 and 200 against 1 to 103, 5 against 10
        // to 545. Checking them on opening or on cancelling would bring a message.
        Hand(dlg, {0, 200, 5, 1});
        MessageBoxWatcher messages;
        const int result = RunModal(dlg, [&](Dialog& d) {
            EXPECT_EQ(d.ItemText(IDC_FROM_NUMBER), "0");
            EXPECT_EQ(d.ItemText(IDC_TO_NUMBER), "200");
            EXPECT_EQ(d.ItemText(IDC_QUESTION_COUNT), "5");
            EXPECT_TRUE(d.IsChecked(IDC_ORDER_RANDOM));
            if (closeBox)
                d.CloseBox();
            else
                d.PressKey(Key::Escape);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(Members(dlg), (Values{0, 200, 5, 1}));
        EXPECT_TRUE(messages.Texts().empty());
    }
}

namespace {

// The outcomes of START!!: the value is stored and the dialog closes; the text is no integer and
// the member stays as it was; or the value is stored and then refused for its range.
enum class Gives { Value, IntegerMessage, RangeMessage };

// The outcome is kept once for the from and to boxes, which share their bounds, and once for the
// count.
struct BadInput {
    const char* name;  // of the row
    const char* text;
    Gives fromOrTo;  // bounds 1..103
    Gives count;  // bounds 10..545
    int value;  // stored, for Value and RangeMessage
};

// " 7 " fits 1 to 103 but not 10 to 545, so its two outcomes differ. "0010" must be read as
// decimal: taken as octal it would be 8, too low for the count. The least int is still an integer
// and fails only on range, while one step beyond either end of int fails as an integer. It is
// written as a subtraction because 2147483648 does not fit an int before the minus sign applies.
const BadInput badInputs[] = {
    {"Empty", "", Gives::IntegerMessage, Gives::IntegerMessage, 0},
    {"Blanks", "   ", Gives::IntegerMessage, Gives::IntegerMessage, 0},
    {"PlusAlone", "+", Gives::IntegerMessage, Gives::IntegerMessage, 0},
    {"MinusAlone", "-", Gives::IntegerMessage, Gives::IntegerMessage, 0},
    {"TrailingLetter", "12a", Gives::IntegerMessage, Gives::IntegerMessage, 0},
    {"FullWidthDigits", "１２", Gives::IntegerMessage, Gives::IntegerMessage, 0},
    {"AboveInt", "2147483648", Gives::IntegerMessage, Gives::IntegerMessage, 0},
    {"BelowInt", "-2147483649", Gives::IntegerMessage, Gives::IntegerMessage, 0},
    {"SevenInBlanks", " 7 ", Gives::Value, Gives::RangeMessage, 7},
    {"LeadingZeros", "0010", Gives::Value, Gives::Value, 10},
    {"LeastInt", "-2147483648", Gives::RangeMessage, Gives::RangeMessage, -2147483647 - 1},
};

struct Box {
    const char* name;
    int id;
    // The field of Values this box is stored in, so that the test can change that one field of the
    // expected values.
    int Values::*member;
    int lo, hi;
};

const Box boxes[] = {{"From", IDC_FROM_NUMBER, &Values::from, 1, 103},
                     {"To", IDC_TO_NUMBER, &Values::to, 1, 103},
                     {"Count", IDC_QUESTION_COUNT, &Values::count, 10, 545}};

// GoogleTest finds these through the argument's namespace, so they must stay beside the types.
// They make a failing row print its name instead of its bytes.
void PrintTo(const BadInput& row, std::ostream* os) { *os << row.name; }
void PrintTo(const Box& box, std::ostream* os) { *os << box.name; }

class StartSettingsDlgInput : public ::testing::TestWithParam<std::tuple<Box, BadInput>> {};

}  // namespace

// Typed into one box, START!! pressed: the value goes through, or the box's message comes and
// the member keeps its value (integer message) or holds the refused one (range message).
TEST_P(StartSettingsDlgInput, TypedIntoEachBox)
{
    // Named references, not a structured binding: the browser's compiler (Clang 14) lets no lambda
    // capture one.
    const Box& box = std::get<0>(GetParam());
    const BadInput& row = std::get<1>(GetParam());
    const Gives gives = box.id == IDC_QUESTION_COUNT ? row.count : row.fromOrTo;
    // Each handed value is within its range, so only the typed text can cause a message.
    const Values handed{5, 60, 30, 0};
    CStartSettingsDlg dlg;
    Hand(dlg, handed);
    MessageBoxWatcher messages;
    const int result = RunModal(dlg, [&](Dialog& d) {
        d.TypeInto(box.id, row.text);
        // The box itself takes letters, signs and blanks unchanged; judging them is left to
        // START!!.
        EXPECT_EQ(d.ItemText(box.id), row.text);
        ClickStart(d);
        // A refused value leaves the dialog open, and Esc is then needed to end the run; that is
        // why the refusals below expect IDCANCEL.
        if (d.IsOpen()) {
            EXPECT_TRUE(d.FocusComesTo(box.id));
            d.PressKey(Key::Escape);
        }
    });
    Values expected = handed;
    // For " 7 " in the count box this expects {5, 60, 7, 0}, although the value is refused. After
    // an integer message all four values stay as handed.
    if (gives != Gives::IntegerMessage)
        expected.*box.member = row.value;
    EXPECT_EQ(Members(dlg), expected);
    switch (gives) {
    case Gives::Value:
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(messages.Texts().empty());
        break;
    case Gives::IntegerMessage:
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{IntegerMessage()});
        break;
    case Gives::RangeMessage:
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{RangeMessage(box.lo, box.hi)});
        break;
    }
}

// Three boxes by eleven texts make 33 tests.
INSTANTIATE_TEST_SUITE_P(Rows, StartSettingsDlgInput,
                         ::testing::Combine(::testing::ValuesIn(boxes), ::testing::ValuesIn(badInputs)),
                         [](const auto& info) {
                             // Gives names such as From_Empty. GoogleTest accepts only letters,
                             // digits and underscores here and needs each name to be unique, so
                             // the name fields of both tables must keep to that.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// A pasted text of several lines leaves its first line in the box, as the single-line edit box
// of Windows keeps it.
TEST(StartSettingsDlg, APasteOfSeveralLinesKeepsTheFirst)
{
    // Both kinds of line break are tried: a carriage return left over from the second would make
    // the box's text differ from "1".
    const struct {
        const char* name;
        const char* text;
    } pastes[] = {{"LF", "1\n50"}, {"CRLF", "1\r\n50\r\n"}};
    for (const auto& paste : pastes) {
        SCOPED_TRACE(paste.name);
        CStartSettingsDlg dlg;
        Hand(dlg, {5, 60, 30, 0});
        MessageBoxWatcher messages;
        const int result = RunModal(dlg, [&](Dialog& d) {
            d.Paste(IDC_FROM_NUMBER, paste.text);
            EXPECT_EQ(d.ItemText(IDC_FROM_NUMBER), "1");
            ClickStart(d);
            // Reached with the dialog open only if the value was refused; Esc then lets the run
            // end, and the checks below report the failure.
            if (d.IsOpen())
                d.PressKey(Key::Escape);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(Members(dlg), (Values{1, 60, 30, 0}));
        EXPECT_TRUE(messages.Texts().empty());
    }
}

// A box's text is read whole, however long: the blanks of a value padded past 255 bytes are
// neither where its reading stops nor all that is read.
TEST(StartSettingsDlg, LongTextsAreReadWhole)
{
    const std::string blanks(300, ' ');
    // Reading only the first 255 bytes would get both rows wrong: the first would look like 20
    // followed by blanks and be accepted, the second like blanks alone and be refused.
    const struct {
        const char* name;
        std::string text;
        bool accepted;
    } rows[] = {
        {"a letter after the blanks", "20" + blanks + "x", false},
        {"the number after the blanks", blanks + "20", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CStartSettingsDlg dlg;
        Hand(dlg, {5, 60, 30, 0});
        MessageBoxWatcher messages;
        const int result = RunModal(dlg, [&](Dialog& d) {
            d.SetItemText(IDC_QUESTION_COUNT, CString(row.text));
            ClickStart(d);
            if (d.IsOpen())
                d.PressKey(Key::Escape);
        });
        EXPECT_EQ(result, row.accepted ? IDOK : IDCANCEL);
        // An accepted text stores 20; a refused one is an integer failure, so the count keeps the
        // 30 handed in.
        EXPECT_EQ(Members(dlg), (Values{5, 60, row.accepted ? 20 : 30, 0}));
        EXPECT_EQ(messages.Texts(),
                  row.accepted ? std::vector<std::string>{} : std::vector<std::string>{IntegerMessage()});
    }
}
