/*
 * Drives the program's frame and view from a test on their own thread, and reads back what they
 * did. Start fills in the window handles and subclasses both windows, so it must succeed before
 * the members that use those handles. From then on the window procedure writes each event it
 * watches into the one Recording that the accessors read. Input takes two ways: posted messages,
 * handled here until the awaited one has passed, and real input, awaited through the counts of a
 * thread hook. Members ending in Later only post, leaving the work to whichever loop runs next.
 */
#include "tests/probe/Shell.h"

#include <filesystem>
#include <fstream>

#include <windows.h>

#include "app/TovikApp.h"
#include "platform/win32/MessageLoop.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WndPeer.h"
#include "tests/probe/Canvas.h"
#include "tests/probe/Events.h"
#include "tests/probe/Start.h"
#include "tests/win32/support/DibSection.h"

namespace probe {
namespace {

CRect ToCRect(const RECT& r) { return CRect(r.left, r.top, r.right, r.bottom); }

// WM_CHAR is left out because it is made from a key press: typing a letter gives a press, a
// release and a character, and just the first two answer to strokes sent.
bool IsKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST && message != WM_CHAR; }

bool IsButtonMessage(UINT message)
{
    // The second press of a double click can come as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN,
    // so it counts as a press too.
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_LBUTTONDBLCLK;
}

// Counts the key and button messages this thread takes from its queue, in any loop (a menu's and
// a dialog's included), so that a test knows when real input has all come through.
struct InputCount {
    int keys = 0;
    int buttons = 0;
    // Set by the first Shell and shared by later ones; a second hook would count each message
    // twice.
    HHOOK hook = nullptr;
};
InputCount inputCount;

LRESULT CALLBACK CountRetrieved(int code, WPARAM wParam, LPARAM lParam)
{
    // The hook also runs when a loop merely looks at a message. HandleUntil looks with PM_NOREMOVE
    // and then takes with PM_REMOVE, so without this test its messages would count twice.
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (IsKeyMessage(msg->message))
            ++inputCount.keys;
        else if (IsButtonMessage(msg->message))
            ++inputCount.buttons;
    }
    return CallNextHookEx(inputCount.hook, code, wParam, lParam);
}

// Ends whatever menu is open from a timer while it lives, which the menu's own loop runs.
class MenuEnder {
public:
    explicit MenuEnder(UINT afterMs)
    {
        // With no window given, SetTimer picks the id itself, and KillTimer needs that id. The
        // timer repeats, so a menu opened after the first tick is ended by a later one.
        m_timer = SetTimer(nullptr, 0, afterMs, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
    }
    ~MenuEnder() { KillTimer(nullptr, m_timer); }
    // A copy would kill the same timer a second time.
    MenuEnder(const MenuEnder&) = delete;
    MenuEnder& operator=(const MenuEnder&) = delete;

private:
    UINT_PTR m_timer;
};

// Handles what is queued until `last` says the message just handled was the one waited for, or
// nothing is left; a WM_QUIT is left for the loop that wants it.
void HandleUntil(const std::function<bool(const MSG&)>& last)
{
    MSG msg;
    // Looks before taking, since removing a WM_QUIT would use it up and the outer loop would never
    // end.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT)
            return;
        PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
        DispatchLoopMessage(msg);
        // Asked after the dispatch, so when this returns the awaited message has been fully
        // handled, along with everything queued ahead of it.
        if (last(msg))
            return;
    }
}

// Handles the character messages at the head of the queue, which the loop made of a key.
void HandleCharacters()
{
    MSG msg;
    // Stops at the first message of another kind and leaves it queued, so nothing beyond the key's
    // own characters is handled.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) &&
           (msg.message == WM_CHAR || msg.message == WM_SYSCHAR || msg.message == WM_DEADCHAR ||
            msg.message == WM_SYSDEADCHAR)) {
        PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
        DispatchLoopMessage(msg);
    }
}

