// A screen reader's view of tovik.exe on Windows: starts the program and plays one whole game
// through Active Accessibility alone (AccessibleObjectFromWindow, the view's IAccessible and its
// accDoDefaultAction, and a WinEvent hook for what the program announces), one answer deliberately
// wrong, then reads the result. It reads every control of the settings dialog and the about box
// by its role, name, value and description, checks a radio button and presses START!! and OK
// by their default actions. Only the top-level windows are found by their captions, and the about
// box is opened by the menu's command: Wine's objects for windows and menus tell nothing.
// Usage: tovik-a11y-play TOVIK.EXE. Exit status 0 when everything was heard and read as expected.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

#include <oleacc.h>

#include "game/ElementTable.h"
#include "platform/win32/AccessibleId.h"
#include "platform/win32/WideText.h"

namespace {

const auto t0 = std::chrono::steady_clock::now();

void Log(const std::string& text)
{
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("[%7.3f] %s\n", t, text.c_str());
    std::fflush(stdout);
}

HANDLE program = nullptr;  // the program played, ended with the client however it ends

[[noreturn]] void Fail(const std::string& text)
{
    Log("FAIL: " + text);
    if (program)
        TerminateProcess(program, 1);
    std::exit(1);
}

struct Heard {
    DWORD event;
    HWND hwnd;
    LONG object;
    LONG child;
};
std::vector<Heard> heard;
DWORD programId = 0;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD)
{
    heard.push_back({event, hwnd, object, child});
}

void Pump(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    } while (std::chrono::steady_clock::now() < end);
}

template <class Test>
auto WaitFor(const std::string& what, Test test, int seconds = 10)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        if (auto found = test())
            return found;
        if (std::chrono::steady_clock::now() > end)
            Fail("not heard within " + std::to_string(seconds) + " s: " + what);
        Pump(20);
    }
}

VARIANT Child(LONG id)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

std::string TakeBstr(BSTR text)
{
    std::string result = text ? Narrow(std::wstring_view(text, SysStringLen(text))) : std::string();
    SysFreeString(text);
    return result;
}

std::string Name(IAccessible* acc, LONG child = CHILDID_SELF)
{
    BSTR text = nullptr;
    acc->get_accName(Child(child), &text);
    return TakeBstr(text);
}
std::string Description(IAccessible* acc, LONG child = CHILDID_SELF)
{
    BSTR text = nullptr;
    acc->get_accDescription(Child(child), &text);
    return TakeBstr(text);
}
std::string Value(IAccessible* acc, LONG child = CHILDID_SELF)
{
    BSTR text = nullptr;
    acc->get_accValue(Child(child), &text);
    return TakeBstr(text);
}
LONG Role(IAccessible* acc, LONG child = CHILDID_SELF)
{
    VARIANT role;
    VariantInit(&role);
    acc->get_accRole(Child(child), &role);
    return role.vt == VT_I4 ? role.lVal : -1;
}
LONG State(IAccessible* acc, LONG child = CHILDID_SELF)
{
    VARIANT state;
    VariantInit(&state);
    acc->get_accState(Child(child), &state);
    return state.vt == VT_I4 ? state.lVal : 0;
}
LONG ChildCount(IAccessible* acc)
{
    LONG count = 0;
    acc->get_accChildCount(&count);
    return count;
}

