/*
 * Drives the start settings dialog with simulated keys and clicks and checks what lands in the
 * dialog object, which messages appear and how the run ends. Most tests fill the object with Hand,
 * open it with RunModal, whose lambda runs while the dialog is up, and read it back with Members
 * afterwards. Start stores box by box and stops at the first failure, so the tests look at the
 * members after a rejected press as well as after closing. The later tests try the integer parser
 * alone, the modal behaviour towards the owner window, and a whole game start that shares the
 * global game state.
 */
#include <QRadioButton>
#include <QWindow>

#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "app/StartSettingsDlg.h"
#include "app/TovikApp.h"
#include "app/TovikGame.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "platform/DeviceContext.h"
#include "platform/qt/WndPeer.h"
#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"
#include "tests/support/StartSettingsValues.h"

namespace {

// Compared with the message box text character for character, so it has to follow the wording the
// dialog uses.
const QString IntegerMessage = QStringLiteral("整数を入力してください。");
// The lower bound fills %1 and the upper %2: RangeMessage(1, 9) reads "1 から 9 まで…".
QString RangeMessage(int lo, int hi)
{
    return QStringLiteral("%1 から %2 までの整数を入力してください。").arg(lo).arg(hi);
}

void ClickStart(TemplateDialog& d) { QTest::mouseClick(Button(d, IDOK), Qt::LeftButton); }

// Polls instead of comparing once, because after a message box closes the window activation, and
// the focus with it, can arrive later through the event loop.
bool FocusIn(TemplateDialog& d, int id)
{
    return WaitFor([&] { return QApplication::focusWidget() == d.itemById(id); });
}

}  // namespace

TEST(StartSettingsDlg, ConstructsWithTheInitialValues)
{
    CStartSettingsDlg dlg;
    // The order starts at -1, no radio button, and not at 0, which would mean sequential.
    EXPECT_EQ(Members(dlg), (Values{0, 0, 0, -1}));
    EXPECT_EQ(dlg.GetTemplateId(), IDD_START_SETTINGS);
    // The dialog reports its base's runtime class, so a check by runtime class cannot tell it from
    // a plain CDialog.
    EXPECT_EQ(dlg.GetRuntimeClass(), &CDialog::runtimeClass);
}