// Builds the lParam of a key message: repeat count 1 in the low word, scan code from bit 16, Alt
// held in bit 29, key already down in bit 30, release in bit 31. Alt+F4 pressed, with scan code
// 0x3E, gives 0x203E0001. A release sets bit 30 as well, because the key was down before it.
LPARAM KeyLParam(UINT vk, bool alt, bool up, bool repeated)
{
    LPARAM lParam = 1 | LPARAM(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
    if (alt)
        lParam |= LPARAM(1) << 29;
    if (up || repeated)
        lParam |= LPARAM(1) << 30;
    if (up)
        lParam |= LPARAM(1) << 31;
    return lParam;
}

std::string MenuText(HMENU menu, UINT position)
{
    // Holds 127 characters and the terminator; a longer label is cut. Zeroed, so an item without
    // text reads as empty.
    wchar_t text[128] = {};
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return Narrow(text);
}

}  // namespace

// Records what reaches the frame's and the view's window procedures, then hands it on.
struct Recording {
    int paints = 0;
    // Ids of commands that came from accelerators; those from menus are not kept.
    std::vector<UINT> commands;
    std::vector<KeyDown> keyDowns;
    // Positions in the menu bar, in the order the menus opened.
    std::vector<int> menusOpened;
    int menuModes = 0;
    // Tells the frame from the view in the procedure both share, so it must be set before either
    // window is subclassed.
    HWND frame = nullptr;
};

namespace {

// Puts Proc in front of a window's own procedure. The window keeps a pointer to this object as a
// property, so the object must neither move nor die while the window is subclassed.
class Subclass {
public:
    void Attach(HWND hwnd, Recording* recording)
    {
        m_recording = recording;
        // Comes before the procedure is swapped, because Proc reads this property on every message
        // and uses it without a null test.
        SetPropW(hwnd, L"TovikProbeRecorder", this);
        m_original = WNDPROC(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, LONG_PTR(&Proc)));
    }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = static_cast<Subclass*>(GetPropW(hwnd, L"TovikProbeRecorder"));
        WNDPROC original = self->m_original;
        Recording& r = *self->m_recording;
        const bool isFrame = hwnd == r.frame;
        switch (message) {
        // The last message a window gets: the property and the procedure are undone here, and the
        // message still reaches the original procedure below.
        case WM_NCDESTROY:
            RemovePropW(hwnd, L"TovikProbeRecorder");
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, LONG_PTR(original));
            break;
        case WM_PAINT:
            if (!isFrame)
                ++r.paints;
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (!isFrame)
                r.keyDowns.push_back({UINT(wParam), message == WM_SYSKEYDOWN});
            break;
        case WM_COMMAND:
            // The high word is 1 for an accelerator and 0 for a menu item, so what Choose sends is
            // not recorded.
            if (isFrame && HIWORD(wParam) == 1)
                r.commands.push_back(LOWORD(wParam));
            break;
        case WM_INITMENUPOPUP:
            if (isFrame) {
                HMENU bar = GetMenu(hwnd);
                // wParam is the menu about to open. Only the bar's direct popups match, so a
                // nested submenu or the window menu records nothing.
                for (int i = 0; i < GetMenuItemCount(bar); ++i)
                    if (GetSubMenu(bar, i) == HMENU(wParam))
                        r.menusOpened.push_back(i);
            }
            break;
        case WM_ENTERMENULOOP:
            if (isFrame)
                ++r.menuModes;
            break;
        default:
            break;
        }
        // Recording comes first because this call may not return for a while: a command can run a
        // dialog's whole loop inside it.
        return CallWindowProcW(original, hwnd, message, wParam, lParam);
    }
    Recording* m_recording = nullptr;
    WNDPROC m_original = nullptr;
};

}  // namespace

