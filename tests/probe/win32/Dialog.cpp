/*
 * Drives and inspects the program's Win32 dialogs by posting window messages and reading the
 * windows back. WhileModal is the centre: its ticker runs the test's steps while the action sits
 * in the dialog's modal loop, and the Dialog methods used in those steps queue input and pump it
 * as that loop would. An owner window with counters shows what reaches a window behind a dialog,
 * and the Shell methods at the end offer keys, clicks and menu choices to the main frame. Posted
 * messages reach disabled windows too, so the owner's and the Shell's keys and clicks are sent
 * only after TakesInput agrees.
 */
#include "tests/probe/Dialog.h"

#include <algorithm>
#include <chrono>

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/FrameWnd.h"
#include "platform/View.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WndPeer.h"
#include "tests/probe/Events.h"
#include "tests/probe/Modal.h"
#include "tests/probe/Shell.h"
#include "tests/probe/win32/Windows.h"
#include "tests/win32/support/DibSection.h"

namespace probe {
namespace {

HWND Hwnd(void* window) { return static_cast<HWND>(window); }

CString Text(HWND hwnd) { return CString(Narrow(WindowText(hwnd))); }

// Handles what is waiting in the queue the way the dialog's modal loop does.
void PumpDialog(HWND dialog)
{
    MSG msg;
    // No window is named, so messages for the thread's other windows are taken out and dispatched
    // as well.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The dialog gets the first look, which is what makes Tab, Enter and Esc work. A message
        // it has handled must not be dispatched again.
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

// The dialog of ours that is shown with the focus in it, or null.
HWND ActiveProgramDialog()
{
    // A message box has no CDialog behind it and is passed over. The focus must be in a child of
    // the dialog, so one that is still coming up is not reported yet.
    for (HWND hwnd : ShownDialogWindows())
        if (dynamic_cast<CDialog*>(WndFromHwnd(hwnd)) && GetActiveWindow() == hwnd && GetFocus() &&
            IsChild(hwnd, GetFocus()))
            return hwnd;
    return nullptr;
}

// Holds Shift and Ctrl as asked in the thread's keyboard state while it lives.
class HeldModifiers {
public:
    explicit HeldModifiers(Modifier modifiers)
    {
        // Posted key messages do not change the keyboard state, so code that asks whether Shift or
        // Ctrl is down would not see them without this.
        GetKeyboardState(m_saved);
        BYTE keys[256];
        std::copy(std::begin(m_saved), std::end(m_saved), keys);
        // The high bit of a key's byte says that it is down.
        const BYTE down = 0x80, up = 0;
        // Modifiers not asked for are set to up, so a key held on the real keyboard does not get
        // into the test.
        keys[VK_SHIFT] = keys[VK_LSHIFT] = Holds(modifiers, Modifier::Shift) ? down : up;
        keys[VK_CONTROL] = keys[VK_LCONTROL] = Holds(modifiers, Modifier::Ctrl) ? down : up;
        SetKeyboardState(keys);
    }
    // Puts the whole state back, so the object has to live until the posted keys have been pumped.
    ~HeldModifiers() { SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

// A key pressed and released, queued for the window as the system queues keyboard input.
void PostKey(HWND target, UINT vk, Modifier modifiers)
{
    // The scan code goes into bits 16 to 23 and the extended flag into bit 24, which tells the
    // keypad's Enter from the main one. The 1 added below is the repeat count. Enter has scan code
    // 0x1C, so its press carries 0x001C0001, or 0x011C0001 from the keypad.
    const LPARAM scan =
        LPARAM(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16 | (Holds(modifiers, Modifier::Keypad) ? 1 << 24 : 0);
    PostMessageW(target, WM_KEYDOWN, vk, scan | 1);
    // Bits 30 and 31 say that the key was down before and is now going up; Enter's release carries
    // 0xC01C0001.
    PostMessageW(target, WM_KEYUP, vk, scan | 1 | (LPARAM(3) << 30));
}

void PostClick(HWND target, POINT at)
{
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// The system delivers no keys or clicks to a disabled window or to the children of one, which
// is how a modal dialog blocks its owner.
bool TakesInput(HWND hwnd)
{
    // Climbs only while the window is a child. For a top-level window GetParent can return the
    // owner, and a modal dialog, whose owner is disabled, would then wrongly seem to take no
    // input.
    for (HWND w = hwnd; w; w = (GetWindowLongW(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : nullptr)
        if (!IsWindowEnabled(w))
            return false;
    return true;
}

HFONT FontOf(HWND hwnd) { return reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)); }

CRect InClient(HWND dialog, HWND control)
{
    RECT r;
    GetWindowRect(control, &r);
    // Maps from the screen to the dialog's client area, taking the rectangle as its two corner
    // points.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return CRect(r.left, r.top, r.right, r.bottom);
}

ControlKind KindOf(HWND control)
{
    const std::wstring name = ClassOf(control);
    // The low bits of the style hold one type number, not separate flags, so they are masked and
    // compared as a whole below.
    const DWORD style = GetWindowLongW(control, GWL_STYLE);
    if (name == L"Edit")
        return ControlKind::Edit;
    if (name == L"Static")
        return (style & SS_TYPEMASK) == SS_ICON ? ControlKind::Icon : ControlKind::Text;
    if (name == L"Button")
        switch (style & BS_TYPEMASK) {
        case BS_GROUPBOX:
            return ControlKind::GroupBox;
        case BS_AUTORADIOBUTTON:
        case BS_RADIOBUTTON:
            return ControlKind::Radio;
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            return ControlKind::PushButton;
        }
    // Button types not listed above, such as check boxes, end up here too.
    return ControlKind::Other;
}

}  // namespace

bool Dialog::IsOpen() const { return IsWindow(Hwnd(m_window)) && IsWindowVisible(Hwnd(m_window)); }

CString Dialog::Caption() const { return Text(Hwnd(m_window)); }

CString Dialog::OwnerCaption() const
{
    HWND owner = GetWindow(Hwnd(m_window), GW_OWNER);
    return owner ? Text(owner) : CString();
}

int Dialog::Focus() const
{
    HWND focus = GetFocus();
    // Ids have 16 bits, and the cast through short brings back negative ones: 65535 becomes -1.
    // The result is 0 when the focus is outside the dialog.
    return focus && IsChild(Hwnd(m_window), focus) ? int(short(GetDlgCtrlID(focus))) : 0;
}

bool Dialog::FocusComesTo(int id, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Focus() != id && std::chrono::steady_clock::now() < end) {
        // Sleeps until a message comes, but for 20 ms at most, so that the time limit is looked at
        // even in a quiet queue.
        MsgWaitForMultipleObjectsEx(0, nullptr, 20, QS_ALLINPUT, 0);
        PumpDialog(Hwnd(m_window));
    }
    return Focus() == id;
}

CString Dialog::ItemText(int id) const { return Text(GetDlgItem(Hwnd(m_window), id)); }

CString Dialog::SelectedText(int id) const
{
    DWORD start = 0, end = 0;
    SendDlgItemMessageW(Hwnd(m_window), id, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                        reinterpret_cast<LPARAM>(&end));
    const std::wstring text = WindowText(GetDlgItem(Hwnd(m_window), id));
    // The end lies one past the last selected character: in "abcdef" a selection from 1 to 3 is
    // "bc". Equal ends give an empty text.
    return CString(Narrow(text.substr(start, end - start)));
}

bool Dialog::IsChecked(int id) const { return IsDlgButtonChecked(Hwnd(m_window), id) == BST_CHECKED; }

int Dialog::DefaultButton() const
{
    const LRESULT found = SendMessageW(Hwnd(m_window), DM_GETDEFID, 0, 0);
    // The high word says whether there is a default button at all, the low word which one.
    return HIWORD(found) == DC_HASDEFID ? int(short(LOWORD(found))) : 0;
}

bool Dialog::Binds(const CWnd& member, int id) const
{
    HWND control = GetDlgItem(Hwnd(m_window), id);
    // The control is checked first: with an unknown id and a member without a window, both handles
    // would be null and compare equal.
    return control && PeerHwnd(&member) == control;
}

void Dialog::TypeInto(int id, const CString& text)
{
    HWND edit = GetDlgItem(Hwnd(m_window), id);
    // The click brings the focus to the edit; Home, Shift+End and Delete then empty it, so the new
    // text replaces the old.
    Click(id);
    PressKey(Key::Home);
    PressKey(Key::End, Modifier::Shift);
    PressKey(Key::Delete);
    // The characters are posted directly, so the result does not depend on the keyboard layout.
    for (wchar_t c : Widen(text.str()))
        PostMessageW(edit, WM_CHAR, c, 1);
    PumpDialog(Hwnd(m_window));
}

void Dialog::Paste(int id, const CString& text)
{
    const std::wstring wide = Widen(text.str());
    HWND edit = GetDlgItem(Hwnd(m_window), id);
    ASSERT_TRUE(OpenClipboard(edit));
    // Frees the old contents and makes the edit control the clipboard's owner, which has to happen
    // before new data is set.
    EmptyClipboard();
    // The format needs a terminating null, so "abc" takes 4 characters of 2 bytes, 8 in all.
    const SIZE_T bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::copy_n(wide.c_str(), wide.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    // Once this succeeds the memory belongs to the system, which is why it is not freed here.
    EXPECT_NE(SetClipboardData(CF_UNICODETEXT, memory), nullptr);
    // Must come before Ctrl+V, since the edit control opens the clipboard itself to paste.
    CloseClipboard();
    Click(id);
    PressKey(Key::Home);
    PressKey(Key::End, Modifier::Shift);
    PressKey('V', Modifier::Ctrl);
}

void Dialog::Click(int id)
{
    HWND control = GetDlgItem(Hwnd(m_window), id);
    RECT r;
    GetClientRect(control, &r);
    // The middle of the control in its own client coordinates, as mouse messages carry them.
    PostClick(control, {(r.right - r.left) / 2, (r.bottom - r.top) / 2});
    PumpDialog(Hwnd(m_window));
}

void Dialog::PressKey(UINT vk, Modifier modifiers)
{
    // Lives until the method returns, so the modifiers are still down while PumpDialog handles the
    // key.
    const HeldModifiers held(modifiers);
    // Keys go to the control with the focus, or to the dialog itself if nothing has it.
    PostKey(GetFocus() ? GetFocus() : Hwnd(m_window), vk, modifiers);
    PumpDialog(Hwnd(m_window));
}

void Dialog::CloseBox()
{
    PostMessageW(Hwnd(m_window), WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpDialog(Hwnd(m_window));
}

void Dialog::SetItemText(int id, const CString& text)
{
    SetDlgItemTextW(Hwnd(m_window), id, Widen(text.str()).c_str());
}

std::vector<ControlInfo> Dialog::Controls() const
{
    std::vector<ControlInfo> controls;
    // Visits the direct children in z-order, which in a dialog is normally the order of its
    // template and of the Tab key.
    for (HWND child = GetWindow(Hwnd(m_window), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const DWORD style = GetWindowLongW(child, GWL_STYLE);
        const ControlKind kind = KindOf(child);
        // Visibility is the control's own style bit, so it can be true while the dialog itself is
        // hidden.
        controls.push_back({int(short(GetDlgCtrlID(child))), kind, InClient(Hwnd(m_window), child),
                            kind == ControlKind::Icon ? CString() : Text(child), (style & WS_TABSTOP) != 0,
                            (style & WS_VISIBLE) != 0,
                            kind == ControlKind::Text && (style & SS_TYPEMASK) == SS_CENTER});
    }
    return controls;
}

CSize Dialog::ClientSize() const
{
    RECT r;
    GetClientRect(Hwnd(m_window), &r);
    return CSize(r.right, r.bottom);
}

bool Dialog::FixedSize() const
{
    return !(GetWindowLongW(Hwnd(m_window), GWL_STYLE) & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX));
}

CSize Dialog::BaseUnits() const
{
    // Dialog units are a quarter of the base width and an eighth of the base height, so mapping 4
    // by 8 gives the base units themselves: with a base of 6 by 13 the result is 6 by 13.
    RECT r{0, 0, 4, 8};
    MapDialogRect(Hwnd(m_window), &r);
    return CSize(r.right, r.bottom);
}

CString Dialog::FontFamily() const
{
    HDC dc = GetDC(Hwnd(m_window));
    const HGDIOBJ old = SelectObject(dc, FontOf(Hwnd(m_window)));
    // The first call only asks for the size. It returns 0 for a font without outlines, and the
    // family then stays empty.
    std::vector<BYTE> metrics(GetOutlineTextMetricsW(dc, 0, nullptr));
    std::wstring family;
    if (!metrics.empty()) {
        auto* otm = reinterpret_cast<OUTLINETEXTMETRICW*>(metrics.data());
        GetOutlineTextMetricsW(dc, UINT(metrics.size()), otm);
        // The field is declared as a pointer but holds an offset in bytes from the start of the
        // structure.
        family = reinterpret_cast<const wchar_t*>(metrics.data() + std::size_t(otm->otmpFamilyName));
    }
    SelectObject(dc, old);
    ReleaseDC(Hwnd(m_window), dc);
    return CString(Narrow(family));
}

int Dialog::FontPixelHeight() const
{
    LOGFONTW font{};
    GetObjectW(FontOf(Hwnd(m_window)), sizeof font, &font);
    // A negative height gives the size of the characters, a positive one that of the whole cell;
    // the sign is dropped, so -11 gives 11.
    return font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
}

TextBox Dialog::Measure(const CString& text) const
{
    HDC dc = GetDC(Hwnd(m_window));
    const HGDIOBJ old = SelectObject(dc, FontOf(Hwnd(m_window)));
    const std::wstring wide = Widen(text.str());
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &size);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(Hwnd(m_window), dc);
    // The height comes from the font and not from the text, so an empty text has the full line
    // height too.
    return {int(size.cx), int(tm.tmHeight)};
}

Picture Dialog::Shot() const
{
    HWND dialog = Hwnd(m_window);
    // Repaints the dialog and its controls before the call returns, so the copy below does not
    // catch a half-drawn window.
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const CSize size = ClientSize();
    DibSection copy(size.cx, size.cy);
    HDC screen = GetDC(dialog);
    BitBlt(copy.Hdc(), 0, 0, size.cx, size.cy, screen, 0, 0, SRCCOPY);
    ReleaseDC(dialog, screen);
    // GDI may hold drawing calls back in a batch, and the pixels are read directly from memory
    // next.
    GdiFlush();
    Picture p{size.cx, size.cy, {}};
    p.pixels.assign(copy.Bits(), copy.Bits() + std::size_t(size.cx) * std::size_t(size.cy));
    // Clears the top byte, which is not part of the colour, so that pictures compare by colour
    // alone: 0xFF123456 becomes 0x123456.
    for (Pixel& pixel : p.pixels)
        pixel &= 0xFFFFFF;
    return p;
}

void WhileModal(const std::function<void()>& action, const std::function<void(Dialog&)>& steps)
{
    bool ran = false;
    const auto start = std::chrono::steady_clock::now();
    const MessageBoxWatcher fallback;  // no message box stays open
    Ticker poller([&] {
        if (ran)
            return;
        HWND hwnd = ActiveProgramDialog();
        if (!hwnd) {
            // After ten seconds without a dialog that has the focus, the program's shown dialogs
            // are ended, so that the action can return and the test fails instead of hanging.
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10))
                for (HWND shown : ShownDialogWindows())
                    if (WndFromHwnd(shown))
                        ::EndDialog(shown, IDCANCEL);
            return;
        }
        // Set before the steps run, because they pump messages and the ticker may fire again
        // within them; the steps would otherwise start over inside themselves.
        ran = true;
        EXPECT_TRUE(IsWindowEnabled(hwnd));
        Dialog dialog(hwnd);
        steps(dialog);
        PumpDialog(hwnd);
        // A dialog the steps left open is reported and ended, since the action would not return
        // otherwise.
        if (IsWindowVisible(hwnd)) {
            ADD_FAILURE() << "the dialog is still open after the test's steps";
            ::EndDialog(hwnd, IDCANCEL);
        }
    });
    // Blocks while the dialog is open; the steps run from the ticker in the meantime.
    action();
    poller.Stop();
    EXPECT_TRUE(ran) << "the dialog never came up with the focus";
}

bool AnyDialogShown() { return !ShownDialogWindows().empty(); }

bool Attached(const CWnd& wnd) { return PeerHwnd(&wnd) != nullptr; }

int ScreenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

struct OwnerWindow::State {
    HWND hwnd = nullptr;
    CWnd wnd;
    int keys = 0, clicks = 0, paints = 0;

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* state = reinterpret_cast<State*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        // Null until the constructor has stored the state, so messages sent during creation go
        // uncounted.
        if (state) {
            state->keys += message == WM_KEYDOWN;
            state->clicks += message == WM_LBUTTONDOWN;
            state->paints += message == WM_PAINT;
        }
        // The default handling of a paint message validates the window, so one invalidation is not
        // painted without end.
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // Handles the messages queued for the window alone: the dialog's stay for its own loop.
    void Pump() const
    {
        MSG msg;
        while (PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
};

OwnerWindow::OwnerWindow() : m_state(std::make_unique<State>())
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = &State::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TovikTestOwner";
    // For a second owner window this fails and the first registration stays in force, with the
    // same procedure.
    RegisterClassW(&wc);
    m_state->hwnd = CreateWindowExW(0, wc.lpszClassName, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 500, 350,
                                    nullptr, nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrW(m_state->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(m_state.get()));
    AttachPeer(m_state->wnd, MakeWndPeer(m_state->hwnd));
    m_state->Pump();
}

OwnerWindow::~OwnerWindow()
{
    // Detached first, so that the CWnd does not refer to a destroyed window. The state outlives
    // both steps, as the window procedure still uses it while the window is destroyed.
    AttachPeer(m_state->wnd, nullptr);
    DestroyWindow(m_state->hwnd);
}

CWnd& OwnerWindow::Wnd() { return m_state->wnd; }
CString OwnerWindow::Caption() const { return Text(m_state->hwnd); }

void OwnerWindow::PressKey(UINT vk)
{
    if (TakesInput(m_state->hwnd))
        PostKey(m_state->hwnd, vk, Modifier::None);
    m_state->Pump();
}

void OwnerWindow::Click(CPoint at)
{
    if (TakesInput(m_state->hwnd))
        PostClick(m_state->hwnd, {at.x, at.y});
    m_state->Pump();
}

bool OwnerWindow::Repaints(int timeoutMs)
{
    const int before = m_state->paints;
    InvalidateRect(m_state->hwnd, nullptr, TRUE);
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    while (m_state->paints == before && GetTickCount() - start < DWORD(timeoutMs)) {
        m_state->Pump();
        if (m_state->paints == before)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return m_state->paints > before;
}

int OwnerWindow::Keys() const { return m_state->keys; }
int OwnerWindow::Clicks() const { return m_state->clicks; }

// The shell's input offered as the system offers it, beside the dialogs' own.
namespace {

// The frame's commands of one id, counted while it lives.
class CommandCounter {
public:
    CommandCounter(HWND frame, UINT command) : m_frame(frame), m_command(command)
    {
        // Set before the procedure is exchanged, because Recorder reads it for each message. As
        // there is one such pointer, only one counter may live at a time.
        current = this;
        m_original = WNDPROC(SetWindowLongPtrW(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Recorder)));
    }
    ~CommandCounter()
    {
        // The frame gets its own procedure back before the pointer is cleared, so Recorder is not
        // called without a counter.
        SetWindowLongPtrW(m_frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_original));
        current = nullptr;
    }
    CommandCounter(const CommandCounter&) = delete;
    CommandCounter& operator=(const CommandCounter&) = delete;
    int Arrived() const { return m_arrived; }

private:
    static LRESULT CALLBACK Recorder(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The low word is the id; the high word, which tells an accelerator from a menu choice, is
        // ignored, so both count.
        if (message == WM_COMMAND && LOWORD(wParam) == current->m_command)
            ++current->m_arrived;
        return CallWindowProcW(current->m_original, hwnd, message, wParam, lParam);
    }

    static inline CommandCounter* current = nullptr;
    HWND m_frame;
    UINT m_command;
    int m_arrived = 0;
    WNDPROC m_original = nullptr;
};

UINT FindMenuCommand(HMENU menu, const std::wstring& label)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // Searches submenus depth first and skips their titles, so only items with a command can
        // match.
        if (HMENU sub = GetSubMenu(menu, i)) {
            if (UINT id = FindMenuCommand(sub, label))
                return id;
            continue;
        }
        wchar_t text[256] = {};
        // The text comes as stored, with its & and any shortcut after a tab, so the label has to
        // be written the same way. It is cut at 255 characters.
        GetMenuStringW(menu, UINT(i), text, 256, MF_BYPOSITION);
        if (label == text)
            return GetMenuItemID(menu, i);
    }
    return 0;
}

}  // namespace

void Shell::OfferKey(UINT vk, Modifier modifiers)
{
    // Stays alive through Pump, so the modifiers are down when the key is handled.
    const HeldModifiers held(modifiers);
    if (HWND view = PeerHwnd(View()); TakesInput(view))
        PostKey(view, vk, modifiers);
    Pump();
}

void Shell::OfferClick(CPoint inView)
{
    if (HWND view = PeerHwnd(View()); TakesInput(view))
        PostClick(view, {inView.x, inView.y});
    Pump();
}

bool Shell::ChooseMenuItem(const std::string& label)
{
    // The choice of a menu item comes to the frame as the item's command.
    HWND frame = PeerHwnd(Frame());
    const UINT command = FindMenuCommand(GetMenu(frame), Widen(label));
    if (!command)
        return false;
    PostMessageW(frame, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    Pump();
    return true;
}

bool Shell::TakesAccelerator(UINT vk, UINT command)
{
    // Has to be in place before the key is offered. Exactly one arrival counts as success, so a
    // command that came twice gives false.
    const CommandCounter counter(PeerHwnd(Frame()), command);
    OfferKey(vk);
    return counter.Arrived() == 1;
}

}  // namespace probe