TEST(StartSettingsDlg, FirstGameDefaultsAreShownAndComeBack)
{
    CStartSettingsDlg dlg;
    // The values stand in the order from, to, question count, order; order 0 is the sequential
    // radio button and 1 the random one.
    Hand(dlg, {1, 103, 30, 0});
    MessageBoxWatcher messages;
    const int result = RunModal(dlg, [](TemplateDialog& d) {
        EXPECT_EQ(Edit(d, IDC_FROM_NUMBER)->text(), "1");
        EXPECT_EQ(Edit(d, IDC_TO_NUMBER)->text(), "103");
        EXPECT_EQ(Edit(d, IDC_QUESTION_COUNT)->text(), "30");
        EXPECT_TRUE(Button(d, IDC_ORDER_SEQUENTIAL)->isChecked());
        EXPECT_FALSE(Button(d, IDC_ORDER_RANDOM)->isChecked());
        // The first tab stop has the focus, its text selected.
        EXPECT_EQ(QApplication::focusWidget(), Edit(d, IDC_FROM_NUMBER));
        EXPECT_EQ(Edit(d, IDC_FROM_NUMBER)->selectedText(), "1");
        ClickStart(d);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Members(dlg), (Values{1, 103, 30, 0}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST(StartSettingsDlg, BindsItsEditMembersAnewOnEveryRun)
{
    // One object serves both runs. Each run creates new widgets, so edit members still tied to the
    // first run's widgets would fail the peer check in the second.
    CStartSettingsDlg dlg;
    Hand(dlg, {1, 103, 30, 0});
    // The text expected on opening: 30 as handed in, then 44, which the first run typed and stored
    // in the member.
    for (const char* count : {"30", "44"}) {
        SCOPED_TRACE(count);
        const int result = RunModal(dlg, [&](TemplateDialog& d) {
            for (const auto& [member, id] :
                 {std::pair{&dlg.m_editQuestionCount, IDC_QUESTION_COUNT},
                  std::pair{&dlg.m_editToNumber, IDC_TO_NUMBER}, std::pair{&dlg.m_editFromNumber, IDC_FROM_NUMBER}}) {
                ASSERT_NE(Edit(d, id), nullptr);
                EXPECT_EQ(PeerWidget(member), Edit(d, id)) << "bound to " << id;
            }
            EXPECT_EQ(Edit(d, IDC_QUESTION_COUNT)->text(), count);
            Edit(d, IDC_QUESTION_COUNT)->setText("44");
            ClickStart(d);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_nQuestionCount, 44);
    }
    // The widgets die with the dialog while the object lives on, so a peer left in a member would
    // point at a destroyed widget.
    for (const CEdit* member : {&dlg.m_editQuestionCount, &dlg.m_editToNumber, &dlg.m_editFromNumber})
        EXPECT_EQ(PeerWidget(member), nullptr) << "unbound once the dialog is gone";
}

TEST(StartSettingsDlg, TabVisitsTheTabStopsInTemplateOrderAndRadiosTakeClicks)
{
    CStartSettingsDlg dlg;
    Hand(dlg, {1, 103, 30, 0});
    const int result = RunModal(dlg, [](TemplateDialog& d) {
        // Focus starts in the from box, so four Tabs go through the other stops and wrap round to
        // it. The radio buttons are passed over on the way.
        for (int id : {IDC_TO_NUMBER, IDC_QUESTION_COUNT, IDOK, IDC_FROM_NUMBER}) {
            PressKey(d, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), d.itemById(id)) << "Tab to " << id;
            // The Start button is no edit box, so Edit gives null for it and the selection check
            // is skipped.
            if (auto* edit = Edit(d, id)) {
                EXPECT_EQ(edit->selectedText(), edit->text()) << "Tab selects the text of " << id;
            }
        }
        // Going back from the from box wraps to Start first, then reaches the question count.
        for (int id : {IDOK, IDC_QUESTION_COUNT}) {
            // The key goes to the window, not to a widget, so Qt itself hands it to whichever
            // widget has the focus.
            QTest::keyClick(d.windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), d.itemById(id)) << "Shift+Tab to " << id;
        }
        // One group: a click on either radio button selects it and clears the other.
        QTest::mouseClick(Button(d, IDC_ORDER_RANDOM), Qt::LeftButton);
        EXPECT_TRUE(Button(d, IDC_ORDER_RANDOM)->isChecked());
        EXPECT_FALSE(Button(d, IDC_ORDER_SEQUENTIAL)->isChecked());
        QTest::mouseClick(Button(d, IDC_ORDER_SEQUENTIAL), Qt::LeftButton);
        EXPECT_TRUE(Button(d, IDC_ORDER_SEQUENTIAL)->isChecked());
        EXPECT_FALSE(Button(d, IDC_ORDER_RANDOM)->isChecked());
        // From a clicked radio button Tab and Shift+Tab go on from its place in the template.
        for (int radio : {IDC_ORDER_SEQUENTIAL, IDC_ORDER_RANDOM}) {
            QTest::mouseClick(Button(d, radio), Qt::LeftButton);
            ASSERT_EQ(QApplication::focusWidget(), Button(d, radio));
            PressKey(d, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), Button(d, IDOK)) << "Tab from " << radio;
            // Tab has moved the focus to Start, so the radio button needs another click before
            // Shift+Tab can be tried from it.
            QTest::mouseClick(Button(d, radio), Qt::LeftButton);
            QTest::keyClick(d.windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), Edit(d, IDC_QUESTION_COUNT)) << "Shift+Tab from " << radio;
        }
        PressKey(d, Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST(StartSettingsDlg, EnterInAnyEditBoxPressesStart)
{
    struct Row {
        int box;
        // Qt tells the main Return key from the keypad's Enter, so the rows use both.
        Qt::Key key;
        Values expected;
    };
    // Each row changes one box to 42 and expects the other three values back as handed in, which
    // shows that the press stored the box being edited.
    for (const Row& row :
         {Row{IDC_FROM_NUMBER, Qt::Key_Return, {42, 103, 30, 0}}, Row{IDC_TO_NUMBER, Qt::Key_Return, {1, 42, 30, 0}},
          Row{IDC_QUESTION_COUNT, Qt::Key_Enter, {1, 103, 42, 0}}}) {
        SCOPED_TRACE(row.box);
        CStartSettingsDlg dlg;
        Hand(dlg, {1, 103, 30, 0});
        const int result = RunModal(dlg, [&](TemplateDialog& d) {
            TypeInto(d, row.box, "42");
            // Enter has to come from the edit box; with the focus on a button the test would prove
            // nothing about the boxes.
            ASSERT_EQ(QApplication::focusWidget(), d.itemById(row.box));
            PressKey(d, row.key);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(Members(dlg), row.expected);
    }
}

TEST(StartSettingsDlg, AcceptsFromGreaterThanToAndTheRandomOrder)
{
    CStartSettingsDlg dlg;
    Hand(dlg, {1, 103, 30, 0});
    const int result = RunModal(dlg, [](TemplateDialog& d) {
        // 80 and 20 each lie within their own box's bounds. The boxes are not checked against each
        // other, and the pair comes back unswapped.
        TypeInto(d, IDC_FROM_NUMBER, "80");
        TypeInto(d, IDC_TO_NUMBER, "20");
        QTest::mouseClick(Button(d, IDC_ORDER_RANDOM), Qt::LeftButton);
        ClickStart(d);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Members(dlg), (Values{80, 20, 30, 1}));
}

TEST(StartSettingsDlg, NoRadioSelectedGivesMinusOne)
{
    // With two radio buttons the valid orders are 0 and 1. Both -1 and 2 leave the group
    // unselected, and Start then stores -1, so a handed 2 does not survive.
    for (int handed : {-1, 2}) {
        CStartSettingsDlg dlg;
        Hand(dlg, {1, 103, 30, handed});
        const int result = RunModal(dlg, [](TemplateDialog& d) {
            EXPECT_FALSE(Button(d, IDC_ORDER_SEQUENTIAL)->isChecked());
            EXPECT_FALSE(Button(d, IDC_ORDER_RANDOM)->isChecked());
            ClickStart(d);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_nOrder, -1) << "handed " << handed;
    }
}

TEST(StartSettingsDlg, RangeFailureKeepsTheDialogOpenAndWhatWasStoredBeforeIt)
{
    CStartSettingsDlg dlg;
    // Order 1 is handed in and sequential is clicked below, so an order step that ran after the
    // failure would show as 0.
    Hand(dlg, {1, 103, 30, 1});
    MessageBoxWatcher messages;
    const int result = RunModal(dlg, [&](TemplateDialog& d) {
        TypeInto(d, IDC_FROM_NUMBER, "7");
        TypeInto(d, IDC_TO_NUMBER, "9");
        TypeInto(d, IDC_QUESTION_COUNT, "5");
        QTest::mouseClick(Button(d, IDC_ORDER_SEQUENTIAL), Qt::LeftButton);
        ClickStart(d);
        // Stops here if no message came, since the lines below index the first one.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, RangeMessage(DialogMinQuestionCount, MaxQuestionCount));
        // The message belongs to the dialog rather than to the main window, so it stays on top of
        // the dialog it blocks.
        EXPECT_EQ(messages.shown[0].parent, &d);
        EXPECT_EQ(messages.shown[0].icon, QMessageBox::Warning);
        EXPECT_EQ(messages.shown[0].title, "Tovik");
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(FocusIn(d, IDC_QUESTION_COUNT));
        EXPECT_EQ(Edit(d, IDC_QUESTION_COUNT)->selectedText(), "5");
        // The two boxes before the failing one are stored, the count too; the order is not.
        EXPECT_EQ(Members(dlg), (Values{7, 9, 5, 1}));
        PressKey(d, Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    // Esc rolls nothing back: what the rejected press stored stays in the object although the
    // result is IDCANCEL.
    EXPECT_EQ(Members(dlg), (Values{7, 9, 5, 1}));
}

TEST(StartSettingsDlg, IntegerFailureKeepsTheMemberAndRunsNoLaterStep)
{
    CStartSettingsDlg dlg;
    Hand(dlg, {12, 40, 30, 0});
    MessageBoxWatcher messages;
    const int result = RunModal(dlg, [&](TemplateDialog& d) {
        // The from box is read first, so its failure also keeps the valid 50 out of the to member,
        // which stays 40. The from member keeps 12 and is not zeroed.
        TypeInto(d, IDC_FROM_NUMBER, "abc");
        TypeInto(d, IDC_TO_NUMBER, "50");
        ClickStart(d);
        EXPECT_EQ(Texts(messages), std::vector<QString>{IntegerMessage});
        EXPECT_TRUE(FocusIn(d, IDC_FROM_NUMBER));
        EXPECT_EQ(Edit(d, IDC_FROM_NUMBER)->selectedText(), "abc");
        EXPECT_EQ(Members(dlg), (Values{12, 40, 30, 0}));
        // Corrected, the next press goes through.
        TypeInto(d, IDC_FROM_NUMBER, "13");
        ClickStart(d);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Members(dlg), (Values{13, 50, 30, 0}));
    // Still the one message from the first press; the corrected press adds none.
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(StartSettingsDlg, CancelRightAfterOpeningHandsBackExactlyWhatWasHandedIn)
{
    // Esc and the close box; the values need not pass the validation to be shown and kept.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Esc");
        CStartSettingsDlg dlg;
        // 0, 200 and 5 would each fail their range check on Start, yet opening and cancelling
        // produce no message.
        Hand(dlg, {0, 200, 5, 1});
        MessageBoxWatcher messages;
        const int result = RunModal(dlg, [&](TemplateDialog& d) {
            EXPECT_EQ(Edit(d, IDC_FROM_NUMBER)->text(), "0");
            EXPECT_EQ(Edit(d, IDC_TO_NUMBER)->text(), "200");
            EXPECT_EQ(Edit(d, IDC_QUESTION_COUNT)->text(), "5");
            EXPECT_TRUE(Button(d, IDC_ORDER_RANDOM)->isChecked());
            if (closeBox)
                d.windowHandle()->close();
            else
                PressKey(d, Qt::Key_Escape);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(Members(dlg), (Values{0, 200, 5, 1}));
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST(StartSettingsDlg, BadInputsInEachBox)
{
    // Value is stored and closes the dialog. IntegerMessage leaves the member as it was.
    // RangeMessage stores the number first and then refuses it, so the dialog stays open with the
    // member already changed.
    enum class Gives { Value, IntegerMessage, RangeMessage };
    struct Row {
        const char* text;
        Gives fromOrTo;  // bounds 1..ElementCount
        Gives count;  // bounds DialogMinQuestionCount..MaxQuestionCount
        int value;  // stored, for Value and RangeMessage
    };
    // Numbers beyond 32 bits count as no integer, not as out of range, and full-width digits are
    // refused. Blanks around a number are allowed, and 0010 is decimal 10, not octal 8. The
    // smallest value is written as -2147483647 - 1 because 2147483648 does not fit an int.
    const Row rows[] = {
        {"", Gives::IntegerMessage, Gives::IntegerMessage, 0},
        {"   ", Gives::IntegerMessage, Gives::IntegerMessage, 0},
        {"+", Gives::IntegerMessage, Gives::IntegerMessage, 0},
        {"-", Gives::IntegerMessage, Gives::IntegerMessage, 0},
        {"12a", Gives::IntegerMessage, Gives::IntegerMessage, 0},
        {"１２", Gives::IntegerMessage, Gives::IntegerMessage, 0},
        {"2147483648", Gives::IntegerMessage, Gives::IntegerMessage, 0},
        {"-2147483649", Gives::IntegerMessage, Gives::IntegerMessage, 0},
        {" 7 ", Gives::Value, Gives::RangeMessage, 7},
        {"0010", Gives::Value, Gives::Value, 10},
        {"-2147483648", Gives::RangeMessage, Gives::RangeMessage, -2147483647 - 1},
    };
    // Valid in every box, so a message can only come from the box under test.
    const Values handed{5, 60, 30, 0};
    struct Box {
        int id;
        // Lets the loop change just the tested field of the expected values.
        int Values::*member;
        int lo, hi;
    };
    for (const Box& box :
         {Box{IDC_FROM_NUMBER, &Values::from, 1, ElementCount}, Box{IDC_TO_NUMBER, &Values::to, 1, ElementCount},
          Box{IDC_QUESTION_COUNT, &Values::count, DialogMinQuestionCount, MaxQuestionCount}}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << "box " << box.id << " text \"" << row.text << "\"");
            const Gives gives = box.id == IDC_QUESTION_COUNT ? row.count : row.fromOrTo;
            CStartSettingsDlg dlg;
            Hand(dlg, handed);
            MessageBoxWatcher messages;
            const int result = RunModal(dlg, [&](TemplateDialog& d) {
                TypeInto(d, box.id, QString::fromUtf8(row.text));
                // The edit box must take the text unfiltered; otherwise the row would test some
                // other input.
                EXPECT_EQ(Edit(d, box.id)->text(), QString::fromUtf8(row.text));
                ClickStart(d);
                // Value rows have closed the dialog by now. The others need Esc to end the run,
                // hence their IDCANCEL.
                if (d.isVisible()) {
                    EXPECT_TRUE(FocusIn(d, box.id));
                    PressKey(d, Qt::Key_Escape);
                }
            });
            Values expected = handed;
            // For example " 7 " in the count box is stored and then refused, giving {5, 60, 7, 0};
            // "12a" there leaves 30.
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
                EXPECT_EQ(Texts(messages), std::vector<QString>{IntegerMessage});
                break;
            case Gives::RangeMessage:
                EXPECT_EQ(result, IDCANCEL);
                EXPECT_EQ(Texts(messages), std::vector<QString>{RangeMessage(box.lo, box.hi)});
                break;
            }
        }
    }
}

TEST(DataExchange, IntegerSyntax)
{
    struct Row {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // Accepted is one optional sign directly followed by decimal digits, with spaces or tabs
    // around them. A newline does not count as a blank.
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
        // A marker that no row parses to, so a failed parse that writes to its output is noticed.
        std::int32_t value = 1234;
        EXPECT_EQ(ParseDialogInteger(row.text, value), row.ok) << '"' << row.text << '"';
        EXPECT_EQ(value, row.ok ? row.value : 1234) << '"' << row.text << '"';
    }
}

TEST(CDialog, MissingTemplateGivesMinusOneAndShowsNothing)
{
    // No template has this id. The -1 differs from IDOK and IDCANCEL, so a caller can tell a
    // dialog that did not open from one that was closed.
    CDialog dlg(999);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The dialog sits over the main window, which gets no key or click while it is open but is
// still repainted.
TEST(CDialog, BlocksItsOwnerWhichStillPaints)
{
    struct Owner : QWidget {
        int keys = 0, clicks = 0, paints = 0;
        void keyPressEvent(QKeyEvent*) override { ++keys; }
        void mousePressEvent(QMouseEvent*) override { ++clicks; }
        void paintEvent(QPaintEvent*) override { ++paints; }
    };
    Owner owner;
    owner.setGeometry(50, 50, 500, 350);
    owner.setFocusPolicy(Qt::StrongFocus);
    owner.show();
    // Comes before the global main window is replaced, so stopping here leaves the global
    // untouched.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    CWnd mainWnd;
    AttachPeer(mainWnd, MakeWndPeer(&owner));
    CWnd* previousMain = theApp.m_pMainWnd;
    // The dialog is given no parent here; it finds its owner through this pointer.
    theApp.m_pMainWnd = &mainWnd;

    CStartSettingsDlg dlg;
    Hand(dlg, {1, 103, 30, 0});
    RunModal(dlg, [&](TemplateDialog& d) {
        EXPECT_EQ(d.parentWidget(), &owner);
        EXPECT_TRUE(d.isModal());
        // Sent straight to the owner's window, so it is the modal block that has to drop the
        // input.
        QTest::keyClick(owner.windowHandle(), Qt::Key_Space);
        QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
        // Taken just before the update, so that earlier paints do not count.
        const int paints = owner.paints;
        owner.update();
        EXPECT_TRUE(WaitFor([&] { return owner.paints > paints; }));
        // Checked after the wait, which has given events still in the queue time to arrive.
        EXPECT_EQ(owner.keys, 0);
        EXPECT_EQ(owner.clicks, 0);
        PressKey(d, Qt::Key_Escape);
    });
    // A count of exactly 1 after this also shows that the blocked input was dropped, not held back
    // until the dialog closed.
    QTest::keyClick(owner.windowHandle(), Qt::Key_Space);
    QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(owner.keys, 1) << "the owner takes input again";
    EXPECT_EQ(owner.clicks, 1);
    // mainWnd and owner are locals, so the global must stop pointing at them before they go.
    theApp.m_pMainWnd = previousMain;
}

// Through the controller and the app's host, as a game starts.
TEST(StartGameWithTheDialog, RejectedValuesReachTheControllerThroughEsc)
{
    GameState& state = TheGameState();
    // The state is global; it is reset here and again at the end so that no other test's game
    // leaks in or out.
    state = GameState{};
    CDC canvas;
    MessageBoxWatcher messages;
    // StartGame blocks inside the dialog, so the second lambda acts on it while the first is still
    // running.
    WhileModal([&] { StartGame(state, TheGameHost(), canvas); },
               [&](TemplateDialog& d) {
                   EXPECT_EQ(state.phase, GamePhase::Setup);
                   TypeInto(d, IDC_TO_NUMBER, "200");
                   ClickStart(d);
                   EXPECT_EQ(Texts(messages), std::vector<QString>{RangeMessage(1, ElementCount)});
                   PressKey(d, Qt::Key_Escape);
               });
    // Esc does not call the game off: the controller goes on with whatever the dialog object
    // holds, here the stored 200.
    EXPECT_EQ(state.phase, GamePhase::Quiz);
    EXPECT_EQ(state.settings.first, 1);
    EXPECT_EQ(state.settings.last, 103) << "200 clamped";

    // A count of 5 that got through by reject-then-Esc is offered next time, rejected again by
    // START!!, and accepted again by Esc.
    messages.shown.clear();
    WhileModal([&] { StartGame(state, TheGameHost(), canvas); },
               [&](TemplateDialog& d) {
                   TypeInto(d, IDC_QUESTION_COUNT, "5");
                   ClickStart(d);
                   PressKey(d, Qt::Key_Escape);
               });
    EXPECT_EQ(state.settings.count, 5);
    // The first question is already taken from the count: 5 - 1 = 4.
    EXPECT_EQ(state.remaining, 4);
    WhileModal([&] { StartGame(state, TheGameHost(), canvas); },
               [&](TemplateDialog& d) {
                   EXPECT_EQ(Edit(d, IDC_QUESTION_COUNT)->text(), "5");
                   ClickStart(d);
                   EXPECT_TRUE(d.isVisible());
                   PressKey(d, Qt::Key_Escape);
               });
    // One message from each of the last two runs, as the list was cleared only before the first of
    // them.
    EXPECT_EQ(Texts(messages), (std::vector<QString>{RangeMessage(DialogMinQuestionCount, MaxQuestionCount),
                                                     RangeMessage(DialogMinQuestionCount, MaxQuestionCount)}));
    EXPECT_EQ(state.settings.count, 5);
    EXPECT_EQ(state.phase, GamePhase::Quiz);
    state = GameState{};
}
