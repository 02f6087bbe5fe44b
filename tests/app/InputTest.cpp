#include <QSignalSpy>

#include "ShellFixture.h"
#include "platform/qt/KeyCodes.h"
#include "res/ResourceIds.h"
#include "tests/support/ChoiceBoxes.h"

namespace {
struct Accelerator {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    UINT command;
};

const Accelerator accelerators[] = {
    {"Ctrl+N", Qt::Key_N, Qt::ControlModifier, ID_FILE_NEW},
    {"Ctrl+O", Qt::Key_O, Qt::ControlModifier, ID_FILE_OPEN},
    {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, ID_FILE_SAVE},
    {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, ID_EDIT_UNDO},
    {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, ID_EDIT_CUT},
    {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, ID_EDIT_COPY},
    {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, ID_EDIT_PASTE},
    {"Alt+Backspace", Qt::Key_Backspace, Qt::AltModifier, ID_EDIT_UNDO},
    {"Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier, ID_EDIT_CUT},
    {"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier, ID_EDIT_COPY},
    {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, ID_EDIT_PASTE},
    {"F6", Qt::Key_F6, Qt::NoModifier, ID_NEXT_PANE},
    {"Shift+F6", Qt::Key_F6, Qt::ShiftModifier, ID_PREV_PANE},
};

// Presses of the left button in quick succession at a point of the view, handed to Qt as the
// window system hands them over, so that Qt makes a double-click of two of them itself.
void WindowSystemClicks(QWidget* view, QPoint pos, int clicks)
{
    static ulong timestamp = 1000000;
    timestamp += 100000;  // long after the last: no double-click with it
    QWindow* window = view->window()->windowHandle();
    const QPoint inWindow = view->mapTo(view->window(), pos);
    const QPointF global = window->mapToGlobal(inWindow);
    for (int i = 0; i < clicks; ++i) {
        qt_handleMouseEvent(window, inWindow, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                            ++timestamp);
        qt_handleMouseEvent(window, inWindow, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {},
                            ++timestamp);
    }
    QApplication::processEvents();
}

QPoint Centre(LayoutRect box) { return QPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2); }

// A key press as the window system delivers it to the focus widget, without the modifier keys'
// own presses (which do reach the view).
void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::simulateEvent(widget, true, key, modifiers, QString(), false);
    QTest::simulateEvent(widget, false, key, modifiers, QString(), false);
}
}  // namespace

// In Result every key-down that reaches the view returns to the title, so a Result that stays
// Result shows the key never got there; in Quiz the question and counters must not move.
TEST_F(ShellTest, EveryAcceleratorReachesItsCommandAndNeverTheView)
{
    for (GamePhase phase : allPhases) {
        SCOPED_TRACE(PhaseName(phase));
        EnterPhase(phase);
        for (const Accelerator& a : accelerators) {
            SCOPED_TRACE(a.name);
            QAction* action = ActionFor(a.command, false);
            ASSERT_NE(action, nullptr);
            QSignalSpy triggered(action, &QAction::triggered);
            const GameState before = State();
            ModalCloser closer;  // Ctrl+O's file dialog
            PressKey(view, a.key, a.modifiers);
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            EXPECT_EQ(triggered.count(), 1);
            EXPECT_EQ(State(), before);
        }
    }
}

TEST_F(ShellTest, KeysThatReachTheView)
{
    // Space starts a game from the title; an arrow is judged in the quiz.
    StartQuiz();
    const int remaining = State().remaining;
    QTest::keyClick(view, CorrectArrow());
    EXPECT_EQ(State().remaining, remaining - 1);
    QTest::keyClick(view, WrongArrow());
    EXPECT_EQ(State().wrong, 1);
    // A held key: each auto-repeated key-down is judged on its own.
    for (int i = 0; i < 2; ++i)
        QTest::simulateEvent(view, true, WrongArrow(), Qt::NoModifier, QString(), true);
    EXPECT_EQ(State().wrong, 3);

    // Modifier keys, Tab and letters each return from the result screen to the title.
    const std::pair<const char*, Qt::Key> keys[] = {
        {"Shift", Qt::Key_Shift}, {"Ctrl", Qt::Key_Control}, {"Tab", Qt::Key_Tab},
        {"Q", Qt::Key_Q},         {"Esc", Qt::Key_Escape},
    };
    for (const auto& [name, key] : keys) {
        SCOPED_TRACE(name);
        EnterPhase(GamePhase::Result);
        PressKey(view, key, Qt::NoModifier);
        EXPECT_EQ(State().phase, GamePhase::Title);
        EXPECT_EQ(QApplication::focusWidget(), view);
    }
}

