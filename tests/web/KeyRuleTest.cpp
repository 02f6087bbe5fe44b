#include <emscripten.h>

#include <string>
#include <vector>

#include "res/ResourceIds.h"
#include "tests/behaviour/shell/ShellTest.h"
#include "tests/probe/Keys.h"

// The page's key rule in headless Chromium, with real key events: which keys the page keeps
// from the browser (defaultPrevented, seen by a listener that runs after the page's own) and
// what each gives the program, in the frame's view and in each modal window.

namespace {

// clang-format off
// Every key's keydown and keyup as the page left it. The browser's own actions are stopped
// afterwards (a reload, Back or the address bar would end the test page), but Tab's, which moves
// the focus.
EM_JS(void, keyrule_listen, (), {
    if (Module.keyLog) return;
    Module.keyLog = [];
    for (const type of ["keydown", "keyup"])
        window.addEventListener(type, (e) => {
            Module.keyLog.push({ type, key: e.key, prevented: e.defaultPrevented });
            if (e.key !== "Tab") e.preventDefault();
        });
    // One stroke down and up, and what the page did with it: 1 keydown prevented, 2 keydown seen,
    // 4 keyup prevented.
    Module.keyRulePress = async (vk, cdpModifiers) => {
        Module.keyLog = [];
        await Module.probe.stroke(vk, false, cdpModifiers, false);
        await Module.probe.stroke(vk, true, cdpModifiers, false);
        return Module.keyRuleLogged();
    };
    // The last press's: a key pressed before may reach this listener only after the program has
    // gone on (it runs between the page's listener and this one) and the log was cleared.
    Module.keyRuleLogged = () => {
        const last = (type) => Module.keyLog.filter((e) => e.type === type).pop();
        const down = last("keydown"), up = last("keyup");
        return (down && down.prevented ? 1 : 0) | (down ? 2 : 0) | (up && up.prevented ? 4 : 0);
    };
});
EM_JS(void, keyrule_clear_log, (), { Module.keyLog = []; });
EM_JS(int, keyrule_logged, (), { return Module.keyRuleLogged(); });
// A button of the page's own before the game and one after it, as a page that embeds it has.
EM_JS(void, keyrule_neighbours, (), {
    const root = document.getElementById("tovik");
    const button = (id) => { const b = document.createElement("button"); b.id = id; b.textContent = id; return b; };
    root.before(button("keyrule-before"));
    root.after(button("keyrule-after"));
});
EM_ASYNC_JS(int, keyrule_press, (unsigned vk, int cdpModifiers), { return await Module.keyRulePress(vk, cdpModifiers); });
EM_JS(int, keyrule_menu_open, (), { return !!document.querySelector(".frame .menu-popup:not([hidden])"); });
// Where the focus is: 1 the button before the game, 2 the one after it, 0 elsewhere.
EM_JS(int, keyrule_focused_neighbour, (), {
    const id = document.activeElement && document.activeElement.id;
    return id === "keyrule-before" ? 1 : id === "keyrule-after" ? 2 : 0;
});
// Arms a run in a modal window from the page's side, as its modal loop blocks the test's code:
// once the window is shown with the focus in it, each key of rows ("vk:cdpModifiers;...") is
// pressed, then each place of the page clicked, then the window closed by its own key. which: 0
// the settings dialog, 1 the about box, 2 the message box over the settings dialog for a count
// of 5.
EM_JS(void, keyrule_arm, (int which, const char* rows), {
    const list = UTF8ToString(rows).split(";").map((r) => r.split(":").map(Number));
    const run = { done: false, keys: [], clicks: [], closeKey: 0, chooser: false };
    Module.keyRun = run;
    const press = Module.keyRulePress;
    const top = () => { const w = document.querySelectorAll(".modal-layer > .window"); return w[w.length - 1]; };
    const shown = (kind) => { const w = top(); return w && w.classList.contains(kind) && w.contains(document.activeElement) ? w : null; };
    const until = async (f) => { for (let v = f(); ; v = f()) { if (v) return v; await new Promise((r) => setTimeout(r, 10)); } };
    const centre = (e) => { const r = e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; };
    const chooser = new MutationObserver((changes) => {
        for (const c of changes)
            for (const n of c.addedNodes)
                if (n.classList && n.classList.contains("file-chooser")) { run.chooser = true; n.dispatchEvent(new Event("cancel")); }
    });
    (async () => {
        let win = await until(() => shown("dialog"));
        if (which === 2) {
            const count = win.querySelector('[data-id="1004"]');
            count.focus();
            count.value = "5";
            await press(0x0D, 0);
            win = await until(() => shown("message-box"));
        }
        chooser.observe(document.body, { childList: true, subtree: true });
        for (const row of list) run.keys.push(await press(row[0], row[1]));
        const focused = document.activeElement;
        const r = win.getBoundingClientRect();
        const places = [centre(document.querySelector(".frame .caption-text")), centre(document.querySelector(".frame canvas.view")),
                        [innerWidth - 5, innerHeight - 5], centre(win.querySelector(".caption-text")), [r.right - 4, r.bottom - 4],
                        centre(win.querySelector(".static, .message-text"))];
        for (const place of places) {
            await Module.probe.click(Math.round(place[0]), Math.round(place[1]));
            run.clicks.push(document.activeElement === focused);
        }
        chooser.disconnect();
        run.closeKey = await press(which === 2 ? 0x0D : 0x1B, 0);
        if (which === 2) { await until(() => shown("dialog")); await press(0x1B, 0); }
        run.done = true;
    })();
});
EM_JS(int, keyrule_run_done, (), { return Module.keyRun.done; });
EM_JS(int, keyrule_run_key, (int at), { return Module.keyRun.keys[at]; });
EM_JS(int, keyrule_run_click, (int at), { return Module.keyRun.clicks[at]; });
EM_JS(int, keyrule_run_close_key, (), { return Module.keyRun.closeKey; });
EM_JS(int, keyrule_run_chooser, (), { return Module.keyRun.chooser; });
// clang-format on

constexpr int Prevented = 1, Seen = 2, UpPrevented = 4;

struct KeyRow {
    const char* name;
    UINT vk;
    probe::Modifier modifiers;
};

int CdpModifiers(probe::Modifier m)
{
    using probe::Holds, probe::Modifier;
    return (Holds(m, Modifier::Alt) ? 1 : 0) | (Holds(m, Modifier::Ctrl) ? 2 : 0) | (Holds(m, Modifier::Shift) ? 8 : 0);
}

std::string Encode(const std::vector<KeyRow>& rows)
{
    std::string text;
    for (const KeyRow& row : rows)
        text += (text.empty() ? "" : ";") + std::to_string(row.vk) + ":" + std::to_string(CdpModifiers(row.modifiers));
    return text;
}

using probe::Modifier;
namespace Key = probe::Key;

// The browser's, in every state of the program's: none is the program's key on any system.
const std::vector<KeyRow> browserKeys = {
    {"Ctrl+= zoom in", Key::OemPlus, Modifier::Ctrl},
    {"Ctrl+- zoom out", Key::OemMinus, Modifier::Ctrl},
    {"Ctrl+0 zoom reset", '0', Modifier::Ctrl},
    {"Ctrl+R reload", 'R', Modifier::Ctrl},
    {"F5 reload", Key::F5, Modifier::None},
    {"Shift+F5 reload", Key::F5, Modifier::Shift},
    {"Ctrl+F find", 'F', Modifier::Ctrl},
    {"F3 find next", Key::F3, Modifier::None},
    {"Ctrl+P print", 'P', Modifier::Ctrl},
    {"Ctrl+L address bar", 'L', Modifier::Ctrl},
    {"Alt+D address bar", 'D', Modifier::Alt},
    {"Alt+Left back", Key::Left, Modifier::Alt},
    {"Alt+Right forward", Key::Right, Modifier::Alt},
    {"Ctrl+1 first tab", '1', Modifier::Ctrl},
    {"Ctrl+Tab next tab", Key::Tab, Modifier::Ctrl},
    {"Ctrl+Shift+Tab previous tab", Key::Tab, Modifier::Ctrl | Modifier::Shift},
    {"F11 full screen", Key::F11, Modifier::None},
    {"F12 developer tools", Key::F12, Modifier::None},
};

struct Accelerator {
    KeyRow key;
    UINT command;
    bool editKey;  // what an edit box itself does with the key, also on the system
};
const Accelerator accelerators[] = {
    {{"Ctrl+N", 'N', Modifier::Ctrl}, ID_FILE_NEW, false},
    {{"Ctrl+O", 'O', Modifier::Ctrl}, ID_FILE_OPEN, false},
    {{"Ctrl+S", 'S', Modifier::Ctrl}, ID_FILE_SAVE, false},
    {{"Ctrl+Z", 'Z', Modifier::Ctrl}, ID_EDIT_UNDO, true},
    {{"Ctrl+X", 'X', Modifier::Ctrl}, ID_EDIT_CUT, true},
    {{"Ctrl+C", 'C', Modifier::Ctrl}, ID_EDIT_COPY, true},
    {{"Ctrl+V", 'V', Modifier::Ctrl}, ID_EDIT_PASTE, true},
    {{"Alt+Backspace", Key::Back, Modifier::Alt}, ID_EDIT_UNDO, true},
    {{"Shift+Delete", Key::Delete, Modifier::Shift}, ID_EDIT_CUT, true},
    {{"Ctrl+Insert", Key::Insert, Modifier::Ctrl}, ID_EDIT_COPY, true},
    {{"Shift+Insert", Key::Insert, Modifier::Shift}, ID_EDIT_PASTE, true},
    {{"F6", Key::F6, Modifier::None}, ID_NEXT_PANE, false},
    {{"Shift+F6", Key::F6, Modifier::Shift}, ID_PREV_PANE, false},
};

class KeyRule : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        keyrule_listen();
    }

    // Presses a key in the view, with whatever it opens closed again; what the page did with it.
    int PressInView(const KeyRow& row)
    {
        shell.ClearRecords();
        keyrule_clear_log();
        probe::ModalCloser closer;  // Space's settings dialog, Ctrl+O's chooser
        shell.PressKey(row.vk, row.modifiers);
        probe::HandlePending();
        return keyrule_logged();
    }

    void Enter(GamePhase phase)
    {
        shell.Choose(IDM_GO_TO_TITLE);
        if (phase == GamePhase::Quiz)
            StartQuiz();
        ASSERT_TRUE(shell.GiveFocusToView());
    }

    struct ModalRun {
        std::vector<int> keys;
        std::vector<bool> clicks;
        int closeKey;
        bool chooser;
    };
    // Opens a modal window (which as keyrule_arm has it), runs rows in it and closes it.
    ModalRun RunInModal(int which, const std::vector<KeyRow>& rows)
    {
        Enter(GamePhase::Title);
        shell.ClearRecords();
        keyrule_arm(which, Encode(rows).c_str());
        if (which == 1)
            shell.ChooseLater(ID_APP_ABOUT);
        else
            shell.PressKey(Key::Space);
        EXPECT_TRUE(probe::WaitFor([] { return keyrule_run_done() != 0; }, 60000));
        ModalRun run{{}, {}, keyrule_run_close_key(), keyrule_run_chooser() != 0};
        for (std::size_t i = 0; i < rows.size(); ++i)
            run.keys.push_back(keyrule_run_key(int(i)));
        for (int i = 0; i < 6; ++i)
            run.clicks.push_back(keyrule_run_click(i) != 0);
        return run;
    }
    // Nothing but what opened the window: Space on the title, or the About command.
    void ExpectNothingElseReachedTheProgram(int which)
    {
        EXPECT_EQ(shell.AcceleratorCommands(), which == 1 ? std::vector<UINT>{ID_APP_ABOUT} : std::vector<UINT>{});
        EXPECT_EQ(shell.ViewKeyDowns(),
                  which == 1 ? std::vector<probe::KeyDown>{} : (std::vector<probe::KeyDown>{{Key::Space, false}}));
    }
};

