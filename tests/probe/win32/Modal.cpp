#include "tests/probe/Modal.h"

#include <functional>
#include <set>

#include <windows.h>

#include "platform/win32/WideText.h"
#include "platform/win32/WndPeer.h"

namespace probe {
namespace {

std::wstring WindowText(HWND hwnd)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    return text;
}

std::wstring ClassOf(HWND hwnd)
{
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

// The visible windows of this thread of the system's dialog class that are not yet in `seen`.
std::vector<HWND> NewDialogWindows(std::set<HWND>& seen)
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

// Runs tick from a thread timer every 10 ms of any message loop, modal loops included.
class Ticker {
public:
    explicit Ticker(std::function<void()> tick) : m_tick(std::move(tick))
    {
        m_id = SetTimer(nullptr, 0, 10, &Fire);
        Tickers().push_back(this);
    }
    ~Ticker()
    {
        KillTimer(nullptr, m_id);
        std::erase(Tickers(), this);
    }
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

private:
    static std::vector<Ticker*>& Tickers()
    {
        static std::vector<Ticker*> tickers;
        return tickers;
    }
    static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD)
    {
        for (Ticker* ticker : Tickers())
            if (ticker->m_id == id) {
                ticker->m_tick();
                return;
            }
    }
    std::function<void()> m_tick;
    UINT_PTR m_id = 0;
};

}  // namespace

struct MessageBoxWatcher::State {
    std::vector<std::string> texts;
    std::set<HWND> seen;
    Ticker ticker{[this] {
        for (HWND box : NewDialogWindows(seen)) {
            if (WndFromHwnd(box))
                continue;  // one of the program's dialogs
            texts.push_back(MessageText(box));
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    }};
};
MessageBoxWatcher::MessageBoxWatcher() : m_state(std::make_unique<State>()) {}
MessageBoxWatcher::~MessageBoxWatcher() = default;
std::vector<std::string> MessageBoxWatcher::Texts() const { return m_state->texts; }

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