struct Shell::State {
    CFrameWnd* frame = nullptr;
    CView* cview = nullptr;
    HWND frameHwnd = nullptr;
    // Kept apart from the object pointers, since a handle can still be asked about after its
    // window is gone, as FrameGone does.
    HWND viewHwnd = nullptr;
    // The popup ActivateAnotherWindow makes; owned here until ActivateFrame or the destructor
    // destroys it.
    HWND other = nullptr;
    // Whether the destructor still has to call Stop. Stop and Run both clear it before they begin.
    bool running = false;
    // Both subclasses point at this member, so it is cleared by assignment and stays at one
    // address.
    Recording recording;
    Subclass frameSubclass;
    Subclass viewSubclass;
};

Shell::Shell() : m_state(std::make_unique<State>())
{
    if (!inputCount.hook)
        inputCount.hook = SetWindowsHookExW(WH_GETMESSAGE, &CountRetrieved, nullptr, GetCurrentThreadId());
}

Shell::~Shell()
{
    if (m_state->running)
        Stop();
    if (m_state->other)
        DestroyWindow(m_state->other);
}

void PrepareShell() {}

int ShownFrames()
{
    int shown = 0;
    // Goes through the thread's top-level windows. A minimized frame still counts as visible,
    // while a window with no CFrameWnd behind it does not count. The callback cannot capture, so
    // the counter travels through the LPARAM.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM count) {
            if (IsWindowVisible(hwnd) && dynamic_cast<CFrameWnd*>(WndFromHwnd(hwnd)))
                ++*reinterpret_cast<int*>(count);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
}

::testing::AssertionResult Shell::Start()
{
    State& s = *m_state;
    if (auto started = StartProgram(s.running, s.frame, s.cview); !started)
        return started;
    s.frameHwnd = PeerHwnd(s.frame);
    s.viewHwnd = PeerHwnd(s.cview);
    if (!s.frameHwnd || !s.viewHwnd)
        return ::testing::AssertionFailure() << "the frame or the view has no window";
    // Starts from empty records and names the frame before Attach, so the first message seen is
    // already credited to the right window.
    s.recording = Recording{};
    s.recording.frame = s.frameHwnd;
    s.frameSubclass.Attach(s.frameHwnd, &s.recording);
    s.viewSubclass.Attach(s.viewHwnd, &s.recording);
    // Runs after the subclassing, so that messages still queued from the start are recorded too.
    Pump();
    if (!IsWindowVisible(s.frameHwnd))
        return ::testing::AssertionFailure() << "the frame is not shown";
    return WaitForViewFocus();
}

void Shell::Stop()
{
    m_state->running = false;
    theApp.ExitInstance();
    Pump();
}

// Runs the program's own loop to its end. If that takes longer than watchdogMs, the timer posts a
// quit message with exit code 99, so a hanging program does not hang the test.
int Shell::Run(int watchdogMs)
{
    const UINT_PTR watchdog =
        SetTimer(nullptr, 0, UINT(watchdogMs), [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(99); });
    m_state->running = false;
    const int status = theApp.Run();
    // Left alive, the timer would later post a WM_QUIT into some other loop.
    KillTimer(nullptr, watchdog);
    return status;
}

bool Shell::FrameGone() const { return !IsWindow(m_state->frameHwnd); }

CFrameWnd* Shell::Frame() const { return m_state->frame; }
CView* Shell::View() const { return m_state->cview; }

CRect Shell::FrameRect() const
{
    RECT r{};
    GetWindowRect(m_state->frameHwnd, &r);
    return ToCRect(r);
}

CRect Shell::ViewRect() const
{
    RECT r{};
    GetWindowRect(m_state->viewHwnd, &r);
    return ToCRect(r);
}

// Shrinks an outer rectangle by the frame's borders, caption and menu. Adjusting an empty
// rectangle yields the margins, negative at left and top: with margins -8, -51, 8, 8 the outer
// 100, 100, 500, 400 gives 108, 151, 492, 392.
CRect Shell::ClientWithin(CRect outer) const
{
    HWND frame = m_state->frameHwnd;
    RECT decorations{0, 0, 0, 0};
    AdjustWindowRectEx(&decorations, DWORD(GetWindowLongW(frame, GWL_STYLE)), GetMenu(frame) != nullptr,
                       DWORD(GetWindowLongW(frame, GWL_EXSTYLE)));
    return CRect(outer.left - decorations.left, outer.top - decorations.top, outer.right - decorations.right,
                 outer.bottom - decorations.bottom);
}

