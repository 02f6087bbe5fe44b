#include "tests/probe/Modal.h"

#include <set>

#include <windows.h>

#include "platform/win32/WideText.h"
#include "platform/win32/WndPeer.h"
#include "tests/probe/win32/Windows.h"

namespace probe {
namespace {

// The visible windows of this thread of the system's dialog class that are not yet in `seen`.
std::vector<HWND> NewDialogWindows(std::set<HWND>& seen)
{
    std::vector<HWND> found = ShownDialogWindows();
    std::erase_if(found, [&](HWND hwnd) { return !seen.insert(hwnd).second; });
    return found;
}

// A message box's own text: its first static text that is not its icon.
std::string MessageText(HWND box)
{
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (ClassOf(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
            return Narrow(WindowText(child));
    return {};
}

// Which of the system's icons a message box shows.
MessageIcon IconOf(HWND box)
{
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) != L"Static" || (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
            continue;
        const auto shown = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
        const std::pair<LPCWSTR, MessageIcon> icons[] = {{IDI_ASTERISK, MessageIcon::Information},
                                                         {IDI_EXCLAMATION, MessageIcon::Warning},
                                                         {IDI_HAND, MessageIcon::Error},
                                                         {IDI_QUESTION, MessageIcon::Question}};
        for (const auto& [id, icon] : icons)
            if (shown && shown == LoadIconW(nullptr, id))
                return icon;
    }
    return MessageIcon::None;
}

}  // namespace

// Of watchers alive together (a test's own and the fallback of a modal run inside it), the first
// one records and closes each box: a later one that ticked first would close it unrecorded.
struct MessageBoxWatcher::State {
    State() { Watchers().push_back(this); }
    ~State() { std::erase(Watchers(), this); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    static std::vector<State*>& Watchers()
    {
        static std::vector<State*> watchers;
        return watchers;
    }

    std::vector<ShownMessage> shown;
    std::set<HWND> seen;
    Ticker ticker{[this] {
        if (Watchers().front() != this)
            return;
        for (HWND box : NewDialogWindows(seen)) {
            if (WndFromHwnd(box))
                continue;  // one of the program's dialogs
            HWND owner = GetWindow(box, GW_OWNER);
            shown.push_back(
                {MessageText(box), Narrow(WindowText(box)), owner ? Narrow(WindowText(owner)) : "", IconOf(box)});
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    }};
};
MessageBoxWatcher::MessageBoxWatcher() : m_state(std::make_unique<State>()) {}
MessageBoxWatcher::~MessageBoxWatcher() = default;
std::vector<std::string> MessageBoxWatcher::Texts() const
{
    std::vector<std::string> texts;
    for (const ShownMessage& m : m_state->shown)
        texts.push_back(m.text);
    return texts;
}
std::vector<ShownMessage> MessageBoxWatcher::Shown() const { return m_state->shown; }

struct ModalCloser::State {
    int dialogs = 0;
    std::vector<std::string> messages;
    std::set<HWND> seen;
    Ticker ticker{[this] {
        for (HWND window : NewDialogWindows(seen)) {
            ++dialogs;
            if (!WndFromHwnd(window))
                messages.push_back(MessageText(window));
            PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        }
    }};
};
ModalCloser::ModalCloser() : m_state(std::make_unique<State>()) {}
ModalCloser::~ModalCloser() = default;
int ModalCloser::Dialogs() const { return m_state->dialogs; }
std::vector<std::string> ModalCloser::MessageTexts() const { return m_state->messages; }

}  // namespace probe