const char* const clickedPlaces[] = {"the frame's caption",     "the view",     "the page", "the window's caption",
                                     "the window's background", "a static text"};

}  // namespace

TEST_F(KeyRule, InTheViewTheBrowserKeepsItsKeysAndTheProgramTakesItsOwn)
{
    for (GamePhase phase : {GamePhase::Title, GamePhase::Quiz}) {
        SCOPED_TRACE(PhaseName(phase));
        Enter(phase);
        for (const KeyRow& row : browserKeys) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(PressInView(row), Seen);
            EXPECT_EQ(shell.ViewKeyDowns(), std::vector<probe::KeyDown>{});
            EXPECT_EQ(shell.AcceleratorCommands(), std::vector<UINT>{});
            EXPECT_EQ(State().phase, phase);
        }
        for (const Accelerator& a : accelerators) {
            SCOPED_TRACE(a.key.name);
            EXPECT_EQ(PressInView(a.key), Seen | Prevented);
            EXPECT_EQ(shell.AcceleratorCommands(), std::vector<UINT>{a.command});
            EXPECT_EQ(shell.ViewKeyDowns(), std::vector<probe::KeyDown>{});
        }
        // The view's keys: the arrows, Space and every other key that reaches it on the system.
        const KeyRow viewKeys[] = {
            {"Up", Key::Up, Modifier::None},
            {"Left", Key::Left, Modifier::None},
            {"Down", Key::Down, Modifier::None},
            {"Right", Key::Right, Modifier::None},
            {"Enter", Key::Return, Modifier::None},
            {"Esc", Key::Escape, Modifier::None},
            {"Q", 'Q', Modifier::None},
            {"Shift+Q", 'Q', Modifier::Shift},
            {"7", '7', Modifier::None},
            {"Backspace", Key::Back, Modifier::None},
            {"Home", Key::Home, Modifier::None},
            {"F2", Key::F2, Modifier::None},
            {"Space", Key::Space, Modifier::None},
        };
        for (const KeyRow& row : viewKeys) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(PressInView(row), Seen | Prevented);
            EXPECT_EQ(shell.ViewKeyDowns(), (std::vector<probe::KeyDown>{{row.vk, false}}));
            if (State().phase != phase)
                Enter(phase);
        }
        // The menu bar's: Alt with a mnemonic opens its menu; Alt alone and F10 are kept from the
        // browser's menu bar, Alt's release too.
        const std::pair<KeyRow, int> menuKeys[] = {
            {{"Alt+G", 'G', Modifier::Alt}, 0},
            {{"Alt+H", 'H', Modifier::Alt}, 1},
            {{"F10", Key::F10, Modifier::None}, -1},
            {{"Alt", Key::Menu, Modifier::Alt}, -1},
        };
        for (const auto& [row, menu] : menuKeys) {
            SCOPED_TRACE(row.name);
            const int done = PressInView(row);
            EXPECT_EQ(done & (Seen | Prevented), Seen | Prevented);
            if (row.vk == Key::Menu)
                EXPECT_EQ(done & UpPrevented, UpPrevented);
            EXPECT_EQ(shell.MenusOpened(), menu < 0 ? std::vector<int>{} : std::vector<int>{menu});
            EXPECT_EQ(shell.ViewKeyDowns(), std::vector<probe::KeyDown>{});
            EXPECT_TRUE(shell.WaitForViewFocus());
        }
    }
}