int Shell::MenuBarHeight() const
{
    MENUBARINFO info{};
    info.cbSize = sizeof info;
    if (!GetMenuBarInfo(m_state->frameHwnd, OBJID_MENU, 0, &info))
        return 0;
    return info.rcBar.bottom - info.rcBar.top;
}

CSize Shell::ViewCanvasSize() const
{
    // Measures what a device context of the view lets be drawn, not the size the window reports.
    HDC dc = ::GetDC(m_state->viewHwnd);
    RECT box{};
    GetClipBox(dc, &box);
    ::ReleaseDC(m_state->viewHwnd, dc);
    return CSize(box.right - box.left, box.bottom - box.top);
}

FrameStyle Shell::Style() const
{
    HWND frame = m_state->frameHwnd;
    const LONG style = GetWindowLongW(frame, GWL_STYLE);
    bool otherChildren = false;
    for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        otherChildren = otherChildren || child != m_state->viewHwnd;
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so it is compared whole; a plain
    // border would pass a test against zero.
    return {IsWindowVisible(frame) != FALSE,
            (style & WS_CAPTION) == WS_CAPTION,
            (style & WS_SYSMENU) != 0,
            (style & WS_MINIMIZEBOX) != 0,
            (style & WS_MAXIMIZEBOX) != 0,
            (style & WS_THICKFRAME) != 0,
            GetClassLongPtrW(frame, GCLP_HICON) != 0,
            otherChildren};
}

bool Shell::Minimized() const { return IsIconic(m_state->frameHwnd) != FALSE; }
bool Shell::Maximized() const { return IsZoomed(m_state->frameHwnd) != FALSE; }

std::string Shell::Caption() const { return WindowTextOf(m_state->frameHwnd).str(); }

std::vector<Menu> Shell::MenuBar() const
{
    std::vector<Menu> bar;
    HMENU menuBar = GetMenu(m_state->frameHwnd);
    for (int i = 0; i < GetMenuItemCount(menuBar); ++i) {
        Menu menu{MenuText(menuBar, UINT(i)), {}};
        HMENU popup = GetSubMenu(menuBar, i);
        // A bar item without a popup yields a menu with no items.
        for (int j = 0; popup && j < GetMenuItemCount(popup); ++j) {
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE;
            GetMenuItemInfoW(popup, UINT(j), TRUE, &info);
            const bool separator = (info.fType & MFT_SEPARATOR) != 0;
            const std::string text = separator ? std::string() : MenuText(popup, UINT(j));
            // A separator has neither text nor id. A tab in the label is what sets off the
            // shortcut shown at its right.
            menu.items.push_back({text, separator ? 0u : info.wID, (info.fState & MFS_DISABLED) == 0,
                                  text.find('\t') != std::string::npos});
        }
        bar.push_back(menu);
    }
    return bar;
}