TEST_F(ShellTest, AltCombinationsAndF10NeverReachTheView)
{
    EnterPhase(GamePhase::Result);
    const std::tuple<const char*, Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {"Alt", Qt::Key_Alt, Qt::AltModifier},
        {"Alt+Q", Qt::Key_Q, Qt::AltModifier},
        {"Alt+Up", Qt::Key_Up, Qt::AltModifier},
        {"Alt+Space", Qt::Key_Space, Qt::AltModifier},
        {"Ctrl+Alt+Q", Qt::Key_Q, Qt::AltModifier | Qt::ControlModifier},
        {"F10", Qt::Key_F10, Qt::NoModifier},
        {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier},
    };
    for (const auto& [name, key, modifiers] : keys) {
        SCOPED_TRACE(name);
        PressKey(view, key, modifiers);
        QApplication::processEvents();
        EXPECT_EQ(State().phase, GamePhase::Result);
    }
}

TEST_F(ShellTest, OnlyLeftPressesReachTheView)
{
    QWindow* win = window->windowHandle();
    const QPoint origin = view->mapTo(window, QPoint(0, 0));

    QTest::mouseClick(win, Qt::RightButton, {}, origin + QPoint(100, 100));
    QTest::mouseClick(win, Qt::MiddleButton, {}, origin + QPoint(100, 100));
    EXPECT_EQ(State().phase, GamePhase::Title);
    ModalCloser closer;
    QTest::mouseClick(win, Qt::LeftButton, {}, origin + QPoint(5, 5));
    EXPECT_EQ(State().phase, GamePhase::Quiz);
}

// In a game of one question, a double-click on a wrong box then a click on the right one: Qt hands
// the second press of the double-click over as a double-click alone, which the view leaves alone
// as the Windows view does its double-click message, so the result counts one wrong answer.
TEST_F(ShellTest, ADoubleClickIsOnePress)
{
    StartQuiz(1);
    WindowSystemClicks(view, Centre(ChoiceBox(State(), false)), 2);
    EXPECT_EQ(State().wrong, 1);
    WindowSystemClicks(view, Centre(ChoiceBox(State(), true)), 1);
    EXPECT_EQ(State().phase, GamePhase::Result);
    EXPECT_EQ(State().wrong, 1);  // 不正解数 001
}

TEST(KeyCodes, QtKeysGiveTheirVirtualKeyCodes)
{
    const std::tuple<const char*, int, Qt::KeyboardModifiers, UINT> rows[] = {
        {"left", Qt::Key_Left, {}, 0x25},
        {"up", Qt::Key_Up, {}, 0x26},
        {"right", Qt::Key_Right, {}, 0x27},
        {"down", Qt::Key_Down, {}, 0x28},
        {"space", Qt::Key_Space, {}, 0x20},
        {"A", Qt::Key_A, {}, 0x41},
        {"Z, shifted", Qt::Key_Z, Qt::ShiftModifier, 0x5A},
        {"7", Qt::Key_7, {}, 0x37},
        {"! is Shift+1", Qt::Key_Exclam, Qt::ShiftModifier, 0x31},
        {"keypad 7", Qt::Key_7, Qt::KeypadModifier, 0x67},
        {"F1", Qt::Key_F1, {}, 0x70},
        {"F12", Qt::Key_F12, {}, 0x7B},
        {"Return", Qt::Key_Return, {}, 0x0D},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 0x0D},
        {"Esc", Qt::Key_Escape, {}, 0x1B},
        {"Tab", Qt::Key_Tab, {}, 0x09},
        {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier, 0x09},
        {"Shift", Qt::Key_Shift, {}, 0x10},
        {"Ctrl", Qt::Key_Control, {}, 0x11},
        {"Backspace", Qt::Key_Backspace, {}, 0x08},
        {"Insert", Qt::Key_Insert, {}, 0x2D},
        {"Delete", Qt::Key_Delete, {}, 0x2E},
        {"Home", Qt::Key_Home, {}, 0x24},
        {"PageDown", Qt::Key_PageDown, {}, 0x22},
        {"comma", Qt::Key_Comma, {}, 0xBC},
        {"a key with no code", Qt::Key_Adiaeresis, {}, 0xFF},
    };
    for (const auto& [name, key, modifiers, vk] : rows)
        EXPECT_EQ(VirtualKeyFromQt(key, modifiers), vk) << name;
}
