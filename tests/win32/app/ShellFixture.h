#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "app/TovikApp.h"
#include "app/TovikGame.h"
#include "platform/FrameWnd.h"
#include "platform/View.h"
#include "platform/win32/GdiCanvas.h"
#include "platform/win32/MessageLoop.h"
#include "platform/win32/WndPeer.h"
#include "render/Screens.h"
#include "tests/app/PauseObserver.h"
#include "tests/support/GameStatePrinter.h"
#include "tests/win32/support/WindowText.h"

// The pixels of a window's client area or of a drawing, as 0x00RRGGBB values.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> bits;
    bool operator==(const Pixels&) const = default;
};

inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << s.str() << '"'; }

inline void PrintTo(const Pixels& p, std::ostream* os) { *os << p.width << "x" << p.height << " pixels"; }

// What `paint` draws on a white memory canvas (with hdc's copy of the window, when given).
inline Pixels Draw(int width, int height, const std::function<void(HDC)>& paint)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, width, height, WHITENESS);
    paint(memory);
    GdiFlush();
    Pixels p{width, height, {}};
    const auto* first = static_cast<const std::uint32_t*>(bits);
    p.bits.assign(first, first + std::size_t(width) * std::size_t(height));
    for (std::uint32_t& pixel : p.bits)
        pixel &= 0xFFFFFF;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return p;
}

// Records what reaches a window's procedure, then hands it on.
class MessageRecorder {
public:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    void Attach(HWND hwnd)
    {
        m_hwnd = hwnd;
        SetPropW(hwnd, L"TovikTestRecorder", this);
        m_original = WNDPROC(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, LONG_PTR(&Proc)));
    }
    void Clear() { messages.clear(); }
    // The wParams of the messages of that kind that came.
    std::vector<WPARAM> Of(UINT message) const
    {
        std::vector<WPARAM> found;
        for (const Message& m : messages)
            if (m.message == message)
                found.push_back(m.wParam);
        return found;
    }
    std::vector<Message> messages;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = static_cast<MessageRecorder*>(GetPropW(hwnd, L"TovikTestRecorder"));
        if (message == WM_NCDESTROY) {
            RemovePropW(hwnd, L"TovikTestRecorder");
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, LONG_PTR(self->m_original));
        }
        self->messages.push_back({message, wParam, lParam});
        return CallWindowProcW(self->m_original, hwnd, message, wParam, lParam);
    }
    HWND m_hwnd = nullptr;
    WNDPROC m_original = nullptr;
};

// While it lives, closes every dialog and message box of this thread as soon as it shows (with
// Cancel, as Esc would) and counts them; the timer runs in their modal loops.
class ModalCloser {
public:
    ModalCloser()
    {
        current = this;
        m_timer = SetTimer(nullptr, 0, 20, &Tick);
    }
    ~ModalCloser()
    {
        KillTimer(nullptr, m_timer);
        current = nullptr;
    }
    int dialogs = 0;
    std::vector<std::wstring> texts;  // of the message boxes' static texts

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), &Found, 0); }
    static BOOL CALLBACK Found(HWND hwnd, LPARAM)
    {
        wchar_t name[16] = {};
        GetClassNameW(hwnd, name, 16);
        if (!current || !IsWindowVisible(hwnd) || std::wstring(name) != L"#32770" || current->m_closed.count(hwnd))
            return TRUE;
        current->m_closed.insert(hwnd);
        ++current->dialogs;
        wchar_t text[512] = {};
        if (HWND label = GetDlgItem(hwnd, 0xFFFF))  // a message box's text
            GetWindowTextW(label, text, 512);
        current->texts.push_back(text);
        PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    static inline ModalCloser* current = nullptr;
    UINT_PTR m_timer = 0;
    std::set<HWND> m_closed;
};