// Tab and Shift+Tab are the browser's in the view: the focus leaves the game for the page's next
// or previous element, whose keys are then no longer the program's.
TEST_F(KeyRule, TabLeavesTheGame)
{
    keyrule_neighbours();
    for (GamePhase phase : {GamePhase::Title, GamePhase::Quiz}) {
        SCOPED_TRACE(PhaseName(phase));
        Enter(phase);
        const std::pair<KeyRow, int> tabs[] = {{{"Tab", Key::Tab, Modifier::None}, 2},
                                               {{"Shift+Tab", Key::Tab, Modifier::Shift}, 1}};
        for (const auto& [row, neighbour] : tabs) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(PressInView(row), Seen);
            EXPECT_EQ(keyrule_focused_neighbour(), neighbour);
            EXPECT_EQ(shell.ViewKeyDowns(), std::vector<probe::KeyDown>{});
            for (const KeyRow& key : {KeyRow{"Space", Key::Space, Modifier::None},
                                      KeyRow{"F6", Key::F6, Modifier::None}, KeyRow{"Up", Key::Up, Modifier::None}}) {
                SCOPED_TRACE(key.name);
                EXPECT_EQ(PressInView(key), Seen);
                EXPECT_EQ(shell.ViewKeyDowns(), std::vector<probe::KeyDown>{});
                EXPECT_EQ(shell.AcceleratorCommands(), std::vector<UINT>{});
            }
            EXPECT_EQ(State().phase, phase);
            ASSERT_TRUE(shell.GiveFocusToView());
        }
    }
}

