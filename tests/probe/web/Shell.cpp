/*
 * Drives the program's main frame in a web page and reads back what the page shows of it. Embedded
 * JavaScript functions find the frame's elements, send keys and clicks through the page's side and
 * write numbers into the program's heap; the C++ methods wrap them and, where the effect is wanted
 * at once, pump the message loop. Start comes before whatever touches the view, its canvas or the
 * records, since it fills in those pointers and installs the recorder. Keys, commands and menus
 * are recorded on the page, paints in C++, and ClearRecords empties both. Scratch folders for the
 * tests' files are made here too.
 */
#include "tests/probe/Shell.h"

#include <filesystem>
#include <fstream>

#include <emscripten.h>

#include "app/TovikApp.h"
#include "platform/web/LoopHooks.h"
#include "platform/web/MessageLoop.h"
#include "platform/web/Page.h"
#include "platform/web/WndPeer.h"
#include "tests/probe/Canvas.h"
#include "tests/probe/Events.h"
#include "tests/probe/Start.h"
#include "tests/probe/web/Page.h"

namespace probe {
namespace {

// clang-format off
// What reaches the page's frame, recorded on the page: the key-downs the loop takes out for the
// view, the commands handed on, the menus opened and the menu bar taking the keyboard.
EM_JS(void, probe_shell_record, (), {
    const t = Module.tovik;
    if (!t.shellNext) {
        // The saved function doubles as the mark that the loop's source of events is already
        // wrapped. Wrapping it again at a second Start would count and record each event twice.
        t.shellNext = t.next;
        // An event counts as taken only after the await, when the loop really receives it.
        // HandleQueuedNow relies on this count, and ViewKeyDowns reads the pushed values back as
        // virtual keys.
        t.next = async () => {
            const e = await t.shellNext();
            t.shellTaken++;
            if (e.kind === t.EventKind.KeyDown && t.shellRecord) t.shellRecord.keys.push(e.a);
            return e;
        };
        // Set once with the wrapper and not reset by a new recording or by clearing, so the count
        // only rises and a limit computed from it stays valid.
        t.shellTaken = 0;
    }
    const r = { keys: [], menus: [], menuModes: 0 };
    t.shellRecord = r;
    t.commandsSeen = [];
    const bar = document.querySelector(".frame .menubar");
    const lists = [...bar.querySelectorAll(".menu-popup")];
    new MutationObserver((changes) => {
        for (const c of changes)
            if (t.shellRecord === r && !c.target.hidden) r.menus.push(lists.indexOf(c.target));
    }).observe(bar, { subtree: true, attributes: true, attributeFilter: ["hidden"] });
    bar.addEventListener("focusin", (e) => { if (!bar.contains(e.relatedTarget) && t.shellRecord === r) r.menuModes++; });
});
// Empties the record in place instead of replacing it. The menu observer and the focus listener
// compare the current record with the one they were made for, and would stop recording if another
// object stood there.
EM_JS(void, probe_shell_clear, (), {
    const r = Module.tovik.shellRecord;
    r.keys = []; r.menus = []; r.menuModes = 0;
    Module.tovik.commandsSeen = [];
});
// 0 keys, 1 commands, 2 menus: the count, and each by its place.
EM_JS(int, probe_shell_count, (int which), {
    const r = Module.tovik.shellRecord;
    return [r.keys, Module.tovik.commandsSeen, r.menus][which].length;
});
// The place has to be below the count from probe_shell_count; Recorded asks for no others.
EM_JS(int, probe_shell_at, (int which, int at), {
    const r = Module.tovik.shellRecord;
    return [r.keys, Module.tovik.commandsSeen, r.menus][which][at];
});
// Rises when the focus enters the menu bar from outside it. Moving from one title to the next adds
// nothing, since the element left behind is then inside the bar too.
EM_JS(int, probe_shell_menu_modes, (), { return Module.tovik.shellRecord.menuModes; });
// The events the loop will have taken out once all that is queued now has been.
EM_JS(int, probe_shell_taken, (), { return Module.tovik.shellTaken || 0; });
EM_JS(int, probe_shell_queued, (), { return Module.tovik.pending(); });

EM_JS(int, probe_frame_shown, (), { return document.querySelectorAll(".frame.shown").length; });
// A rectangle of an element of the frame's in the page's pixels: 0 the frame, 1 the view.
EM_JS(void, probe_element_rect, (int which, int* out), {
    const e = document.querySelector(which ? ".frame canvas.view" : ".frame");
    const r = e.getBoundingClientRect();
    HEAP32.set([r.left + scrollX, r.top + scrollY, r.right + scrollX, r.bottom + scrollY].map(Math.round), out >> 2);
});
// The frame's borders (left, top, right, bottom) and its caption bar's height with its margins.
EM_JS(void, probe_frame_borders, (int* out), {
    const f = getComputedStyle(document.querySelector(".frame"));
    const c = document.querySelector(".frame .caption");
    const cs = getComputedStyle(c);
    HEAP32.set([f.borderLeftWidth, f.borderTopWidth, f.borderRightWidth, f.borderBottomWidth].map(parseFloat)
                   .concat([c.offsetHeight + parseFloat(cs.marginTop) + parseFloat(cs.marginBottom)]), out >> 2);
});
// offsetHeight leaves out the margins, so they are added to get the whole strip the bar takes from
// the client area. The sum loses its fraction on the way to int: 20 with margins of 1.5 and 1
// gives 22.
EM_JS(int, probe_menu_bar_height, (), {
    const b = document.querySelector(".frame .menubar");
    const s = getComputedStyle(b);
    return b.offsetHeight + parseFloat(s.marginTop) + parseFloat(s.marginBottom);
});
// The canvas's own size counts device pixels, so it is divided by the pixel ratio: 1200 wide at a
// ratio of 1.5 is reported as 800.
EM_JS(void, probe_canvas_size, (int* out), {
    const v = document.querySelector(".frame canvas.view");
    const r = devicePixelRatio || 1;
    HEAP32.set([Math.round(v.width / r), Math.round(v.height / r)], out >> 2);
});
// visible, caption, close box, minimize box, maximize box, sizing border, icon, other bars.
EM_JS(int, probe_frame_style, (), {
    const f = document.querySelector(".frame");
    const has = (s) => !!f.querySelector(s);
    const icon = f.querySelector(".caption-icon");
    const bits = [f.classList.contains("shown") && getComputedStyle(f).visibility === "visible", has(".caption"),
                  has(".caption-button.close"), has(".caption-button.minimize"), has(".caption-button.maximize"),
                  getComputedStyle(f).resize !== "none", !!(icon && icon.getAttribute("src")),
                  [...f.children].some((c) => !["caption", "menubar", "view", "view-mirror", "mirror-speech"].includes(c.classList[0]))];
    return bits.reduce((n, b, i) => n | (b ? 1 << i : 0), 0);
});
EM_JS(int, probe_frame_minimized, (), { return document.querySelector(".frame").classList.contains("minimized"); });
// Leaves the text on the page and returns only its length in bytes. TakeText has to fetch it
// before another text function is called, because they share the one variable.
EM_JS(int, probe_caption, (), {
    Module.probeText = document.querySelector(".frame .caption-text").textContent;
    return lengthBytesUTF8(Module.probeText);
});
// A text of the menu bar with its mnemonic's & back before the underlined character.
EM_JS(int, probe_menu_text, (int popup, int item), {
    const titles = document.querySelectorAll(".frame .menu-title");
    const e = item < 0 ? titles[popup] : titles[popup].nextElementSibling.children[item];
    Module.probeText = [...e.childNodes].map((n) => (n.nodeName === "U" ? "&" : "") + n.textContent).join("");
    return lengthBytesUTF8(Module.probeText);
});
// A negative popup asks for the number of titles. Otherwise the children of the popup beside that
// title are counted, separators included, so the places match those probe_menu_item takes.
EM_JS(int, probe_menu_count, (int popup), {
    const titles = document.querySelectorAll(".frame .menu-title");
    return popup < 0 ? titles.length : titles[popup].nextElementSibling.children.length;
});
// The item's command (0 for a separator), enabled, and whether a key is shown beside it.
EM_JS(void, probe_menu_item, (int popup, int item, int* out), {
    const e = document.querySelectorAll(".frame .menu-title")[popup].nextElementSibling.children[item];
    const separator = e.classList.contains("menu-separator");
    HEAP32.set([separator ? 0 : +e.dataset.id, !separator && !e.disabled, !!e.querySelector(".menu-shortcut")], out >> 2);
});
EM_JS(int, probe_has_command, (unsigned id), { return !!document.querySelector('.frame .menu-item[data-id="' + id + '"]'); });
// The title before the item's popup is clicked first, because a closed popup is hidden. Each click
// is awaited, so the popup has had its click before the item gets one.
EM_ASYNC_JS(void, probe_choose_command, (unsigned id), {
    const item = document.querySelector('.frame .menu-item[data-id="' + id + '"]');
    await Module.probe.clickElement(item.parentNode.previousElementSibling);
    await Module.probe.clickElement(item);
});
EM_ASYNC_JS(void, probe_click_caption_button, (const char* which), {
    await Module.probe.clickElement(document.querySelector(".frame .caption-button." + UTF8ToString(which)));
});
// One half of a key press: the key going down, or up if asked. The ints are turned into real
// booleans for the page's side.
EM_ASYNC_JS(void, probe_stroke, (unsigned vk, int up, int modifiers, int repeat), {
    await Module.probe.stroke(vk, !!up, modifiers, !!repeat);
});
// A menu still open, closed with Esc as the user would.
EM_ASYNC_JS(void, probe_close_menus, (), {
    if (document.querySelector(".frame .menu-popup:not([hidden])")) await Module.probe.stroke(0x1B, false, 0, false);
});
// The point counts from the canvas's top left corner: with the canvas at 10, 60 the point 5, 5 is
// clicked at 15, 65. The button is a place in the list, which Shell::Click has to match.
EM_ASYNC_JS(void, probe_click_view_at, (int x, int y, int button, int count), {
    const r = document.querySelector(".frame canvas.view").getBoundingClientRect();
    await window.tovikRun.ask({ kind: "click", x: r.left + x, y: r.top + y, button: ["left", "right", "middle"][button],
                                clickCount: count });
});
// A canvas under an inert ancestor does not count as focused, even while the document still names
// it as the active element.
EM_JS(int, probe_view_focused, (), {
    const v = document.querySelector(".frame canvas.view");
    return !!v && document.activeElement === v && !v.closest("[inert]");
});
// Does nothing when there is no view canvas, as does the function after it.
EM_JS(void, probe_blur_view, (), { const v = document.querySelector(".frame canvas.view"); if (v) v.blur(); });
EM_JS(void, probe_focus_view_now, (), { const v = document.querySelector(".frame canvas.view"); if (v) v.focus(); });
// A window of the page's own beside the frame, which takes the focus.
EM_JS(int, probe_other_window, (int show), {
    let other = document.getElementById("probe-other");
    if (!show) { if (other) other.remove(); return 1; }
    if (!other) {
        other = document.createElement("div");
        other.id = "probe-other";
        other.className = "window";
        // A div takes no focus without a tab index, and the focus call below would then have no
        // effect.
        other.tabIndex = 0;
        Object.assign(other.style, { position: "absolute", left: "600px", top: "50px", width: "100px", height: "100px" });
        document.body.appendChild(other);
    }
    other.focus();
    return document.activeElement === other;
});
// The program is suspended during the await, so the buffer must stay allocated until this returns.
// HEAPU32 is named only after the await, since a growing memory replaces the heap's views.
EM_ASYNC_JS(void, probe_view_shot, (unsigned* out), {
    const r = document.querySelector(".frame canvas.view").getBoundingClientRect();
    const data = await Module.probe.shot(r.left, r.top, r.width, r.height);
    Module.probe.copyPixels(data, HEAPU32, out >> 2);
});
// clang-format on

enum Record { Keys = 0, Commands = 1, Menus = 2 };

// Copies one list out of the page. The enumerators are the list's places in the array that
// probe_shell_count and probe_shell_at build, so the two orders have to agree. Nothing here gives
// the browser a turn, so the count read at the start holds for the whole loop.
std::vector<int> Recorded(Record which)
{
    std::vector<int> values;
    for (int i = 0, n = probe_shell_count(which); i < n; ++i)
        values.push_back(probe_shell_at(which, i));
    return values;
}

// CDP's modifier bits.
int CdpModifiers(Modifier modifiers)
{
    // Ctrl with Shift gives 2 | 8 = 10. The missing 4 is the Meta key's bit, and a modifier
    // without a bit here is dropped.
    return (Holds(modifiers, Modifier::Alt) ? 1 : 0) | (Holds(modifiers, Modifier::Ctrl) ? 2 : 0) |
           (Holds(modifiers, Modifier::Shift) ? 8 : 0);
}

// An ordinary key gives None, which leaves the held modifiers as they are whether it is added or
// taken away.
Modifier ModifierOfKey(UINT vk)
{
    switch (vk) {
    case Key::Shift:
        return Modifier::Shift;
    case Key::Control:
        return Modifier::Ctrl;
    case Key::Menu:
        return Modifier::Alt;
    default:
        return Modifier::None;
    }
}

// Handles what the input queued until then, and nothing posted while it is handled.
void HandleQueuedNow()
{
    // Gives the browser its turn first, so that input already sent is in the queue when it is
    // counted.
    emscripten_sleep(0);
    // With 40 events taken and 3 queued the limit is 43. An event posted while those three are
    // handled lengthens the queue but not the limit, so it waits for a later pump. Start must have
    // installed the recorder, or the taken count would stay at 0.
    const int until = probe_shell_taken() + probe_shell_queued();
    while (probe_shell_taken() < until && !QuitRequested())
        PumpMessage(InnermostModal());
}

// Takes 0 for the frame and 1 for the view. The page writes four ints, so the array must hold that
// many.
CRect RectOf(int which)
{
    int r[4] = {};
    probe_element_rect(which, r);
    return CRect(r[0], r[1], r[2], r[3]);
}

}  // namespace

struct Shell::State {
    CFrameWnd* frame = nullptr;
    CView* view = nullptr;
    // The handle of the view's canvas, to which posted key and paint events are addressed.
    int canvas = 0;
    int paints = 0;
    // True while the destructor still has to end the program. Stop and Run both clear it before
    // they go on, so the program is not ended a second time from here.
    bool running = false;
};

Shell::Shell() : m_state(std::make_unique<State>()) {}

Shell::~Shell()
{
    if (m_state->running)
        Stop();
}

// The page loads the program's faces before the program starts.
void PrepareShell() { page::LoadFonts(); }

int ShownFrames() { return probe_frame_shown(); }

::testing::AssertionResult Shell::Start()
{
    State& s = *m_state;
    // The three values are filled in by reference, so whatever has been set stands even if a later
    // check returns a failure, and the destructor then goes by the running flag.
    if (auto started = StartProgram(s.running, s.frame, s.view); !started)
        return started;
    const WndPeer* peer = PeerOf(s.view);
    if (!peer)
        return ::testing::AssertionFailure() << "the view has no canvas";
    s.canvas = peer->handle;
    Pump();
    if (!WaitFor([] { return probe_frame_shown() > 0; }))
        return ::testing::AssertionFailure() << "the frame was not shown";
    // Comes after the frame is shown, because the recorder looks up the menu bar in the document.
    // Input and paints of the start stay out of the counts.
    probe_shell_record();
    s.paints = 0;
    State* state = &s;
    // The watcher keeps the state's address, so it has to be removed before the state goes; Stop
    // and Run do that.
    SetPaintWatcher([state] { ++state->paints; });
    return WaitForViewFocus();
}

void Shell::Stop()
{
    // Removed before the program ends, so that no paint on the way out reaches the counter.
    SetPaintWatcher({});
    m_state->running = false;
    theApp.ExitInstance();
    Pump();
}

int Shell::Run(int watchdogMs)
{
    // A loop that does not end by itself is asked to quit after this time, and 99 then tells the
    // caller that the watchdog ended it.
    const int watchdog = SetLoopTimer(watchdogMs, [] { RequestQuit(99); });
    SetPaintWatcher({});
    m_state->running = false;
    const int status = theApp.Run();
    // Left alive, the timer could end a loop that is started later.
    KillLoopTimer(watchdog);
    return status;
}

bool Shell::FrameGone() const { return probe_frame_shown() == 0; }

CFrameWnd* Shell::Frame() const { return m_state->frame; }
CView* Shell::View() const { return m_state->view; }

CRect Shell::FrameRect() const { return RectOf(0); }
CRect Shell::ViewRect() const { return RectOf(1); }

CRect Shell::ClientWithin(CRect outer) const
{
    int b[5] = {};
    probe_frame_borders(b);
    // For an outer rectangle 0, 0, 800, 600 with borders of 4, a caption of 25 and a menu bar of
    // 20, the top is 0 + 4 + 25 + 20 = 49 and the result 4, 49, 796, 596.
    return CRect(outer.left + b[0], outer.top + b[1] + b[4] + MenuBarHeight(), outer.right - b[2], outer.bottom - b[3]);
}

int Shell::MenuBarHeight() const { return probe_menu_bar_height(); }

CSize Shell::ViewCanvasSize() const
{
    int size[2] = {};
    probe_canvas_size(size);
    return CSize(size[0], size[1]);
}

FrameStyle Shell::Style() const
{
    const int bits = probe_frame_style();
    // The page packs its flags with the first in bit 0, so 7 means shown, with a caption and a
    // close box, and nothing more. The order must stay the same in the page's list, in this braced
    // list and in FrameStyle.
    const auto bit = [bits](int i) { return (bits >> i & 1) != 0; };
    return {bit(0), bit(1), bit(2), bit(3), bit(4), bit(5), bit(6), bit(7)};
}

bool Shell::Minimized() const { return probe_frame_minimized() != 0; }
bool Shell::Maximized() const { return false; }  // a page has no maximized frame

std::string Shell::Caption() const { return TakeText(probe_caption()); }

std::vector<Menu> Shell::MenuBar() const
{
    std::vector<Menu> bar;
    for (int p = 0, n = probe_menu_count(-1); p < n; ++p) {
        // Each text is taken right after it is asked for, before the next one overwrites it on the
        // page.
        Menu menu{TakeText(probe_menu_text(p, -1)), {}};
        for (int i = 0, m = probe_menu_count(p); i < m; ++i) {
            // Holds command, enabled and shortcut. A separator has command 0, and its text is left
            // empty without asking the page.
            int item[3] = {};
            probe_menu_item(p, i, item);
            menu.items.push_back(
                {item[0] ? TakeText(probe_menu_text(p, i)) : std::string(), UINT(item[0]), item[1] != 0, item[2] != 0});
        }
        bar.push_back(menu);
    }
    return bar;
}

void Shell::PressKey(UINT vk, Modifier modifiers)
{
    // Both halves are sent before anything is handled, so the release is already on its way when
    // the program sees the press.
    probe_stroke(vk, false, CdpModifiers(modifiers), false);
    probe_stroke(vk, true, CdpModifiers(modifiers), false);
    HandleQueuedNow();
    // Closes a popup that the key may have opened, so that the next key does not go to the menu.
    probe_close_menus();
}

void Shell::RepeatKey(UINT vk)
{
    // Only a press marked as a repeat, with no release after it, as while a key is held down.
    probe_stroke(vk, false, 0, true);
    HandleQueuedNow();
}

void Shell::Type(const std::vector<Stroke>& strokes)
{
    // As the keyboard reports them: a modifier's press already carries it, its release not.
    Modifier held = Modifier::None;
    // Shift down, A down, A up, Shift up are sent with the modifier bits 8, 8, 8 and 0.
    for (const Stroke& stroke : strokes) {
        if (stroke.up)
            held = Modifier(unsigned(held) & ~unsigned(ModifierOfKey(stroke.vk)));
        else
            held = held | ModifierOfKey(stroke.vk);
        probe_stroke(stroke.vk, stroke.up, CdpModifiers(held), false);
        HandleQueuedNow();
    }
    // Keeps handling messages for 50 ms, so that work arriving shortly after the last stroke is
    // done too.
    Pump(50);
    probe_close_menus();
}

// Goes straight into the queue, past the browser, and is not handled until the caller pumps.
void Shell::PostKeyDown(UINT vk) { page::Post(page::EventKind::KeyDown, m_state->canvas, int(vk)); }

void Shell::Click(CPoint at, Button button)
{
    probe_click_view_at(at.x, at.y, button == Button::Left ? 0 : button == Button::Right ? 1 : 2, 1);
    HandleQueuedNow();
}

void Shell::Clicks(CPoint at, int count)
{
    // The browser counts quick presses at one place itself; each press says its place in the run.
    for (int i = 1; i <= count; ++i)
        probe_click_view_at(at.x, at.y, 0, i);
    // Handled once for the whole run, so the program does no work between the presses.
    HandleQueuedNow();
}

void Shell::Choose(UINT command)
{
    ASSERT_TRUE(probe_has_command(command)) << "no menu item for command " << command;
    // Runs the command within this call, past the menu's elements and the queue. The check above
    // asks only that an item exists, not that it is enabled.
    m_state->frame->OnCmdMsg(command);  // as the loop hands on the menu's command
}

void Shell::ChooseLater(UINT command)
{
    ASSERT_TRUE(probe_has_command(command)) << "no menu item for command " << command;
    // Clicks through the menu as a user would and returns without pumping, so the command waits
    // for whichever loop runs next.
    probe_choose_command(command);
}

void Shell::CloseLater() { probe_click_caption_button("close"); }

void Shell::CloseWithKeysLater()
{
    ADD_FAILURE() << "closing a window by its keys is the browser's and the desktop's, not the page's";
}

void Shell::InvalidateViewPart(CRect)
{
    // The page's windows have no partial repaint: the whole view is marked.
    m_state->view->Invalidate();
}

void Shell::ExposeOverView(CRect)
{
    // What the page asks for when its canvas must be drawn again (a restore, a new pixel ratio).
    page::Post(page::EventKind::Paint, m_state->canvas);
}

void Shell::Minimize()
{
    probe_click_caption_button("minimize");
    Pump();
}

// The same button minimizes and restores, so this is for a frame that is minimized already.
void Shell::Restore() { probe_click_caption_button("minimize"); }

void Shell::TryToMaximize() {}  // a page's frame has no maximize box and no other way to it

::testing::AssertionResult Shell::TakeFocusFromView()
{
    probe_blur_view();
    // Lets the program handle the loss of focus before the result is judged.
    Pump();
    if (probe_view_focused())
        return ::testing::AssertionFailure() << "the view kept the focus";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Shell::GiveFocusToView()
{
    probe_focus_view_now();
    return WaitForViewFocus();
}

::testing::AssertionResult Shell::ActivateAnotherWindow()
{
    if (!probe_other_window(1))
        return ::testing::AssertionFailure() << "the other window did not take the focus";
    Pump();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Shell::ActivateFrame()
{
    probe_focus_view_now();
    const auto result = WaitForViewFocus();
    // The other window goes only after the view has been given the focus; removing an element that
    // holds the focus would leave it nowhere. It goes after a failure too, which is why the result
    // is kept first.
    probe_other_window(0);
    return result;
}

bool Shell::ViewHasFocus() const { return probe_view_focused() != 0; }

::testing::AssertionResult Shell::WaitForViewFocus(int timeoutMs)
{
    if (!WaitFor([] { return probe_view_focused() != 0; }, timeoutMs))
        return ::testing::AssertionFailure() << "the frame is not active with the focus in the view";
    return ::testing::AssertionSuccess();
}

Picture Shell::Shown() const
{
    const CRect view = ViewRect();
    // The page writes straight into this buffer, so it gets its full size beforehand: 640 by 480
    // takes 307200 pixels.
    Picture picture{view.Width(), view.Height(),
                    std::vector<Pixel>(std::size_t(view.Width()) * std::size_t(view.Height()))};
    probe_view_shot(picture.pixels.data());
    return picture;
}

Picture Shell::Drawn(const std::function<void(CDC&)>& draw) const
{
    // Uses the size Shown uses, so that the two pictures can be compared pixel by pixel.
    const CRect view = ViewRect();
    return Painted(draw, view.Width(), view.Height(), White);
}

void Shell::ClearRecords()
{
    probe_shell_clear();
    m_state->paints = 0;
}

int Shell::Paints() const { return m_state->paints; }

std::vector<UINT> Shell::AcceleratorCommands() const
{
    const std::vector<int> commands = Recorded(Commands);
    return std::vector<UINT>(commands.begin(), commands.end());
}

std::vector<KeyDown> Shell::ViewKeyDowns() const
{
    // The page hands the view no system keys: those held with Alt and F10 stay the menu bar's.
    std::vector<KeyDown> keys;
    for (int vk : Recorded(Keys))
        keys.push_back({UINT(vk), false});
    return keys;
}

std::vector<int> Shell::MenusOpened() const { return Recorded(Menus); }
int Shell::MenuModes() const { return probe_shell_menu_modes(); }

void HandlePending()
{
    Pump();
    // Each Pump gives the browser a turn before handling messages. The second lets in what the
    // browser delivers only after the first has done its work.
    Pump();
}

struct ScratchFolder::State {
    std::filesystem::path path;
};

ScratchFolder::ScratchFolder() : m_state(std::make_unique<State>())
{
    // Numbers the folders of one run, so that two alive at once have different paths: the first
    // ends in 1, the second in 2.
    static int made = 0;
    m_state->path = std::filesystem::temp_directory_path() / ("tovik-probe-" + std::to_string(++made));
    std::filesystem::create_directories(m_state->path);
}

ScratchFolder::~ScratchFolder() { std::filesystem::remove_all(m_state->path); }

std::string ScratchFolder::Path() const { return m_state->path.string(); }
std::string ScratchFolder::Name(const std::string& name) const { return (m_state->path / name).string(); }

std::string ScratchFolder::File(const std::string& name) const
{
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the caller gets its name. A file already there is overwritten.
    std::ofstream(m_state->path / name) << "whatever is in it stays unread\n";
    return Name(name);
}

bool ScratchFolder::Exists(const std::string& name) const { return std::filesystem::exists(m_state->path / name); }

// Counts what lies directly in the folder; a subfolder counts as one, whatever it holds.
int ScratchFolder::Entries() const
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_state->path))
        ++n;
    return n;
}

}  // namespace probe