// The real application started as the program starts it, with an empty command line.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TheGameState() = GameState{};
        ASSERT_TRUE(theApp.InitInstance());
        Attach();
    }

    void Attach()
    {
        cframe = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        ASSERT_NE(cframe, nullptr);
        cview = cframe->GetActiveView();
        frame = PeerHwnd(cframe);
        view = PeerHwnd(cview);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(view, nullptr);
        frameRecorder.Attach(frame);
        viewRecorder.Attach(view);
        Pump();
        ASSERT_EQ(GetFocus(), view);
    }

    void TearDown() override
    {
        SetPauseObserver({});
        theApp.ExitInstance();
        Pump();
    }

    // Handles what is queued as the program's loop would; a quit ends it (quitStatus).
    void Pump(int settleMs = 0)
    {
        const DWORD end = GetTickCount() + DWORD(settleMs);
        MSG msg;
        do {
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    quitStatus = int(msg.wParam);
                    return;
                }
                DispatchLoopMessage(msg);
            }
            if (settleMs)
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        } while (settleMs && GetTickCount() < end);
    }

    // A key-down as the system queues it for the focus window, with the modifiers held; the
    // modifier keys' own key-downs are not among them.
    enum Modifier { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };
    void PressKey(UINT vk, int modifiers = None)
    {
        BYTE saved[256];
        GetKeyboardState(saved);
        BYTE keys[256];
        std::copy(std::begin(saved), std::end(saved), keys);
        const auto hold = [&](int modifier, UINT key, UINT left) {
            keys[key] = keys[left] = (modifiers & modifier) ? 0x80 : 0;
        };
        hold(Shift, VK_SHIFT, VK_LSHIFT);
        hold(Ctrl, VK_CONTROL, VK_LCONTROL);
        hold(Alt, VK_MENU, VK_LMENU);
        SetKeyboardState(keys);
        PostKey(vk, modifiers);
        Pump();
        SetKeyboardState(saved);
    }

    // The key-down message alone, queued for the focus window.
    void PostKey(UINT vk, int modifiers = None)
    {
        const bool system = (modifiers & Alt) || vk == VK_F10;
        const LPARAM lParam = 1 | LPARAM(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16 | ((modifiers & Alt) ? 1 << 29 : 0);
        PostMessageW(GetFocus(), system ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, lParam);
    }

    // A press and release of the left button at a point of the view's client area.
    void Click(int x, int y)
    {
        PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        Pump();
    }

    GameState& State() { return TheGameState(); }

    RECT ViewClient() const
    {
        RECT r{};
        ::GetClientRect(view, &r);
        return r;
    }
    // What is on the screen in the view now.
    Pixels Presented() const
    {
        const RECT r = ViewClient();
        HWND hwnd = view;
        return Draw(r.right, r.bottom, [hwnd, r](HDC memory) {
            HDC screen = ::GetDC(hwnd);
            BitBlt(memory, 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
            ::ReleaseDC(hwnd, screen);
        });
    }
    // What `paint` draws on a canvas of the view's size.
    Pixels Rendered(const std::function<void(CDC&)>& paint) const
    {
        const RECT r = ViewClient();
        return Draw(r.right, r.bottom, [&](HDC memory) {
            CDC* dc = NewCanvasOnHdc(memory);
            paint(*dc);
            delete dc;
        });
    }
    Pixels TitleScreen() const
    {
        return Rendered([](CDC& dc) { PaintTitleScreen(dc); });
    }
    Pixels QuizScreen(const GameState& state) const
    {
        return Rendered([&](CDC& dc) { PaintQuizScreen(dc, state); });
    }

    // A real game from the title screen: space, the settings dialog cancelled at once.
    void StartQuiz(int questionCount = 30)
    {
        State().settings.count = questionCount;
        ModalCloser closer;
        PressKey(VK_SPACE);
        ASSERT_EQ(closer.dialogs, 1);
        ASSERT_EQ(State().phase, GamePhase::Quiz);
        Pump();
        ASSERT_EQ(GetFocus(), view);  // back from the dialog
    }

    // Puts a fresh game in `phase` as the player would get there (Setup as while the dialog is open).
    void EnterPhase(GamePhase phase)
    {
        State() = GameState{};
        switch (phase) {
        case GamePhase::Title:
            break;
        case GamePhase::Setup:
            State().phase = GamePhase::Setup;
            break;
        case GamePhase::Quiz:
            StartQuiz();
            break;
        case GamePhase::Result:
            StartQuiz(1);
            PressKey(CorrectArrow());
            ASSERT_EQ(State().phase, GamePhase::Result);
            break;
        }
    }

    UINT Arrow(bool correct) const
    {
        const UINT arrows[] = {VK_UP, VK_LEFT, VK_DOWN, VK_RIGHT};
        const GameState& s = TheGameState();
        for (int slot = 0; slot < 4; ++slot)
            if ((s.question.choices[slot] == s.question.answer) == correct)
                return arrows[slot];
        ADD_FAILURE() << "no such choice";
        return VK_UP;
    }
    UINT CorrectArrow() const { return Arrow(true); }
    UINT WrongArrow() const { return Arrow(false); }

    CFrameWnd* cframe = nullptr;
    CView* cview = nullptr;
    HWND frame = nullptr;
    HWND view = nullptr;
    MessageRecorder frameRecorder;
    MessageRecorder viewRecorder;
    int quitStatus = -1;
};