// Presses and releases a key by posted messages. These do not change the thread's key state, so
// the modifiers are set there by hand for the time of the handling and the old state is put back
// afterwards.
void Shell::PressKey(UINT vk, Modifier modifiers)
{
    BYTE saved[256];
    GetKeyboardState(saved);
    BYTE keys[256];
    std::copy(std::begin(saved), std::end(saved), keys);
    const auto hold = [&](Modifier modifier, UINT key, UINT left) {
        // The high bit means down. Modifiers not asked for are cleared, so that one held earlier
        // does not change the key's meaning.
        keys[key] = keys[left] = Holds(modifiers, modifier) ? 0x80 : 0;
    };
    hold(Modifier::Shift, VK_SHIFT, VK_LSHIFT);
    hold(Modifier::Ctrl, VK_CONTROL, VK_LCONTROL);
    hold(Modifier::Alt, VK_MENU, VK_LMENU);
    SetKeyboardState(keys);
    const bool alt = Holds(modifiers, Modifier::Alt);
    const bool system = alt || vk == VK_F10;
    // Fetched once, since handling the press can move the focus while the release must go to the
    // same window.
    HWND target = GetFocus();
    const UINT up = system ? WM_SYSKEYUP : WM_KEYUP;
    PostMessageW(target, system ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, KeyLParam(vk, alt, false, false));
    PostMessageW(target, up, vk, KeyLParam(vk, alt, true, false));
    {
        const MenuEnder ender(150);  // a menu the key opens runs its loop inside
        // Both messages are queued before either is handled, so characters made from the press can
        // lie behind the release, where HandleCharacters picks them up.
        HandleUntil([&](const MSG& msg) { return msg.message == up && msg.wParam == vk && msg.hwnd == target; });
        HandleCharacters();  // the key's characters: a system key's open its menu
    }
    SetKeyboardState(saved);
}

void Shell::RepeatKey(UINT vk)
{
    HWND target = GetFocus();
    // Bit 30 marks the key as already down, which makes this a repeat. No release follows.
    PostMessageW(target, WM_KEYDOWN, vk, KeyLParam(vk, false, false, true));
    HandleUntil([&](const MSG& msg) { return msg.message == WM_KEYDOWN && msg.wParam == vk && msg.hwnd == target; });
}

// Sends strokes as real keyboard input, which goes to whatever window has the focus. Presses and
// releases are separate strokes, so one full key takes two, and the wait expects as many key
// messages as strokes.
void Shell::Type(const std::vector<Stroke>& strokes)
{
    const MenuEnder ender(500);  // were a menu opened, its own loop would take the keys until then
    // Reset before sending, or messages of earlier input would satisfy the wait too soon.
    inputCount.keys = 0;
    for (const Stroke& stroke : strokes) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = WORD(stroke.vk);
        input.ki.dwFlags = stroke.up ? KEYEVENTF_KEYUP : 0;
        SendInput(1, &input, sizeof input);
    }
    EXPECT_TRUE(WaitFor([&] { return inputCount.keys >= int(strokes.size()); }))
        << inputCount.keys << " of " << strokes.size() << " key messages came";
    Pump();
}

void Shell::PostKeyDown(UINT vk)
{
    PostMessageW(m_state->viewHwnd, WM_KEYDOWN, vk, KeyLParam(vk, false, false, false));
}

// Posts a press and release at a point in the view's client coordinates and handles them. The
// cursor does not move.
void Shell::Click(CPoint at, Button button)
{
    const UINT down = button == Button::Left    ? WM_LBUTTONDOWN
                      : button == Button::Right ? WM_RBUTTONDOWN
                                                : WM_MBUTTONDOWN;
    const UINT up = down + 1;  // the button's release follows its press in the message numbers
    // The press reports its own button as held; the release reports none.
    const WPARAM held = button == Button::Left ? MK_LBUTTON : button == Button::Right ? MK_RBUTTON : MK_MBUTTON;
    HWND view = m_state->viewHwnd;
    PostMessageW(view, down, held, MAKELPARAM(at.x, at.y));
    PostMessageW(view, up, 0, MAKELPARAM(at.x, at.y));
    HandleUntil([&](const MSG& msg) { return msg.message == up && msg.hwnd == view; });
}

