#include <algorithm>
#include <string>

#include "ShellFixture.h"
#include "res/ResourceIds.h"
#include "tests/support/ChoiceBoxes.h"

namespace {
struct Accelerator {
    const char* name;
    UINT key;
    int modifiers;
    UINT command;
};

constexpr int Shift = 1, Ctrl = 2, Alt = 4;
const Accelerator accelerators[] = {
    {"Ctrl+N", 'N', Ctrl, ID_FILE_NEW},
    {"Ctrl+O", 'O', Ctrl, ID_FILE_OPEN},
    {"Ctrl+S", 'S', Ctrl, ID_FILE_SAVE},
    {"Ctrl+Z", 'Z', Ctrl, ID_EDIT_UNDO},
    {"Ctrl+X", 'X', Ctrl, ID_EDIT_CUT},
    {"Ctrl+C", 'C', Ctrl, ID_EDIT_COPY},
    {"Ctrl+V", 'V', Ctrl, ID_EDIT_PASTE},
    {"Alt+Backspace", VK_BACK, Alt, ID_EDIT_UNDO},
    {"Shift+Delete", VK_DELETE, Shift, ID_EDIT_CUT},
    {"Ctrl+Insert", VK_INSERT, Ctrl, ID_EDIT_COPY},
    {"Shift+Insert", VK_INSERT, Shift, ID_EDIT_PASTE},
    {"F6", VK_F6, 0, ID_NEXT_PANE},
    {"Shift+F6", VK_F6, Shift, ID_PREV_PANE},
};

bool Contains(const std::vector<WPARAM>& values, WPARAM value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Real input, as the window system delivers it to the focus window.
void SendKey(WORD vk, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

// Real presses of the left button at a point of the view, in quick succession.
void SendClicks(HWND view, POINT at, int clicks)
{
    ClientToScreen(view, &at);
    SetCursorPos(at.x, at.y);
    std::vector<INPUT> presses(std::size_t(2 * clicks));
    for (std::size_t i = 0; i < presses.size(); ++i) {
        presses[i].type = INPUT_MOUSE;
        presses[i].mi.dwFlags = i % 2 ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
    }
    SendInput(UINT(presses.size()), presses.data(), sizeof presses[0]);
}

POINT Centre(LayoutRect box) { return {(box.left + box.right) / 2, (box.top + box.bottom) / 2}; }
}  // namespace

// In Result every key-down that reaches the view returns to the title, so a Result that stays
// Result shows the key never got there; in Quiz the question and counters must not move.
TEST_F(ShellTest, EveryAcceleratorBecomesItsCommandAndNeverReachesTheView)
{
    for (GamePhase phase : allPhases) {
        SCOPED_TRACE(PhaseName(phase));
        EnterPhase(phase);
        for (const Accelerator& a : accelerators) {
            SCOPED_TRACE(a.name);
            const GameState before = State();
            frameRecorder.Clear();
            viewRecorder.Clear();
            ModalCloser closer;  // Ctrl+O's Open dialog
            PressKey(a.key, a.modifiers);
            EXPECT_EQ(closer.dialogs, a.command == ID_FILE_OPEN ? 1 : 0);
            // WM_COMMAND with 1 in the high word: from an accelerator.
            EXPECT_TRUE(Contains(frameRecorder.Of(WM_COMMAND), MAKEWPARAM(a.command, 1)));
            EXPECT_TRUE(viewRecorder.Of(WM_KEYDOWN).empty());
            EXPECT_TRUE(viewRecorder.Of(WM_SYSKEYDOWN).empty());
            EXPECT_EQ(State(), before);
            EXPECT_EQ(GetFocus(), view);
        }
    }
}

TEST_F(ShellTest, KeysThatReachTheView)
{
    // Space starts a game from the title; an arrow is judged in the quiz.
    StartQuiz();
    const int remaining = State().remaining;
    PressKey(CorrectArrow());
    EXPECT_EQ(State().remaining, remaining - 1);
    PressKey(WrongArrow());
    EXPECT_EQ(State().wrong, 1);

    // Modifier keys, Tab and letters each return from the result screen to the title.
    const std::pair<const char*, UINT> keys[] = {
        {"Shift", VK_SHIFT}, {"Ctrl", VK_CONTROL}, {"Tab", VK_TAB}, {"Q", 'Q'}, {"Esc", VK_ESCAPE},
    };
    for (const auto& [name, key] : keys) {
        SCOPED_TRACE(name);
        EnterPhase(GamePhase::Result);
        PressKey(key);
        EXPECT_EQ(State().phase, GamePhase::Title);
        EXPECT_EQ(GetFocus(), view);
    }
}

// The system's own keyboard input: Ctrl's key-down reaches the view with its own code, N held
// with it becomes New.
TEST_F(ShellTest, RealCtrlNGivesCtrlToTheViewAndNToTheAccelerators)
{
    EnterPhase(GamePhase::Result);
    frameRecorder.Clear();
    viewRecorder.Clear();
    SendKey(VK_CONTROL, false);
    SendKey('N', false);
    SendKey('N', true);
    SendKey(VK_CONTROL, true);
    Pump(300);
    EXPECT_EQ(viewRecorder.Of(WM_KEYDOWN), std::vector<WPARAM>{VK_CONTROL});
    EXPECT_TRUE(Contains(frameRecorder.Of(WM_COMMAND), MAKEWPARAM(ID_FILE_NEW, 1)));
    EXPECT_EQ(State().phase, GamePhase::Title);  // by Ctrl's key-down
}

TEST_F(ShellTest, AltCombinationsAndF10NeverReachTheView)
{
    EnterPhase(GamePhase::Result);
    const std::tuple<const char*, UINT, int> keys[] = {
        {"Alt", VK_MENU, Alt}, {"Alt+Q", 'Q', Alt}, {"Alt+Up", VK_UP, Alt},
        {"Alt+Z", 'Z', Alt},   {"F10", VK_F10, 0},  {"Shift+F10", VK_F10, Shift},
    };
    for (const auto& [name, key, modifiers] : keys) {
        SCOPED_TRACE(name);
        viewRecorder.Clear();
        PressKey(key, modifiers);
        EXPECT_EQ(viewRecorder.Of(WM_SYSKEYDOWN), std::vector<WPARAM>{key});  // on to default processing
        EXPECT_EQ(State().phase, GamePhase::Result);
    }
}

// Alt held through an accelerator key is no lone Alt: its release, before or after the key's,
// opens no menu, and the next key goes to the game. A lone Alt still opens the menu bar.
TEST_F(ShellTest, AfterAnAcceleratorWithAltTheNextKeyReachesTheView)
{
    // Were a menu opened, its own loop would take the keys until the timer ends it.
    const auto sendWithin = [this](std::vector<std::pair<WORD, bool>> keys) {
        const UINT_PTR timer = SetTimer(nullptr, 0, 500, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
        for (const auto& [vk, up] : keys)
            SendKey(vk, up);
        Pump(300);
        KillTimer(nullptr, timer);
        Pump();
    };
    for (const Accelerator& a : accelerators) {
        if (!(a.modifiers & Alt))
            continue;
        const WORD key = WORD(a.key);
        for (const bool altFirst : {false, true}) {
            SCOPED_TRACE(std::string(a.name) + (altFirst ? ", Alt released first" : ", Alt released last"));
            EnterPhase(GamePhase::Result);
            frameRecorder.Clear();
            viewRecorder.Clear();
            sendWithin({{VK_MENU, false},
                        {key, false},
                        {altFirst ? VK_MENU : key, true},
                        {altFirst ? key : VK_MENU, true},
                        {'Q', false},
                        {'Q', true}});
            EXPECT_TRUE(Contains(frameRecorder.Of(WM_COMMAND), MAKEWPARAM(a.command, 1)));
            EXPECT_TRUE(frameRecorder.Of(WM_ENTERMENULOOP).empty());
            EXPECT_EQ(viewRecorder.Of(WM_KEYDOWN), std::vector<WPARAM>{'Q'});
            EXPECT_EQ(State().phase, GamePhase::Title);
            EXPECT_EQ(GetFocus(), view);
        }
    }
    frameRecorder.Clear();
    sendWithin({{VK_MENU, false}, {VK_MENU, true}});
    EXPECT_EQ(frameRecorder.Of(WM_ENTERMENULOOP).size(), 1u);
    EXPECT_EQ(GetFocus(), view);
}

// Default processing of Alt with a menu's mnemonic opens that menu.
TEST_F(ShellTest, AltAndAMnemonicOpenItsMenu)
{
    const std::pair<UINT, int> menus[] = {{'G', 0}, {'H', 1}};
    for (const auto& [key, position] : menus) {
        SCOPED_TRACE(char(key));
        frameRecorder.Clear();
        // The menu's own loop runs the timer, which ends it.
        const UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
        PressKey(key, Alt);
        KillTimer(nullptr, timer);
        EXPECT_TRUE(Contains(frameRecorder.Of(WM_INITMENUPOPUP), WPARAM(GetSubMenu(GetMenu(frame), position))));
        Pump();
        EXPECT_EQ(State().phase, GamePhase::Title);
        EXPECT_EQ(GetFocus(), view);
    }
}

TEST_F(ShellTest, LeftPressesReachTheViewInClientCoordinates)
{
    PostMessageW(view, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(100, 100));
    PostMessageW(view, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(100, 100));
    Pump();
    EXPECT_EQ(State().phase, GamePhase::Title);
    {
        ModalCloser closer;
        Click(5, 5);
        EXPECT_EQ(State().phase, GamePhase::Quiz);
    }
    // The top box spans (170, 100) to (320, 160) of the view: its corners are in, the points
    // just outside are not.
    const bool topIsRight = State().question.choices[0] == State().question.answer;
    for (const POINT outside : {POINT{169, 100}, POINT{170, 99}}) {
        Click(outside.x, outside.y);
        EXPECT_EQ(State().wrong, 0);
    }
    const int remaining = State().remaining;
    Click(topIsRight ? 170 : 319, topIsRight ? 100 : 159);
    EXPECT_EQ(State().remaining, topIsRight ? remaining - 1 : remaining);
    EXPECT_EQ(State().wrong, topIsRight ? 0 : 1);
}

// In a game of one question, a double-click on a wrong box then a click on the right one: the
// second press of the double-click comes as a double-click message, which the view leaves to
// default processing, so the result counts one wrong answer.
TEST_F(ShellTest, ADoubleClickIsOnePress)
{
    StartQuiz(1);
    viewRecorder.Clear();
    SendClicks(view, Centre(ChoiceBox(State(), false)), 2);
    Pump(800);  // room for two verdict pauses, were both presses judged
    EXPECT_EQ(viewRecorder.Of(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(viewRecorder.Of(WM_LBUTTONDBLCLK).size(), 1u);
    EXPECT_EQ(State().wrong, 1);
    SendClicks(view, Centre(ChoiceBox(State(), true)), 1);
    Pump(500);
    EXPECT_EQ(State().phase, GamePhase::Result);
    EXPECT_EQ(State().wrong, 1);  // 不正解数 001
}
