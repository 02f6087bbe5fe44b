#pragma once

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Dialog.h"
#include "platform/win32/WndPeer.h"
#include "tests/win32/support/WindowText.h"

// Runs a dialog's real modal loop and acts in it as a user would: keys and clicks are posted to
// the window that has the focus (or the control clicked) and go through the dialog's own
// message handling, IsDialogMessage included. Everything runs on the one thread, from timers
// that the modal loops dispatch.

// Runs `tick` from a thread timer every 10 ms of any message loop while it lives.
class ThreadTimer {
public:
    explicit ThreadTimer(std::function<void()> tick) : m_tick(std::move(tick))
    {
        m_id = SetTimer(nullptr, 0, 10, &ThreadTimer::Fire);
        Timers().push_back(this);
    }
    ~ThreadTimer() { Stop(); }
    ThreadTimer(const ThreadTimer&) = delete;
    ThreadTimer& operator=(const ThreadTimer&) = delete;

    void Stop()
    {
        if (!m_id)
            return;
        KillTimer(nullptr, m_id);
        std::erase(Timers(), this);
        m_id = 0;
    }

private:
    static std::vector<ThreadTimer*>& Timers()
    {
        static std::vector<ThreadTimer*> timers;
        return timers;
    }
    static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD)
    {
        for (ThreadTimer* timer : Timers())
            if (timer->m_id == id) {
                timer->m_tick();
                return;
            }
    }

    std::function<void()> m_tick;
    UINT_PTR m_id = 0;
};

inline std::wstring ClassOf(HWND hwnd)
{
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

// The visible top-level windows of this thread of the system's dialog class: the program's
// dialogs (they have a CWnd) and the message boxes (they have none).
inline std::vector<HWND> ShownDialogWindows()
{
    std::vector<HWND> found;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM list) {
            if (IsWindowVisible(hwnd) && ClassOf(hwnd) == L"#32770")
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

struct ShownMessage {
    std::wstring text;
    std::wstring caption;
    HWND owner;
    HICON icon;
};

// Records every message box shown while it lives and closes it with its OK button at once; of
// watchers alive together, the first one does.
class MessageBoxWatcher {
public:
    MessageBoxWatcher() : m_timer([this] { Poll(); }) { Watchers().push_back(this); }
    ~MessageBoxWatcher() { std::erase(Watchers(), this); }
    std::vector<ShownMessage> shown;

    std::vector<std::wstring> Texts() const
    {
        std::vector<std::wstring> texts;
        for (const ShownMessage& m : shown)
            texts.push_back(m.text);
        return texts;
    }

private:
    static std::vector<MessageBoxWatcher*>& Watchers()
    {
        static std::vector<MessageBoxWatcher*> watchers;
        return watchers;
    }
    void Poll()
    {
        if (Watchers().front() != this)
            return;
        for (HWND box : ShownDialogWindows()) {
            if (WndFromHwnd(box) || !m_seen.insert(box).second)
                continue;
            ShownMessage message{{}, WindowText(box), GetWindow(box, GW_OWNER), nullptr};
            for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                if (ClassOf(child) != L"Static")
                    continue;
                if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                    message.icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
                else if (message.text.empty())
                    message.text = WindowText(child);
            }
            shown.push_back(message);
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    }

    std::set<HWND> m_seen;
    ThreadTimer m_timer;
};

// Handles what is waiting in the queue the way the dialog's modal loop does.
inline void Pump(HWND dialog)
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

// The dialog of ours that is shown with the focus in it, or null.
inline HWND ActiveProgramDialog()
{
    for (HWND hwnd : ShownDialogWindows())
        if (dynamic_cast<CDialog*>(WndFromHwnd(hwnd)) && GetActiveWindow() == hwnd && GetFocus() &&
            IsChild(hwnd, GetFocus()))
            return hwnd;
    return nullptr;
}

// Runs `action`, which opens a modal dialog, and `steps` once that dialog is shown and holds the
// focus. Steps that leave the dialog open fail the test and the dialog is cancelled; a dialog
// that never comes up within 10 s fails it too. Message boxes are closed as they come, recorded
// by the caller's watcher if there is one.
inline void WhileModal(const std::function<void()>& action, const std::function<void(HWND)>& steps)
{
    bool ran = false;
    const auto start = std::chrono::steady_clock::now();
    MessageBoxWatcher fallback;
    ThreadTimer poller([&] {
        if (ran)
            return;
        HWND dialog = ActiveProgramDialog();
        if (!dialog) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10))
                for (HWND hwnd : ShownDialogWindows())
                    if (WndFromHwnd(hwnd))
                        EndDialog(hwnd, IDCANCEL);
            return;
        }
        ran = true;
        EXPECT_TRUE(IsWindowEnabled(dialog));
        steps(dialog);
        Pump(dialog);
        if (IsWindowVisible(dialog)) {
            ADD_FAILURE() << "the dialog is still open after the test's steps";
            EndDialog(dialog, IDCANCEL);
        }
    });
    action();
    poller.Stop();
    EXPECT_TRUE(ran) << "the dialog never came up with the focus";
}

inline int RunModal(CDialog& dialog, const std::function<void(HWND)>& steps)
{
    int result = 0;
    WhileModal([&] { result = dialog.DoModal(); }, steps);
    return result;
}

// A key pressed and released in the window with the focus, Shift held if asked.
inline void PressKey(HWND dialog, UINT key, bool shift = false)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    const BYTE before = keys[VK_SHIFT];
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    HWND target = GetFocus() ? GetFocus() : dialog;
    const LPARAM scan = LPARAM(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(target, WM_KEYDOWN, key, scan | 1);
    PostMessageW(target, WM_KEYUP, key, scan | 1 | (LPARAM(3) << 30));
    Pump(dialog);
    keys[VK_SHIFT] = before;
    SetKeyboardState(keys);
}

// A left click in the middle of a control.
inline void Click(HWND dialog, HWND control)
{
    RECT r;
    GetClientRect(control, &r);
    const LPARAM at = MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2);
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(control, WM_LBUTTONUP, 0, at);
    Pump(dialog);
}

inline void Click(HWND dialog, int id) { Click(dialog, GetDlgItem(dialog, id)); }

// Replaces a box's text the way a user does: click into it, select from Home to Shift+End,
// delete, type (Japanese arrives as the characters an input method commits).
inline void TypeInto(HWND dialog, int id, const std::wstring& text)
{
    HWND edit = GetDlgItem(dialog, id);
    Click(dialog, edit);
    PressKey(dialog, VK_HOME);
    PressKey(dialog, VK_END, true);
    PressKey(dialog, VK_DELETE);
    for (wchar_t c : text)
        PostMessageW(edit, WM_CHAR, c, 1);
    Pump(dialog);
}

inline std::wstring ItemText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }

// The selected part of an edit box's text.
inline std::wstring SelectedText(HWND dialog, int id)
{
    DWORD start = 0, end = 0;
    SendDlgItemMessageW(dialog, id, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return ItemText(dialog, id).substr(start, end - start);
}

inline bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
