#pragma once

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

// What the Windows probe's parts share: windows' texts and classes, and a timer that acts from
// inside any message loop.
namespace probe {

inline std::wstring WindowText(HWND hwnd)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    return text;
}

inline std::wstring ClassOf(HWND hwnd)
{
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

// The visible windows of this thread of the system's dialog class: the program's dialogs (they
// have a CWnd) and the message boxes.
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

// Runs tick from a thread timer every 10 ms of any message loop, modal loops included.
class Ticker {
public:
    explicit Ticker(std::function<void()> tick) : m_tick(std::move(tick))
    {
        m_id = SetTimer(nullptr, 0, 10, &Fire);
        Tickers().push_back(this);
    }
    ~Ticker() { Stop(); }
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

    void Stop()
    {
        if (!m_id)
            return;
        KillTimer(nullptr, m_id);
        std::erase(Tickers(), this);
        m_id = 0;
    }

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

}  // namespace probe