IAccessible* ClientObject(HWND hwnd)
{
    IAccessible* acc = nullptr;
    const HRESULT hr =
        AccessibleObjectFromWindow(hwnd, DWORD(OBJID_CLIENT), AccessibleInterfaceId, reinterpret_cast<void**>(&acc));
    if (FAILED(hr) || !acc)
        Fail("AccessibleObjectFromWindow failed: " + std::to_string(hr));
    return acc;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// What accNavigate answers from the object itself: its result, and where it leads (an item, or
// another object by its window).
std::string Navigated(IAccessible* acc, LONG direction)
{
    VARIANT end;
    VariantInit(&end);
    const HRESULT hr = acc->accNavigate(direction, Child(CHILDID_SELF), &end);
    char text[96];
    if (end.vt == VT_DISPATCH && end.pdispVal) {
        IAccessible* to = nullptr;
        HWND hwnd = nullptr;
        if (SUCCEEDED(end.pdispVal->QueryInterface(AccessibleInterfaceId, reinterpret_cast<void**>(&to)))) {
            WindowFromAccessibleObject(to, &hwnd);
            to->Release();
        }
        std::snprintf(text, sizeof text, "0x%08lx, the object of window %p", static_cast<unsigned long>(hr),
                      static_cast<void*>(hwnd));
    } else {
        std::snprintf(text, sizeof text, "0x%08lx, type %d, %ld", static_cast<unsigned long>(hr), int(end.vt),
                      end.vt == VT_I4 ? long(end.lVal) : 0L);
    }
    VariantClear(&end);
    return text;
}

std::string DefaultAction(IAccessible* acc)
{
    BSTR text = nullptr;
    acc->get_accDefaultAction(Child(CHILDID_SELF), &text);
    return TakeBstr(text);
}

struct Location {
    LONG left = 0, top = 0, width = 0, height = 0;
    bool Inside(const Location& outer) const
    {
        return left >= outer.left && top >= outer.top && left + width <= outer.left + outer.width &&
               top + height <= outer.top + outer.height;
    }
};

// The controls of a dialog as a screen reader walks them: the children of the dialog's client
// object, each a window whose own client object is the control.
struct Control {
    IAccessible* acc;
    LONG role;
    std::string name, value, description;
    LONG state;
    Location where;
};
std::vector<Control> Controls(HWND dialog)
{
    IAccessible* client = ClientObject(dialog);
    const LONG count = ChildCount(client);
    std::vector<VARIANT> children(std::size_t(count > 0 ? count : 0));
    LONG got = 0;
    if (count <= 0 || FAILED(AccessibleChildren(client, 0, count, children.data(), &got)) || got != count)
        Fail("the dialog's children are not told: " + std::to_string(got) + " of " + std::to_string(count));
    std::vector<Control> controls;
    for (VARIANT& child : children) {
        IAccessible* window = nullptr;
        HWND hwnd = nullptr;
        if (child.vt != VT_DISPATCH ||
            FAILED(child.pdispVal->QueryInterface(AccessibleInterfaceId, reinterpret_cast<void**>(&window))) ||
            FAILED(WindowFromAccessibleObject(window, &hwnd)) || !hwnd)
            Fail("a child of the dialog is no control's window");
        window->Release();
        child.pdispVal->Release();
        IAccessible* acc = ClientObject(hwnd);
        Control c{acc, Role(acc), Name(acc), Value(acc), Description(acc), State(acc), {}};
        acc->accLocation(&c.where.left, &c.where.top, &c.where.width, &c.where.height, Child(CHILDID_SELF));
        controls.push_back(std::move(c));
    }
    return controls;
}

std::string Describe(const Control& c)
{
    // Appended piece by piece: GCC 12 takes a chain of + here for an overlapping copy.
    std::string text = "[";
    text += std::to_string(c.role);
    for (const std::string* part : {&c.name, &c.value, &c.description}) {
        text += ' ';
        text += Quote(*part);
    }
    text += ']';
    return text;
}

// What each control of a dialog must read as, in their order.
struct Expected {
    LONG role;
    const char* name;
    const char* value;
    const char* description;
};
void CheckControls(const std::vector<Control>& controls, const std::vector<Expected>& expected,
                   const std::string& dialog)
{
    std::string all;
    for (const Control& c : controls) {
        all += ' ';
        all += Describe(c);
    }
    Log(dialog + ":" + all);
    if (controls.size() != expected.size())
        Fail(dialog + " has " + std::to_string(controls.size()) + " controls, not " + std::to_string(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        const Control want{nullptr, e.role, e.name, e.value, e.description, 0, {}};
        if (Describe(controls[i]) != Describe(want))
            Fail(dialog + "'s control " + std::to_string(i + 1) + " reads as " + Describe(controls[i]) + ", not " +
                 Describe(want));
    }
}

HWND TopWindow(const wchar_t* caption)
{
    HWND found = nullptr;
    for (HWND w = FindWindowW(nullptr, caption); w; w = FindWindowExW(nullptr, w, nullptr, caption)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == programId && IsWindowVisible(w))
            found = w;
    }
    return found;
}

bool HeardSince(std::size_t mark, DWORD event, LONG child)
{
    for (std::size_t i = mark; i < heard.size(); ++i)
        if (heard[i].event == event && heard[i].object == OBJID_CLIENT && heard[i].child == child)
            return true;
    return false;
}

void Press(IAccessible* acc, LONG child = CHILDID_SELF)
{
    const HRESULT hr = acc->accDoDefaultAction(Child(child));
    if (FAILED(hr))
        Fail("accDoDefaultAction on " + Name(acc, child) + " failed: " + std::to_string(hr));
}

std::string SymbolOf(const std::string& name)
{
    for (const ElementEntry& e : ElementTable)
        if (name == e.name)
            return e.symbol;
    Fail("the question " + name + " is no element's name");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tovik-a11y-play TOVIK.EXE\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::wstring command = L"\"" + Widen(argv[1]) + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        Fail("could not start " + std::string(argv[1]));
    programId = pi.dwProcessId;
    program = pi.hProcess;
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_NAMECHANGE, nullptr, OnEvent, programId,
                                               0, WINEVENT_OUTOFCONTEXT);
    const HWINEVENTHOOK alerts =
        SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, OnEvent, programId, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook || !alerts)
        Fail("SetWinEventHook failed");

    // --- the title screen
    HWND frame = WaitFor(
        "the main window", [] { return TopWindow(L"Vorrin 2.0"); }, 30);
    HWND viewWindow = WaitFor("the view", [&] { return FindWindowExW(frame, nullptr, L"TovikView", nullptr); });
    IAccessible* view = ClientObject(viewWindow);
    Log("view: " + Quote(Name(view)) + " (" + Description(view) + "), " + std::to_string(ChildCount(view)) + " items");
    if (Name(view) != "タイトル" || ChildCount(view) != 2 || Name(view, 1) != "Vorrin ver2.0" ||
        Role(view, 1) != ROLE_SYSTEM_GRAPHIC || Role(view, 2) != ROLE_SYSTEM_STATICTEXT)
        Fail("the title screen does not read as its name, its logo and its notice");
    // Its siblings are its window's: it answers as the system's own object for the client area.
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(viewWindow, OBJID_CLIENT, AccessibleInterfaceId,
                                         reinterpret_cast<void**>(&standard))) ||
        !standard)
        Fail("no standard object for the view's window");
    for (const auto& [direction, name] : {std::pair{NAVDIR_NEXT, "next"}, std::pair{NAVDIR_PREVIOUS, "previous"}}) {
        const std::string got = Navigated(view, direction), want = Navigated(standard, direction);
        Log("the view's " + std::string(name) + ": " + got);
        if (got != want)
            Fail("the view's " + std::string(name) + " is " + got + ", the standard object's " + want);
    }
    standard->Release();

    // --- the settings dialog
    Press(view);
    HWND dialog = WaitFor("the settings dialog", [] { return TopWindow(L"開始前設定"); });
    Pump(200);
    std::vector<Control> controls = Controls(dialog);
    constexpr LONG Edit = ROLE_SYSTEM_TEXT, Label = ROLE_SYSTEM_STATICTEXT, Group = ROLE_SYSTEM_GROUPING,
                   Radio = ROLE_SYSTEM_RADIOBUTTON, Push = ROLE_SYSTEM_PUSHBUTTON;
    CheckControls(controls,
                  {{Edit, "番から", "1", "(1-103)"},
                   {Label, "(1-103)", "", ""},
                   {Label, "番から", "", ""},
                   {Edit, "番まで", "103", "(1-103)"},
                   {Label, "(1-103)", "", ""},
                   {Label, "番まで", "", ""},
                   {Group, "出題範囲を選択してください", "", ""},
                   {Edit, "問", "30", "(10-545)"},
                   {Label, "(10-545)", "", ""},
                   {Label, "問", "", ""},
                   {Group, "問題数を選択してください", "", ""},
                   {Radio, "番号順", "", ""},
                   {Radio, "ランダム", "", ""},
                   {Group, "出題形式を選択してください", "", ""},
                   {Push, "START!!", "", ""}},
                  "the settings dialog");
    const Control &sequential = controls[11], &randomOrder = controls[12], &orderFrame = controls[13],
                  &start = controls[14];
    // One group: both in the order's frame, one checked at a time.
    if (!sequential.where.Inside(orderFrame.where) || !randomOrder.where.Inside(orderFrame.where))
        Fail("the radio buttons are not inside the frame " + orderFrame.name);
    if (!(sequential.state & STATE_SYSTEM_CHECKED) || (randomOrder.state & STATE_SYSTEM_CHECKED))
        Fail("番号順 is not the one radio button checked");
    if (DefaultAction(randomOrder.acc) != "チェック")
        Fail("ランダム's default action is " + Quote(DefaultAction(randomOrder.acc)));
    Press(randomOrder.acc);
    WaitFor("ランダム checked", [&] { return (State(randomOrder.acc) & STATE_SYSTEM_CHECKED) != 0; });
    if (State(sequential.acc) & STATE_SYSTEM_CHECKED)
        Fail("番号順 stays checked beside ランダム: not one group");
    if (!(start.state & STATE_SYSTEM_DEFAULT) || DefaultAction(start.acc) != "押す")
        Fail("START!! is not the default button, pressed by its default action");
    std::size_t mark = heard.size();
    Press(start.acc);
    WaitFor("the quiz screen's name",
            [&] { return HeardSince(mark, EVENT_OBJECT_NAMECHANGE, CHILDID_SELF) && Name(view) == "問題"; });

    // --- the game: as many questions as the dialog offered (30)
    int remaining = 29, answered = 0, wrong = 0;
    for (;;) {
        const std::string question = Name(view, 1), count = Name(view, 2);
        char expected[32];
        std::snprintf(expected, sizeof expected, "残り%03d問", remaining);
        std::string choices;
        for (LONG i = 3; i <= 6; ++i) {
            // Appended piece by piece: GCC 12 takes a chain of + here for an overlapping copy.
            choices += ' ';
            choices += Name(view, i);
            choices += '/';
            choices += Description(view, i);
        }
        Log("question " + Quote(question) + ", " + Quote(count) + ", choices" + choices);
        if (count != expected)
            Fail("the remaining count reads " + count + ", not " + expected);
        const std::string symbol = SymbolOf(question);
        LONG right = 0, other = 0;
        for (LONG i = 3; i <= 6; ++i) {
            if (Role(view, i) != ROLE_SYSTEM_PUSHBUTTON)
                Fail("choice " + std::to_string(i) + " is no button");
            if (Name(view, i) == symbol)
                right = right ? -1 : i;
            else
                other = i;
        }
        if (right <= 0)
            Fail("not exactly one choice is named " + symbol + ", the symbol of " + question);
        const bool deliberatelyWrong = answered == 2 && wrong == 0;
        const LONG choice = deliberatelyWrong ? other : right;
        const std::string chosen = Name(view, choice);
        mark = heard.size();
        Press(view, choice);
        // The verdict as the view's alert since the press. Its mark is an item shown for the pause
        // only, while the program answers nobody: gone by the time it is asked for.
        std::string verdict;
        WaitFor("the verdict on " + chosen, [&] {
            for (std::size_t i = mark; i < heard.size() && verdict.empty(); ++i)
                if (heard[i].event == EVENT_SYSTEM_ALERT && heard[i].object == OBJID_CLIENT && heard[i].child > 0)
                    if (const std::string name = Name(view, heard[i].child); name == "正解" || name == "不正解")
                        verdict = name;
            return !verdict.empty();
        });
        Log("chose " + Quote(chosen) + ": heard " + Quote(verdict));
        if (verdict != (deliberatelyWrong ? "不正解" : "正解"))
            Fail("the verdict on " + chosen + " for " + question + " is " + Quote(verdict));
        if (!HeardSince(mark, EVENT_OBJECT_SHOW, 7))
            Fail("the verdict on " + chosen + " came with no mark shown after the choices");
        if (deliberatelyWrong) {
            ++wrong;
            Pump(500);
            if (Name(view, 1) != question || Name(view, 2) != count)
                Fail("a wrong answer did not ask the same question again");
            continue;
        }
        ++answered;
        if (remaining == 0) {
            WaitFor("the result screen",
                    [&] { return HeardSince(mark, EVENT_OBJECT_NAMECHANGE, CHILDID_SELF) && Name(view) == "結果"; });
            break;
        }
        --remaining;
        std::snprintf(expected, sizeof expected, "残り%03d問", remaining);
        WaitFor(expected, [&] { return HeardSince(mark, EVENT_OBJECT_NAMECHANGE, 2) && Name(view, 2) == expected; });
        const std::string following = Name(view, 1);
        if (following != question && !HeardSince(mark, EVENT_OBJECT_NAMECHANGE, 1))
            Fail("the next question " + following + " was shown without being announced");
    }

    // --- the result, without the last answer's mark
    std::vector<std::string> lines;
    for (LONG i = 1; i <= ChildCount(view); ++i)
        lines.push_back(Name(view, i));
    std::string joined;
    for (const std::string& l : lines)
        joined += " " + Quote(l);
    Log("result:" + joined);
    char wrongLine[64];
    std::snprintf(wrongLine, sizeof wrongLine, "不正解数 --------  %03d", wrong);
    if (lines.size() != 4 || lines[0].rfind("元素記号修得率 -- ", 0) != 0 || lines[1] != "元素記号暗記幅 -- 001～103" ||
        lines[2] != "出題数 ----------  030" || lines[3] != wrongLine)
        Fail("the result does not read as expected");

    // --- the about box
    PostMessageW(frame, WM_COMMAND, 57664, 0);  // Help > About, as the menu gives it
    HWND about = WaitFor("the about box", [] { return TopWindow(L"Tovikのﾊﾞｰｼﾞｮﾝ情報"); });
    Pump(200);
    const std::vector<Control> aboutControls = Controls(about);
    CheckControls(
        aboutControls,
        {{Push, "OK", "", ""},
         {Label,
          "Vorrin ver.2.0\n\nトーヴィク開発室 学習ソフトシリーズ 第2弾\n--------------開発スタッフ--------------\n"
          "企画 \n架空 太郎\nプログラム &グラフィック\n仮名 花子\n--------------------------------------\n\n"
          "http://www.example.org/tovik/",
          "", ""},
         {Label, "Copyright (C) 2026 トーヴィク開発室　無断転載を禁じます", "", ""},
         {ROLE_SYSTEM_GRAPHIC, "", "", ""}},
        "the about box");
    if (!(aboutControls[0].state & STATE_SYSTEM_DEFAULT))
        Fail("OK is not the about box's default button");
    Press(aboutControls[0].acc);
    WaitFor("the about box closing", [] { return TopWindow(L"Tovikのﾊﾞｰｼﾞｮﾝ情報") == nullptr; });

    mark = heard.size();
    Press(view);
    WaitFor("the title screen again",
            [&] { return HeardSince(mark, EVENT_OBJECT_NAMECHANGE, CHILDID_SELF) && Name(view) == "タイトル"; });
    Log("played " + std::to_string(answered) + " questions, " + std::to_string(wrong) +
        " wrong: the game through Active Accessibility alone");
    UnhookWinEvent(hook);
    UnhookWinEvent(alerts);
    TerminateProcess(program, 0);
    return 0;
}