void Shell::Clicks(CPoint at, int count)
{
    POINT screen{at.x, at.y};
    ClientToScreen(m_state->viewHwnd, &screen);
    // Every press and release carries the point itself: a cursor put there first could be moved
    // back meanwhile by the pointer's motion from an earlier move, which the X server reports late.
    const LONG dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    // Absolute mouse input runs from 0 to 65535 across the primary screen. On a screen 1080 high,
    // y 540 becomes 540 * 65535 / 1079, rounded to 32798, and the last row 1079 becomes 65535.
    const LONG dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    std::vector<INPUT> presses(std::size_t(2 * count));
    // Even entries press and odd ones release: a count of 2 gives down, up, down, up. Sent in one
    // call, they cannot be mixed with other input.
    for (std::size_t i = 0; i < presses.size(); ++i) {
        presses[i].type = INPUT_MOUSE;
        presses[i].mi.dx = dx;
        presses[i].mi.dy = dy;
        presses[i].mi.dwFlags =
            MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | (i % 2 ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN);
    }
    inputCount.buttons = 0;
    SendInput(UINT(presses.size()), presses.data(), sizeof presses[0]);
    EXPECT_TRUE(WaitFor([&] { return inputCount.buttons >= int(presses.size()); }))
        << inputCount.buttons << " of " << presses.size() << " button messages came";
    Pump();
}

// Sent, not posted: it returns when the command has been handled, so a command that runs a dialog
// holds the caller until the dialog closes. ChooseLater returns at once.
void Shell::Choose(UINT command) { SendMessageW(m_state->frameHwnd, WM_COMMAND, MAKEWPARAM(command, 0), 0); }

void Shell::ChooseLater(UINT command) { PostMessageW(m_state->frameHwnd, WM_COMMAND, MAKEWPARAM(command, 0), 0); }

void Shell::CloseLater() { PostMessageW(m_state->frameHwnd, WM_SYSCOMMAND, SC_CLOSE, 0); }

void Shell::CloseWithKeysLater()
{
    // The press alone is enough: the default window procedure turns Alt+F4 into a close command.
    PostMessageW(GetFocus(), WM_SYSKEYDOWN, VK_F4, KeyLParam(VK_F4, true, false, false));
}

void Shell::InvalidateViewPart(CRect part)
{
    const RECT r{part.left, part.top, part.right, part.bottom};
    InvalidateRect(m_state->viewHwnd, &r, FALSE);
}

