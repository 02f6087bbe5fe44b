/*
 * Works the program's dialogs and frame through the elements of the web page, and reads their
 * state back from there. WhileModal is the core: it runs an action that blocks in a modal loop,
 * and a timer ticking inside that loop finds the dialog, wraps its page handle in a Dialog and
 * runs the test's steps. Input methods pass a key or click to the page and then call Pump, so that
 * the program can handle it before they return. Texts are fetched in two calls, the length first
 * and then TakeText. OwnerWindow and the Shell methods do the same with the frame's view.
 */
#include "tests/probe/Dialog.h"

#include <cstdint>

#include <emscripten.h>

#include <gtest/gtest.h>

#include "platform/FrameWnd.h"
#include "platform/View.h"
#include "platform/web/LoopHooks.h"
#include "platform/web/Page.h"
#include "platform/web/WndPeer.h"
#include "tests/probe/Events.h"
#include "tests/probe/Modal.h"
#include "tests/probe/Shell.h"
#include "tests/probe/web/Page.h"

namespace probe {
namespace {

// clang-format off
EM_JS(int, probe_dialog_open, (int d), { return !!Module.probe.dialog(d); });
// 0: caption, 1: owner"s caption, 2: a control"s text, 3: an edit box"s selected text, 4: the
// dialog font"s family; for TakeText.
EM_JS(int, probe_dialog_text, (int d, int which, int id), {
    const p = Module.probe, c = p.control(d, id);
    let text = "";
    if (which === 0) text = p.dialog(d).querySelector(".caption-text").textContent;
    else if (which === 1) text = p.ownerCaption(d);
    else if (which === 2 && c) text = p.describe(c).text;
    else if (which === 3 && c && c.tagName === "INPUT") text = c.value.slice(c.selectionStart, c.selectionEnd);
    else if (which === 4) text = p.font(d).family;
    Module.probeText = text;
    return lengthBytesUTF8(text);
});
EM_JS(int, probe_dialog_focus, (int d), { return Module.probe.focus(d); });
EM_JS(int, probe_dialog_checked, (int d, int id), {
    const c = Module.probe.control(d, id);
    return !!(c && c.querySelector("input") && c.querySelector("input").checked);
});
// The first push button marked as default, or 0 if there is none. The unary plus turns the id, a
// string in the element's data, into a number.
EM_JS(int, probe_dialog_default, (int d), {
    const c = Module.probe.controls(d).find((c) => c.classList.contains("push-button") && c.classList.contains("default"));
    return c ? +c.dataset.id : 0;
});
// Awaits the click, so C++ is suspended until the page has taken it. An id without a control does
// nothing here and reports nothing.
EM_ASYNC_JS(void, probe_click_control, (int d, int id), {
    const c = Module.probe.control(d, id);
    if (c) await Module.probe.clickElement(c);
});
EM_ASYNC_JS(void, probe_click_close_box, (int d), {
    await Module.probe.clickElement(Module.probe.dialog(d).querySelector(".caption-button.close"));
});
EM_ASYNC_JS(void, probe_key, (unsigned vk, int modifiers), { await Module.probe.key(vk, modifiers); });
EM_ASYNC_JS(void, probe_insert_text, (const char* text), { await Module.probe.insertText(UTF8ToString(text)); });
EM_ASYNC_JS(void, probe_paste, (const char* text), { await Module.probe.paste(UTF8ToString(text)); });
EM_JS(void, probe_set_value, (int d, int id, const char* text), {
    const c = Module.probe.control(d, id);
    if (c && c.tagName === "INPUT") c.value = UTF8ToString(text);
});
EM_JS(int, probe_control_count, (int d), { return Module.probe.controls(d).length; });
// Of the control at a place: id, kind, left, top, right, bottom, tab stop, visible, centred.
EM_JS(void, probe_control, (int d, int at, int* out), {
    const c = Module.probe.describe(Module.probe.controls(d)[at]);
    const values = [c.id, c.kind, c.left, c.top, c.right, c.bottom, c.tabStop, c.visible, c.centred];
    values.forEach((v, i) => { HEAP32[(out >> 2) + i] = +v; });
    Module.probeText = c.text;
    HEAP32[(out >> 2) + 9] = lengthBytesUTF8(c.text);
});
EM_JS(void, probe_client_size, (int d, int* out), {
    const c = Module.probe.client(d);
    HEAP32[out >> 2] = c.offsetWidth;
    HEAP32[(out >> 2) + 1] = c.offsetHeight;
});
EM_JS(int, probe_dialog_resizable, (int d), { return getComputedStyle(Module.probe.dialog(d)).resize !== "none"; });
EM_JS(int, probe_font_px, (int d), { return Math.round(Module.probe.font(d).px); });
EM_JS(void, probe_dialog_measure, (int d, const char* text, int* out), {
    const [w, h] = Module.probe.measure(Module.probe.font(d).css, UTF8ToString(text));
    HEAP32[out >> 2] = w;
    HEAP32[(out >> 2) + 1] = h;
});
// Position and size within the browser's viewport, rounded because the layout may place elements
// at fractions of a pixel.
EM_JS(void, probe_client_rect, (int d, int* out), {
    const r = Module.probe.client(d).getBoundingClientRect();
    [r.left, r.top, r.width, r.height].forEach((v, i) => { HEAP32[(out >> 2) + i] = Math.round(v); });
});
// HEAPU32 is evaluated after the await has finished, so it is the current view of the memory even
// if that grew while the shot was taken.
EM_ASYNC_JS(void, probe_shot, (int x, int y, int w, int h, unsigned* out), {
    Module.probe.copyPixels(await Module.probe.shot(x, y, w, h), HEAPU32, out >> 2);
});
EM_JS(int, probe_focus_in, (int d), {
    const e = Module.probe.dialog(d);
    return !!(e && e.contains(document.activeElement));
});
// clang-format on

int Serial(void* window) { return int(reinterpret_cast<std::intptr_t>(window)); }

// The dialog of the program's whose modal loop is the innermost running, when the page shows it
// with the focus in it; 0 otherwise.
int ActiveProgramDialog()
{
    // Being shown is not enough: keys go to the element with the focus, so steps begun before the
    // dialog has it would type elsewhere.
    const WndPeer* peer = PeerOf(InnermostModal());
    return peer && probe_dialog_open(peer->handle) && probe_focus_in(peer->handle) ? peer->handle : 0;
}

// Runs tick from every loop of the program's every 10 ms while it lives.
class Ticker {
public:
    explicit Ticker(std::function<void()> tick) : m_id(SetLoopTimer(10, std::move(tick))) {}
    ~Ticker() { Stop(); }
    // A copy would hold the same timer id and stop the timer of the original when destroyed.
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;
    // May be called more than once, as in WhileModal, where the destructor follows an explicit
    // stop. An id of 0 marks that no timer is left.
    void Stop()
    {
        if (m_id)
            KillLoopTimer(m_id);
        m_id = 0;
    }

private:
    int m_id;
};

}  // namespace

// m_window carries the page's number for the dialog, not an address. WhileModal packs it into the
// pointer and Serial unpacks it.
bool Dialog::IsOpen() const { return probe_dialog_open(Serial(m_window)); }
CString Dialog::Caption() const { return CString(TakeText(probe_dialog_text(Serial(m_window), 0, 0))); }
CString Dialog::OwnerCaption() const { return CString(TakeText(probe_dialog_text(Serial(m_window), 1, 0))); }
int Dialog::Focus() const { return probe_dialog_focus(Serial(m_window)); }

bool Dialog::FocusComesTo(int id, int timeoutMs)
{
    return WaitFor([&] { return Focus() == id; }, timeoutMs);
}

// An id without a control gives an empty text rather than a failure, so a test cannot tell the two
// apart by this alone.
CString Dialog::ItemText(int id) const { return CString(TakeText(probe_dialog_text(Serial(m_window), 2, id))); }
// Works for edit boxes; other kinds of control give an empty text.
CString Dialog::SelectedText(int id) const { return CString(TakeText(probe_dialog_text(Serial(m_window), 3, id))); }
bool Dialog::IsChecked(int id) const { return probe_dialog_checked(Serial(m_window), id); }
int Dialog::DefaultButton() const { return probe_dialog_default(Serial(m_window)); }

bool Dialog::Binds(const CWnd& member, int id) const
{
    // Holds if the member is attached to a control, that control belongs to this very dialog, and
    // its id matches. An unattached member has no peer and gives false.
    const WndPeer* peer = PeerOf(&member);
    return peer && peer->kind == WndPeer::Kind::DialogControl && peer->handle == Serial(m_window) &&
           peer->controlId == id;
}

void Dialog::TypeInto(int id, const CString& text)
{
    // The click brings the focus, Home and Shift+End select the whole line and Delete empties it,
    // so the text replaces the old content instead of being added to it.
    Click(id);
    PressKey(Key::Home);
    PressKey(Key::End, Modifier::Shift);
    PressKey(Key::Delete);
    // As an input method commits it, Japanese or not.
    probe_insert_text(text.c_str());
    Pump();
}

void Dialog::Paste(int id, const CString& text)
{
    Click(id);
    PressKey(Key::Home);
    PressKey(Key::End, Modifier::Shift);
    // Goes over the selection made above, so the paste itself has to replace the old text; nothing
    // is deleted beforehand as in TypeInto.
    probe_paste(text.c_str());
    Pump();
}

void Dialog::Click(int id)
{
    probe_click_control(Serial(m_window), id);
    Pump();
}

void Dialog::PressKey(UINT vk, Modifier modifiers)
{
    probe_key(vk, unsigned(modifiers));
    Pump();
}

void Dialog::CloseBox()
{
    probe_click_close_box(Serial(m_window));
    Pump();
}

// Assigns the value by script, for which the browser sends no input event, and does not pump.
// TypeInto is the way to enter text as a user would.
void Dialog::SetItemText(int id, const CString& text) { probe_set_value(Serial(m_window), id, text.c_str()); }

std::vector<ControlInfo> Dialog::Controls() const
{
    std::vector<ControlInfo> controls;
    for (int i = 0, n = probe_control_count(Serial(m_window)); i < n; ++i) {
        // Nine values in the order probe_control lists them, then the length of the control's text
        // in bytes.
        int v[10] = {};
        probe_control(Serial(m_window), i, v);
        // The page numbers the kinds from 1 and ControlKind from 0. The text must be taken in the
        // same round, because the next probe_control overwrites it.
        controls.push_back({v[0], ControlKind(v[1] - 1), CRect(v[2], v[3], v[4], v[5]), CString(TakeText(v[9])),
                            v[6] != 0, v[7] != 0, v[8] != 0});
    }
    return controls;
}

CSize Dialog::ClientSize() const
{
    int size[2] = {};
    probe_client_size(Serial(m_window), size);
    return CSize(size[0], size[1]);
}

bool Dialog::FixedSize() const { return !probe_dialog_resizable(Serial(m_window)); }

// The system's definition: the mean advance of the 52 letters and the character cell's height.
CSize Dialog::BaseUnits() const
{
    // Rounds the mean to the nearest whole pixel in integer arithmetic. Letters 338 wide in all
    // average 6.5: 338 / 26 = 13, plus 1 is 14, halved gives 7.
    const TextBox letters = Measure("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return CSize((letters.width / 26 + 1) / 2, letters.height);
}

CString Dialog::FontFamily() const { return CString(TakeText(probe_dialog_text(Serial(m_window), 4, 0))); }
int Dialog::FontPixelHeight() const { return probe_font_px(Serial(m_window)); }

TextBox Dialog::Measure(const CString& text) const
{
    int box[2] = {};
    probe_dialog_measure(Serial(m_window), text.c_str(), box);
    return {box[0], box[1]};
}

Picture Dialog::Shot() const
{
    // The rectangle is read first, because its size decides how large the buffer for the pixels
    // has to be.
    int r[4] = {};
    probe_client_rect(Serial(m_window), r);
    Picture p{r[2], r[3], std::vector<Pixel>(std::size_t(r[2]) * std::size_t(r[3]))};
    probe_shot(r[0], r[1], r[2], r[3], p.pixels.data());
    return p;
}

void WhileModal(const std::function<void()>& action, const std::function<void(Dialog&)>& steps)
{
    bool ran = false;
    const double start = emscripten_get_now();
    const MessageBoxWatcher fallback;  // no message box stays open
    // Created before the action, since the action does not return while its dialog is open. The
    // lambda refers to locals of this function, which is sound because the poller is stopped
    // before they go.
    Ticker poller([&] {
        if (ran)
            return;
        const int serial = ActiveProgramDialog();
        if (!serial) {
            // After ten seconds without a focused dialog, whichever modal window is innermost is
            // cancelled so that the action can return. As ran stays false, the test then fails
            // below instead of hanging.
            if (emscripten_get_now() - start > 10000)
                if (const WndPeer* peer = PeerOf(InnermostModal()))
                    page::Post(page::EventKind::DialogCommand, peer->handle, IDCANCEL);
            return;
        }
        // Set before the steps run: they pump the program's loop, which may tick again, and the
        // steps must not start a second time inside themselves.
        ran = true;
        Dialog dialog(reinterpret_cast<void*>(std::intptr_t(serial)));
        steps(dialog);
        // Lets the program finish closing if the last step asked for it, before the dialog is
        // checked.
        Pump();
        if (dialog.IsOpen()) {
            ADD_FAILURE() << "the dialog is still open after the test's steps";
            // Without this the modal loop would go on, and the action would not come back.
            page::Post(page::EventKind::DialogCommand, serial, IDCANCEL);
        }
    });
    // Blocks for as long as the dialog is open. An action that opens none returns with ran still
    // false, which the expectation below reports.
    action();
    poller.Stop();
    EXPECT_TRUE(ran) << "the dialog never came up with the focus";
}

bool AnyDialogShown() { return InnermostModal() != nullptr || probe_dialog_open(1); }

bool Attached(const CWnd& wnd) { return PeerOf(&wnd) != nullptr; }

// The page's pixels are CSS pixels: 96 to the inch.
int ScreenDpi() { return 96; }

}  // namespace probe

namespace probe {
namespace {

// clang-format off
// Counts what reaches a frame's view, as a window procedure sees its messages.
EM_JS(void, probe_count_input, (int canvas), {
    const view = document.querySelectorAll(".frame canvas.view")[0];
    view.probeKeys = view.probeClicks = 0;
    view.addEventListener("keydown", () => view.probeKeys++);
    view.addEventListener("mousedown", () => view.probeClicks++);
});
EM_JS(int, probe_view_count, (int clicks), {
    const view = document.querySelector(".frame canvas.view");
    return view ? (clicks ? view.probeClicks : view.probeKeys) : 0;
});
// Whether the view takes the focus: not while a modal window makes the frame inert.
EM_JS(int, probe_focus_view, (), {
    const view = document.querySelector(".frame canvas.view");
    if (!view) return 0;
    view.focus();
    return document.activeElement === view;
});
// The point is relative to the view's top left corner and is moved to viewport coordinates for the
// click.
EM_ASYNC_JS(void, probe_click_view, (int x, int y), {
    const r = document.querySelector(".frame canvas.view").getBoundingClientRect();
    await Module.probe.click(r.left + x, r.top + y);
});
EM_JS(void, probe_ask_frame, (), {
    Module.probeFrames = 0;
    requestAnimationFrame(() => Module.probeFrames++);
});
EM_JS(int, probe_frames, (), { return Module.probeFrames; });
// The frame's caption bar as it reads, for TakeText.
EM_JS(int, probe_frame_caption, (), {
    const caption = document.querySelector(".frame .caption-text");
    Module.probeText = caption ? caption.textContent : "";
    return lengthBytesUTF8(Module.probeText);
});
// A menu item by its label, chosen with the mouse from its menu; false for none.
EM_ASYNC_JS(int, probe_choose_menu_item, (const char* label), {
    const shown = UTF8ToString(label).replace(/&(&?)/g, "$1");
    const item = [...document.querySelectorAll(".menu-item")].find((i) => i.textContent === shown);
    if (!item) return 0;
    await Module.probe.clickElement(item.parentNode.previousElementSibling);
    await Module.probe.clickElement(item);
    return 1;
});
// Counts the commands with an id that the program's loop takes out of the page's queue.
EM_JS(void, probe_watch_commands, (unsigned command), {
    const t = Module.tovik;
    if (!t.probeNext) {
        // The page's own next is kept and wrapped just once; wrapping it again on each watch would
        // count a command several times. Later calls merely change the id and reset the count, and
        // the wrapper reads the id afresh for each event. Events pass through unchanged.
        t.probeNext = t.next;
        t.next = async () => {
            const e = await t.probeNext();
            if (e.kind === t.EventKind.Command && e.a === t.probeCommand) t.probeCommands++;
            return e;
        };
    }
    t.probeCommand = command;
    t.probeCommands = 0;
});
EM_JS(int, probe_commands, (), { return Module.tovik.probeCommands; });
// clang-format on

constexpr std::uint32_t OwnerStyle = 0x00C00000 | 0x00080000;  // WS_CAPTION | WS_SYSMENU

// A key as the browser delivers it: to the element with the focus, so to the view only when it
// can take the focus.
void PressKeyInView(UINT vk, Modifier modifiers)
{
    if (probe_focus_view())
        probe_key(vk, unsigned(modifiers));
    Pump();
}

}  // namespace

struct OwnerWindow::State {
    CWnd wnd;
};

// The page's frame, as the backend makes it, with a view that counts its input.
OwnerWindow::OwnerWindow() : m_state(std::make_unique<State>())
{
    const int canvas = page::CreateFrame("owner", 50, 50, 500, 350, OwnerStyle, nullptr);
    page::ShowFrame(494, 306);
    // Gives the plain CWnd a peer with the frame's handle, so that it can stand as the owner of
    // the dialogs a test opens.
    AttachPeer(m_state->wnd, MakeWndPeer(WndPeer::Kind::Frame, canvas));
    probe_count_input(canvas);
    Pump();
}

// Takes the peer away while the CWnd still exists; m_state frees the CWnd itself afterwards.
OwnerWindow::~OwnerWindow() { AttachPeer(m_state->wnd, nullptr); }

CWnd& OwnerWindow::Wnd() { return m_state->wnd; }
CString OwnerWindow::Caption() const { return CString(TakeText(probe_frame_caption())); }
void OwnerWindow::PressKey(UINT vk) { PressKeyInView(vk, Modifier::None); }

void OwnerWindow::Click(CPoint at)
{
    probe_click_view(at.x, at.y);
    Pump();
}

bool OwnerWindow::Repaints(int timeoutMs)
{
    // The browser runs such a callback when it is about to draw. If the program keeps the page
    // busy, the count stays 0 and the wait times out with false.
    probe_ask_frame();
    return WaitFor([] { return probe_frames() > 0; }, timeoutMs);
}

int OwnerWindow::Keys() const { return probe_view_count(0); }
int OwnerWindow::Clicks() const { return probe_view_count(1); }

void Shell::OfferKey(UINT vk, Modifier modifiers) { PressKeyInView(vk, modifiers); }

void Shell::OfferClick(CPoint inView)
{
    probe_click_view(inView.x, inView.y);
    Pump();
}

bool Shell::ChooseMenuItem(const std::string& label)
{
    // The label may carry mnemonic marks: "&Open" is compared as "Open" and "A&&B" as "A&B". The
    // page clicks the menu's title first and then the item, as a user does; without a matching
    // item it clicks nothing and gives false.
    const bool found = probe_choose_menu_item(label.c_str());
    Pump();
    return found;
}

bool Shell::TakesAccelerator(UINT vk, UINT command)
{
    // Comes before the key because it sets the count back to 0. OfferKey pumps, so the loop can
    // take the command out of the queue before the count is read.
    probe_watch_commands(command);
    OfferKey(vk);
    // Exactly one command counts as taken: 0 means the key was passed over, and 2 that it was
    // handled twice. A command that left a modal window open gives false as well.
    return probe_commands() == 1 && !InnermostModal();
}

}  // namespace probe