// With a menu open its keys are its own (another menu's mnemonic opens that one, Esc closes it),
// the browser's stay the browser's, and Tab closes it and leaves the game.
TEST_F(KeyRule, InAnOpenMenu)
{
    keyrule_neighbours();
    const auto press = [](const KeyRow& row) { return keyrule_press(row.vk, CdpModifiers(row.modifiers)); };
    const KeyRow altG{"Alt+G", 'G', Modifier::Alt};
    ASSERT_EQ(press(altG), Seen | Prevented);
    ASSERT_TRUE(keyrule_menu_open());
    for (const KeyRow& row : browserKeys) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(press(row), Seen);
    }
    EXPECT_EQ(press({"Down", Key::Down, Modifier::None}), Seen | Prevented);
    EXPECT_EQ(press({"Alt+H", 'H', Modifier::Alt}), Seen | Prevented);  // the other menu's mnemonic
    EXPECT_TRUE(keyrule_menu_open());
    EXPECT_EQ(press({"Esc", Key::Escape, Modifier::None}), Seen | Prevented);
    EXPECT_FALSE(keyrule_menu_open());
    ASSERT_EQ(press(altG), Seen | Prevented);
    EXPECT_EQ(press({"Tab", Key::Tab, Modifier::None}), Seen);
    EXPECT_FALSE(keyrule_menu_open());
    EXPECT_EQ(keyrule_focused_neighbour(), 2);
    probe::HandlePending();
    EXPECT_EQ(shell.MenusOpened(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(shell.AcceleratorCommands(), std::vector<UINT>{});
    EXPECT_EQ(shell.ViewKeyDowns(), std::vector<probe::KeyDown>{});
    EXPECT_EQ(State().phase, GamePhase::Title);
}

// In each modal window: the browser's keys stay the browser's, the frame's accelerators do
// nothing and are no one else's either (but an edit box's own), the window keeps its keys and
// the focus whatever is clicked.
TEST_F(KeyRule, InAModalWindow)
{
    const std::vector<KeyRow> dialogKeys = {{"Tab", Key::Tab, Modifier::None},
                                            {"Shift+Tab", Key::Tab, Modifier::Shift},
                                            {"F10", Key::F10, Modifier::None},
                                            {"Alt", Key::Menu, Modifier::Alt}};
    const std::vector<KeyRow> editKeys = {{"Ctrl+A", 'A', Modifier::Ctrl},
                                          {"Home", Key::Home, Modifier::None},
                                          {"Shift+End", Key::End, Modifier::Shift},
                                          {"Ctrl+Left", Key::Left, Modifier::Ctrl}};
    struct Window {
        const char* name;
        int which;
        bool inEditBox;  // where the focus is when it opens
    };
    for (const Window& w :
         {Window{"settings dialog", 0, true}, Window{"about box", 1, false}, Window{"message box", 2, false}}) {
        SCOPED_TRACE(w.name);
        std::vector<KeyRow> rows = browserKeys;
        std::vector<int> expected(rows.size(), Seen);
        for (const Accelerator& a : accelerators) {
            rows.push_back(a.key);
            expected.push_back(w.inEditBox && a.editKey ? Seen : Seen | Prevented);
        }
        for (const KeyRow& row : dialogKeys) {
            rows.push_back(row);
            expected.push_back(Seen | Prevented | (row.vk == Key::Menu ? UpPrevented : 0));
        }
        if (w.inEditBox)
            for (const KeyRow& row : editKeys) {
                rows.push_back(row);
                expected.push_back(Seen);
            }
        const ModalRun run = RunInModal(w.which, rows);
        ASSERT_EQ(run.keys.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(run.keys[i], expected[i]) << rows[i].name;
        ExpectNothingElseReachedTheProgram(w.which);
        EXPECT_FALSE(run.chooser) << "Ctrl+O opened the file chooser";
        for (std::size_t i = 0; i < run.clicks.size(); ++i)
            EXPECT_TRUE(run.clicks[i]) << "a click on " << clickedPlaces[i] << " moved the focus";
        EXPECT_EQ(run.closeKey & (Seen | Prevented), Seen | Prevented);
        EXPECT_TRUE(shell.WaitForViewFocus());
    }
}