void Shell::ExposeOverView(CRect part)
{
    RECT r{part.left, part.top, part.right, part.bottom};
    // Mapping two points converts the whole rectangle from the view's coordinates to the frame's.
    MapWindowPoints(m_state->viewHwnd, m_state->frameHwnd, reinterpret_cast<POINT*>(&r), 2);
    // Goes through the frame and its children, as when a covering window moves away, whereas
    // InvalidateViewPart marks the view directly.
    RedrawWindow(m_state->frameHwnd, &r, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void Shell::Minimize()
{
    ShowWindow(m_state->frameHwnd, SW_MINIMIZE);
    EXPECT_TRUE(WaitFor([&] { return Minimized(); }));
}

void Shell::Restore() { ShowWindow(m_state->frameHwnd, SW_RESTORE); }

void Shell::TryToMaximize() { SendMessageW(m_state->frameHwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0); }

::testing::AssertionResult Shell::TakeFocusFromView()
{
    SetFocus(nullptr);
    Pump();
    // Checked after the queue has run, because handling the loss could bring the focus back.
    if (GetFocus() == m_state->viewHwnd)
        return ::testing::AssertionFailure() << "the view kept the focus";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Shell::GiveFocusToView()
{
    SetFocus(m_state->viewHwnd);
    return WaitForViewFocus();
}

::testing::AssertionResult Shell::ActivateAnotherWindow()
{
    State& s = *m_state;
    if (!s.other)
        s.other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 700, 50, 100, 100, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    SetActiveWindow(s.other);
    // Waits for both: the popup being active and the view having lost the focus.
    if (!WaitFor([&] { return GetActiveWindow() == s.other && GetFocus() != s.viewHwnd; }))
        return ::testing::AssertionFailure() << "the other window did not become active";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Shell::ActivateFrame()
{
    SetActiveWindow(m_state->frameHwnd);
    const auto result = WaitForViewFocus();
    // Destroyed once the frame has been activated, so the system need not choose a successor to an
    // active window. The result is kept first and returned whatever it was.
    DestroyWindow(m_state->other);
    m_state->other = nullptr;
    return result;
}

bool Shell::ViewHasFocus() const { return GetFocus() == m_state->viewHwnd; }

::testing::AssertionResult Shell::WaitForViewFocus(int timeoutMs)
{
    if (!WaitFor([&] { return GetActiveWindow() == m_state->frameHwnd && ViewHasFocus(); }, timeoutMs))
        return ::testing::AssertionFailure() << "the frame is not active with the focus in the view";
    return ::testing::AssertionSuccess();
}

Picture Shell::Shown() const
{
    HWND view = m_state->viewHwnd;
    RECT r{};
    ::GetClientRect(view, &r);
    DibSection copy(r.right, r.bottom);
    HDC screen = ::GetDC(view);
    BitBlt(copy.Hdc(), 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
    ::ReleaseDC(view, screen);
    // GDI may batch its calls, so the copy must be flushed before its bits are read directly.
    GdiFlush();
    Picture picture{r.right, r.bottom, {}};
    const std::size_t count = std::size_t(r.right) * std::size_t(r.bottom);
    // The top byte is no part of the colour and is masked off, so that equal colours compare
    // equal.
    for (std::size_t i = 0; i < count; ++i)
        picture.pixels.push_back(copy.Bits()[i] & 0xFFFFFF);
    return picture;
}

// Runs the drawing at the size of the view's client area, so the result can be compared with Shown
// pixel by pixel.
Picture Shell::Drawn(const std::function<void(CDC&)>& draw) const
{
    RECT r{};
    ::GetClientRect(m_state->viewHwnd, &r);
    return Painted(draw, r.right, r.bottom, White);
}

void Shell::ClearRecords()
{
    // The handle must survive the clearing; without it the frame's messages would be taken for the
    // view's.
    const HWND frame = m_state->recording.frame;
    m_state->recording = Recording{};
    m_state->recording.frame = frame;
}

int Shell::Paints() const { return m_state->recording.paints; }
std::vector<UINT> Shell::AcceleratorCommands() const { return m_state->recording.commands; }
std::vector<KeyDown> Shell::ViewKeyDowns() const { return m_state->recording.keyDowns; }
std::vector<int> Shell::MenusOpened() const { return m_state->recording.menusOpened; }
int Shell::MenuModes() const { return m_state->recording.menuModes; }

void HandlePending() { Pump(); }

struct ScratchFolder::State {
    std::filesystem::path path;
};

namespace {
// The layer's names are UTF-8; std::filesystem takes a narrow name in the system code page.
std::filesystem::path Utf8Path(const std::string& name) { return std::u8string(name.begin(), name.end()); }
}  // namespace

ScratchFolder::ScratchFolder() : m_state(std::make_unique<State>())
{
    static int made = 0;
    // The process id keeps test runs at the same time apart, and the counter keeps folders of one
    // run apart, as in tovik-probe-4312-1 and tovik-probe-4312-2.
    m_state->path = std::filesystem::temp_directory_path() /
                    ("tovik-probe-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++made));
    std::filesystem::create_directories(m_state->path);
}

ScratchFolder::~ScratchFolder() { std::filesystem::remove_all(m_state->path); }

std::string ScratchFolder::Path() const { return Narrow(m_state->path.wstring()); }

// Only joins the name to the folder; nothing is created, so it also serves for files that must not
// exist yet.
std::string ScratchFolder::Name(const std::string& name) const
{
    return Narrow((m_state->path / Utf8Path(name)).wstring());
}

std::string ScratchFolder::File(const std::string& name) const
{
    // The stream is a temporary, closed at the end of this statement, so the file is written and
    // free before its name is returned. An existing file is overwritten.
    std::ofstream(m_state->path / Utf8Path(name)) << "whatever is in it stays unread\n";
    return Name(name);
}

bool ScratchFolder::Exists(const std::string& name) const
{
    return std::filesystem::exists(m_state->path / Utf8Path(name));
}

// Counts files and folders directly inside, without going into subfolders.
int ScratchFolder::Entries() const
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_state->path))
        ++n;
    return n;
}

}  // namespace probe
