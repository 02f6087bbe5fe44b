// A screen reader's view of tovik.exe on Windows: starts the program and plays the screen-reader
// story (tests/e2e/a11y-story.txt) through Active Accessibility alone: AccessibleObjectFromWindow,
// the view's IAccessible and the controls' own, their default actions, and a WinEvent hook for
// what the program announces and what its view says (its alerts, heard from the program's start).
// Only the top-level windows are found by their captions.
// Usage: tovik-a11y-play TOVIK.EXE STORY. Exit status 0 when everything was heard and read as the
// story says.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

#include <oleacc.h>

#include "platform/win32/AccessibleId.h"
#include "platform/win32/WideText.h"
#include "tests/win32/a11y/Story.h"

namespace {

// Set when the client itself starts, before main, so the times in the log count from there and not
// from the start of the program played.
const auto t0 = std::chrono::steady_clock::now();

// Flushed line by line, so that a run killed from outside still shows how far it came.
void Log(const std::string& text)
{
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("[%7.3f] %s\n", t, text.c_str());
    std::fflush(stdout);
}

HANDLE program = nullptr;  // the program played, ended with the client however it ends

// Ends the client from any depth. Being noreturn, it lets RoleOf, VerdictOf and FindControl end in
// it without a value to return, and lets callers go on after a check as if what they looked for
// were there.
[[noreturn]] void Fail(const std::string& text)
{
    Log("FAIL: " + text);
    // Still null when the story cannot be read or the program does not start: then there is
    // nothing to end.
    if (program)
        TerminateProcess(program, 1);
    std::exit(1);
}

// One WinEvent as the hooks gave it. In the events looked at here, object is OBJID_CLIENT, and
// child is CHILDID_SELF for the view itself or the number of one of its items, counted from 1.
struct Heard {
    DWORD event;
    HWND hwnd;
    LONG object;
    LONG child;
};
// Only ever appended to. Player's mark and alertsRead are positions in it, so taking anything out
// would make them point at the wrong events.
std::vector<Heard> heard;
// Set before the hooks are, which listen to this process alone; TopWindow leaves out other
// processes' windows by it.
DWORD programId = 0;

// An out-of-context hook calls back on the thread that set it, while that thread handles messages.
// So heard needs no lock, but it grows only when messages are pumped.
void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD)
{
    heard.push_back({event, hwnd, object, child});
}

// Waits while letting messages, and with them the WinEvents, come in; a plain sleep would hear
// nothing. The queue is emptied at least once, even for 0 milliseconds.
void Pump(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        // Wakes at a message or after 10 ms, so that the end is noticed about on time even when
        // nothing arrives.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    } while (std::chrono::steady_clock::now() < end);
}

// Repeats the test until it gives something that counts as true, and returns that: a window
// handle, for example, or plain true. The test runs before the time is looked at, so it is tried
// at least once. It may run many times and, as in Hear, may do work of its own. On a timeout the
// run ends, so the caller never gets an empty result.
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

// The form in which IAccessible takes a child: 0 (CHILDID_SELF) is the object itself, 1 and up are
// its simple elements.
VARIANT Child(LONG id)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// Takes over the string and frees it. A null one, which is also what a getter that failed leaves
// behind, becomes an empty text.
std::string TakeBstr(BSTR text)
{
    std::string result = text ? Narrow(std::wstring_view(text, SysStringLen(text))) : std::string();
    SysFreeString(text);
    return result;
}

// The result code is not looked at: an object that gives no name reads as '', and the comparison
// with the story then shows it. Description and Value work the same way.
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
// Gives -1 when the role is not a number, or when none was given and the variant is still empty;
// no ROLE_SYSTEM value equals that.
LONG Role(IAccessible* acc, LONG child = CHILDID_SELF)
{
    VARIANT role;
    VariantInit(&role);
    acc->get_accRole(Child(child), &role);
    return role.vt == VT_I4 ? role.lVal : -1;
}
// With no numeric state it gives 0, which reads as no state bit set.
LONG State(IAccessible* acc, LONG child = CHILDID_SELF)
{
    VARIANT state;
    VariantInit(&state);
    acc->get_accState(Child(child), &state);
    return state.vt == VT_I4 ? state.lVal : 0;
}
// Stays 0 when the call fails, so loops from item 1 to the count do not run at all.
LONG ChildCount(IAccessible* acc)
{
    LONG count = 0;
    acc->get_accChildCount(&count);
    return count;
}

// Never returns null, as a failure ends the run. The reference returned belongs to the caller.
IAccessible* ClientObject(HWND hwnd)
{
    IAccessible* acc = nullptr;
    const HRESULT hr =
        AccessibleObjectFromWindow(hwnd, DWORD(OBJID_CLIENT), AccessibleInterfaceId, reinterpret_cast<void**>(&acc));
    if (FAILED(hr) || !acc)
        Fail("AccessibleObjectFromWindow failed: " + std::to_string(hr));
    return acc;
}

// Writes a line break as \n, so that a text of several lines stays on one line of the log.
std::string Quote(const std::string& s)
{
    std::string quoted = "'";
    for (char c : s)
        quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
    return quoted + "'";
}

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
        // The answer is an IDispatch, which says nothing by itself; its window tells which object
        // it is. If no window can be found, hwnd stays null and is printed so.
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
    // Releases the object that accNavigate may have handed over; only its description as text is
    // returned.
    VariantClear(&end);
    return text;
}

std::string DefaultAction(IAccessible* acc)
{
    BSTR text = nullptr;
    acc->get_accDefaultAction(Child(CHILDID_SELF), &text);
    return TakeBstr(text);
}

// One object as Active Accessibility tells it to a screen reader: its role, name, value,
// description, states, default action and place on the screen.
std::string Told(IAccessible* acc, LONG child = CHILDID_SELF)
{
    wchar_t text[128] = L"";
    const LONG role = Role(acc, child);
    std::string line = role >= 0 && GetRoleTextW(DWORD(role), text, 128) ? Narrow(text) : "(no role)";
    line += ' ';
    line += Quote(Name(acc, child));
    for (const auto& [what, told] : {std::pair{"value", Value(acc, child)}, {"description", Description(acc, child)}})
        if (!told.empty()) {
            line += std::string(", ") + what + ' ';
            line += Quote(told);
        }
    const LONG state = State(acc, child);
    // GetStateTextW names one state at a time, so the bits are taken singly. A state of 0x100010,
    // for example, has bits 4 and 20 set and adds two words: checked and focusable.
    for (int bit = 0; bit < 31; ++bit)
        if ((state >> bit) & 1 && GetStateTextW(DWORD(1) << bit, text, 128)) {
            line += ", ";
            line += Narrow(text);
        }
    BSTR action = nullptr;
    acc->get_accDefaultAction(Child(child), &action);
    if (const std::string a = TakeBstr(action); !a.empty())
        line += ", action " + Quote(a);
    LONG left = 0, top = 0, width = 0, height = 0;
    if (SUCCEEDED(acc->accLocation(&left, &top, &width, &height, Child(child))))
        line += ", at " + std::to_string(left) + "," + std::to_string(top) + " " + std::to_string(width) + "x" +
                std::to_string(height);
    return line;
}

// A rectangle as accLocation gives it: a corner and a size, not two corners.
struct Location {
    LONG left = 0, top = 0, width = 0, height = 0;
    // Edges may touch. A box at 10,10 of 20x20 is inside one at 10,10 of 30x20: its right edge is
    // 30 against 40, its bottom edge 30 against 30.
    bool Inside(const Location& outer) const
    {
        return left >= outer.left && top >= outer.top && left + width <= outer.left + outer.width &&
               top + height <= outer.top + outer.height;
    }
};

// The controls of a dialog as a screen reader walks them: the children of the dialog's client
// object, each a window whose own client object is the control.
struct Control {
    // The control's own client object, by which it can be pressed or asked again later. It is null
    // in the Control that Dialog builds from the story only to compare.
    IAccessible* acc;
    LONG role;
    std::string name, value, description;
    LONG state;
    Location where;
};
// Reads all controls at the moment of the call. The texts, state and place in the result do not
// follow later changes; to see those, ask acc again as Choose and Type do, or call this anew.
std::vector<Control> Controls(HWND dialog)
{
    IAccessible* client = ClientObject(dialog);
    const LONG count = ChildCount(client);
    std::vector<VARIANT> children(std::size_t(count > 0 ? count : 0));
    LONG got = 0;
    // A partial answer counts as a failure: the loop below would meet empty variants, and Dialog
    // pairs controls with the story's lines by position.
    if (count <= 0 || FAILED(AccessibleChildren(client, 0, count, children.data(), &got)) || got != count)
        Fail("the dialog's children are not told: " + std::to_string(got) + " of " + std::to_string(count));
    std::vector<Control> controls;
    for (VARIANT& child : children) {
        IAccessible* window = nullptr;
        HWND hwnd = nullptr;
        // Each child must be an object of its own that belongs to a window. A simple element,
        // given as a number, would have no window from which to get a client object.
        if (child.vt != VT_DISPATCH ||
            FAILED(child.pdispVal->QueryInterface(AccessibleInterfaceId, reinterpret_cast<void**>(&window))) ||
            FAILED(WindowFromAccessibleObject(window, &hwnd)) || !hwnd)
            Fail("a child of the dialog is no control's window");
        // Two references to the child are held, one from QueryInterface and one in the variant.
        // From here on the window handle is enough.
        window->Release();
        child.pdispVal->Release();
        IAccessible* acc = ClientObject(hwnd);
        Control c{acc, Role(acc), Name(acc), Value(acc), Description(acc), State(acc), {}};
        acc->accLocation(&c.where.left, &c.where.top, &c.where.width, &c.where.height, Child(CHILDID_SELF));
        controls.push_back(std::move(c));
    }
    return controls;
}

// Dialog compares controls by this text, so role, name, value and description must all match
// exactly, while state and place are left out. A push button reads as [43 'OK' '' ''], since
// ROLE_SYSTEM_PUSHBUTTON is 43.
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

// Goes through all top-level windows with the caption and keeps the last one that is visible and
// belongs to the program. A hidden window is not found, and this is how Closed can take a window
// that is merely hidden as closed.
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

// Looks only at what has already come in and does not pump. To wait for an event, call it from a
// WaitFor test.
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

// Filled once in main, before the program starts, and not changed afterwards: All hands out
// pointers into its steps.
Story story;

// Only a step whose system is not empty counts, not the same word without one. The words asked for
// here are no actions; main's loop passes over them.
bool Declared(const std::string& word)
{
    for (const StoryStep& s : story.steps)
        if (s.word == word && !s.system.empty())
            return true;
    return false;
}
// Keeps the story's order, which Question relies on to pair the choices with the view's items.
std::vector<const StoryStep*> All(const std::string& word)
{
    std::vector<const StoryStep*> found;
    for (const StoryStep& s : story.steps)
        if (s.word == word)
            found.push_back(&s);
    return found;
}
// A field that is not there reads as empty, so optional ones need no check: a question line with
// three fields gives '' for the fourth, which is not wrong-first.
std::string Field(const StoryStep& step, std::size_t i) { return i < step.fields.size() ? step.fields[i] : ""; }

// The story's roles as Active Accessibility gives them.
LONG RoleOf(const std::string& role)
{
    // A group and a radiogroup have the same role here. Dialog tells them apart by the story's
    // word, since only the latter must enclose its radio buttons.
    const std::pair<const char*, LONG> roles[] = {
        {"image", ROLE_SYSTEM_GRAPHIC},    {"text", ROLE_SYSTEM_STATICTEXT}, {"button", ROLE_SYSTEM_PUSHBUTTON},
        {"edit", ROLE_SYSTEM_TEXT},        {"group", ROLE_SYSTEM_GROUPING},  {"radiogroup", ROLE_SYSTEM_GROUPING},
        {"radio", ROLE_SYSTEM_RADIOBUTTON}};
    for (const auto& [name, value] : roles)
        if (role == name)
            return value;
    Fail("the story names a role " + role + " unknown here");
}

// A control line: its role, name and the options after them.
struct StoryControl {
    std::string role, name, value, description;
    bool checked = false, isDefault = false;
};
// Splits a line's fields into role, name and options: edit, Box, value=3 gives the value 3, cut
// after the 6 characters of value=. An unknown option ends the run, so that a misspelt one is not
// quietly passed over. Dialog looks at checked for radio buttons only, and at default for buttons
// only.
StoryControl ControlOf(const StoryStep& line)
{
    StoryControl c{Field(line, 0), Field(line, 1), {}, {}};
    for (std::size_t i = 2; i < line.fields.size(); ++i) {
        const std::string& f = line.fields[i];
        if (f.rfind("value=", 0) == 0)
            c.value = f.substr(6);
        else if (f.rfind("description=", 0) == 0)
            c.description = f.substr(12);
        else if (f == "checked")
            c.checked = true;
        else if (f == "default")
            c.isDefault = true;
        else
            Fail("line " + std::to_string(line.line) + ": unknown option " + f);
    }
    return c;
}

// One answer's place in the view: the key it is called by, its description, and its box measured
// from the view's corner.
struct Choice {
    std::string key, description;
    Location box;
};
std::vector<Choice> Choices()
{
    std::vector<Choice> choices;
    for (const StoryStep* s : All("choice")) {
        // The story gives left, top, right and bottom, while Location holds a size. Thus 10, 20,
        // 110, 60 becomes a box at 10,20 of 100x40.
        const LONG left = std::stol(Field(*s, 2)), top = std::stol(Field(*s, 3));
        choices.push_back(
            {Field(*s, 0), Field(*s, 1), {left, top, std::stol(Field(*s, 4)) - left, std::stol(Field(*s, 5)) - top}});
    }
    return choices;
}
// The verdict's item for a right or a wrong answer: its name and description.
std::pair<std::string, std::string> VerdictOf(const std::string& which)
{
    for (const StoryStep* s : All("verdict"))
        if (Field(*s, 0) == which)
            return {Field(*s, 1), Field(*s, 2)};
    Fail("the story has no verdict for a " + which + " answer");
}

// Plays the story's steps, which main hands over one at a time in their order. Window comes first,
// as it finds the view that the other steps read. Dialog and Message put windows on a stack, the
// steps for controls work on the top one, and Closed takes windows off again. Presses and answers
// set mark, from which Screen and Question look for the announcements that follow. Alerts go their
// own way: from heard through ReadAlerts into said, where Hear takes them one by one.
struct Player {
    HWND frame = nullptr, viewWindow = nullptr;
    IAccessible* view = nullptr;
    std::vector<HWND> windows;  // the program's windows opened by the story and still open, last on top
    // The length of heard just before the last press or answer: events from this position on can
    // be its effect, earlier ones cannot.
    std::size_t mark = 0;
    bool pressed = false;  // whether mark is set
    std::string last;  // the last question's name
    // Set by main from the story's menu-command step; 0 means that none has been given yet.
    LONG menuCommand = 0;
    bool inMessage = false;  // whether the window on top is a message box
    std::vector<std::string> said;  // the texts of the view's alerts, in order
    std::size_t alertsRead = 0;  // how many of the events heard were looked at for alerts
    std::size_t told = 0;  // how many of said were taken

    // Reads the text of each alert of the view heard since the last call. The view keeps only its
    // last few, so they are read as they come, not when the story asks.
    void ReadAlerts()
    {
        // Moves past every event, whether it is an alert or not, so that none is looked at twice.
        // Counting starts at 0, so alerts that came before Window found the view are still read at
        // the first call.
        for (; alertsRead < heard.size(); ++alertsRead) {
            // A copy, which stays valid if an event heard during the calls below makes the vector
            // grow and move its elements.
            const Heard h = heard[alertsRead];
            if (h.event != EVENT_SYSTEM_ALERT || h.hwnd != viewWindow || h.object != OBJID_CLIENT)
                continue;
            // As a screen reader takes it: the object of the event, here the view with the child.
            IAccessible* alert = nullptr;
            VARIANT child;
            VariantInit(&child);
            const HRESULT hr = AccessibleObjectFromEvent(h.hwnd, DWORD(h.object), DWORD(h.child), &alert, &child);
            if (FAILED(hr) || !alert || child.vt != VT_I4)
                Fail("the object of the view's alert " + std::to_string(h.child) +
                     " is not found: " + std::to_string(hr));
            // AccessibleObjectFromEvent asks the child for an object of its own: a simple element
            // answers S_FALSE, an error says there is no such child (Wine's forgives that).
            IDispatch* own = nullptr;
            if (const HRESULT asked = alert->get_accChild(child, &own); asked != S_FALSE || own)
                Fail("the view's alert " + std::to_string(h.child) + " is no simple element: get_accChild answers " +
                     std::to_string(asked));
            const std::string text = Name(alert, child.lVal);
            // An alert the view has already dropped would no longer read as one. Without this
            // check its empty or foreign text would be taken for something said.
            if (Role(alert, child.lVal) != ROLE_SYSTEM_ALERT || text.empty())
                Fail("the view's alert " + std::to_string(h.child) +
                     " is gone or no alert when read: " + Told(alert, child.lVal));
            alert->Release();
            said.push_back(text);
        }
    }

    // Takes exactly one alert, the next not yet taken. The story must therefore name the alerts in
    // the order they come, leaving none out: an unexpected one in between fails here instead of
    // being skipped.
    void Hear(const std::string& text, bool urgently = false)
    {
        // Active Accessibility's alert event carries no urgency, so the story has to declare that
        // this is not told. The text is then checked like any other.
        if (urgently && !Declared("said-without-urgency"))
            Fail("the story asks for something said urgently, which the view's alerts cannot tell");
        WaitFor(Quote(text) + " said", [&] {
            ReadAlerts();
            return said.size() > told;
        });
        // Counts the alert as taken, so the next call waits for the one after it.
        const std::string& got = said[told++];
        if (!StoryMatches(story, text, got))
            Fail("said " + Quote(got) + ", not " + Quote(text));
        Log("said " + Quote(got));
    }

    // Allows half a second for something to be said. An alert that came earlier and was not taken
    // by a Hear step also fails here.
    void Quiet()
    {
        Pump(500);
        ReadAlerts();
        if (said.size() > told)
            Fail("said after all: " + Quote(said[told]));
    }

    // Must run before any step that uses frame or view. The main window gets 30 seconds instead of
    // 10, as the program has only just been started; the view is then looked for among its direct
    // children.
    void Window(const std::string& caption)
    {
        frame = WaitFor(
            "the main window", [&] { return TopWindow(Widen(caption).c_str()); }, 30);
        viewWindow = WaitFor("the view", [&] { return FindWindowExW(frame, nullptr, L"TovikView", nullptr); });
        view = ClientObject(viewWindow);
    }

    // Its siblings are its window's: it answers as the system's own object for the client area.
    void NavigatesAsItsWindow()
    {
        IAccessible* standard = nullptr;
        if (FAILED(CreateStdAccessibleObject(viewWindow, OBJID_CLIENT, AccessibleInterfaceId,
                                             reinterpret_cast<void**>(&standard))) ||
            !standard)
            Fail("no standard object for the view's window");
        // The answers are compared as text, result code included: where the standard object finds
        // nothing in a direction, the view must answer with the same code.
        for (const auto& [direction, name] : {std::pair{NAVDIR_NEXT, "next"}, std::pair{NAVDIR_PREVIOUS, "previous"}}) {
            const std::string got = Navigated(view, direction), want = Navigated(standard, direction);
            Log("the view's " + std::string(name) + ": " + got);
            if (got != want)
                Fail("the view's " + std::string(name) + " is " + got + ", the standard object's " + want);
        }
        standard->Release();
    }

    void Screen(const std::string& name, const std::string& description, const std::vector<StoryStep>& items)
    {
        // Once something has been pressed, it is not enough that the view has the new name: a name
        // change must also have been heard since the press, or a screen reader would not know of
        // the new screen. Before the first press there is no such mark, and the name alone
        // decides.
        if (pressed)
            WaitFor("the screen " + name + " announced",
                    [&] { return HeardSince(mark, EVENT_OBJECT_NAMECHANGE, CHILDID_SELF) && Name(view) == name; });
        else
            WaitFor("the screen " + name, [&] { return Name(view) == name; });
        // Read before the checks, so that a failure can show each item as it was at this point.
        std::vector<std::string> read;
        for (LONG i = 1; i <= ChildCount(view); ++i)
            read.push_back(std::to_string(Role(view, i)) + " " + Quote(Name(view, i)) + " " +
                           Quote(Description(view, i)));
        Log("the view: " + Told(view));
        for (LONG i = 1; i <= ChildCount(view); ++i)
            Log("  item " + std::to_string(i) + ": " + Told(view, i));
        if (Description(view) != description)
            Fail("the screen " + name + " is described as " + Quote(Description(view)) + ", not " + Quote(description));
        // A screen without item lines is checked for its name and description only.
        if (items.empty())
            return;
        if (ChildCount(view) != LONG(items.size()))
            Fail("the screen " + name + " has " + std::to_string(ChildCount(view)) + " items, not " +
                 std::to_string(items.size()));
        for (LONG i = 1; i <= LONG(items.size()); ++i) {
            // The view counts its items from 1, the story's lines from 0: item 1 is compared with
            // items[0].
            const StoryStep& item = items[std::size_t(i - 1)];
            if (Role(view, i) != RoleOf(Field(item, 0)) || !StoryMatches(story, Field(item, 1), Name(view, i)) ||
                Description(view, i) != Field(item, 2))
                Fail("the screen " + name + "'s item " + std::to_string(i) + " reads as " + read[std::size_t(i - 1)] +
                     ", not as the story's line " + std::to_string(item.line));
        }
    }

    void Menu()
    {
        if (!menuCommand)
            Fail("no menu command for the menu's item");
        // Posted and not sent: a sent message returns only when it has been handled, and a command
        // that opens a modal window would hold this client until that window closes.
        PostMessageW(frame, WM_COMMAND, WPARAM(menuCommand), 0);
    }

    // Called before the checks, so that the log holds the whole window when one of them fails.
    static void LogWindow(HWND hwnd, const std::vector<Control>& controls)
    {
        IAccessible* client = ClientObject(hwnd);
        Log("window: " + Told(client));
        client->Release();
        for (const Control& c : controls)
            Log("  control: " + Told(c.acc));
    }

    void Dialog(const std::string& caption, const std::vector<StoryStep>& lines)
    {
        const HWND w = WaitFor("the window " + caption, [&] { return TopWindow(Widen(caption).c_str()); });
        // A story may look at the same window twice in a row; it goes on the stack only once.
        if (windows.empty() || windows.back() != w)
            windows.push_back(w);
        // Without control lines the step just waits for the window and makes it the one on top.
        if (lines.empty())
            return;
        Pump(200);
        const std::vector<Control> controls = Controls(w);
        LogWindow(w, controls);
        // From here on controls[i] exists for every line i.
        if (controls.size() != lines.size())
            Fail(caption + " has " + std::to_string(controls.size()) + " controls, not " +
                 std::to_string(lines.size()));
        // Positions of the radio buttons met since the last frame. For the lines radio, radio,
        // radiogroup it holds 0 and 1 when the frame at 2 comes, and both must lie inside that
        // frame.
        std::vector<std::size_t> radios;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const StoryControl want = ControlOf(lines[i]);
            const Control& got = controls[i];
            // Made only to be described: Describe reads neither the null object nor the state of
            // 0.
            const Control expected{nullptr, RoleOf(want.role), want.name, want.value, want.description, 0, {}};
            if (Describe(got) != Describe(expected))
                Fail(caption + "'s control " + std::to_string(i + 1) + " reads as " + Describe(got) + ", not " +
                     Describe(expected));
            // Works both ways: a button the story marks must be checked, and one it does not mark
            // must not be.
            if (want.role == "radio" && ((got.state & STATE_SYSTEM_CHECKED) != 0) != want.checked)
                Fail("the radio button " + want.name + (want.checked ? " is not" : " is") + " checked");
            if (want.role == "button" && ((got.state & STATE_SYSTEM_DEFAULT) != 0) != want.isDefault)
                Fail(want.name + (want.isDefault ? " is not" : " is") + " the default button");
            // A radio group's buttons are those before it, back to the frame before.
            if (want.role == "radio")
                radios.push_back(i);
            else if (want.role == "group")
                radios.clear();
            else if (want.role == "radiogroup") {
                for (std::size_t r : radios)
                    if (!controls[r].where.Inside(got.where))
                        Fail("the radio button " + controls[r].name + " is not inside the frame " + got.name);
                radios.clear();
            }
        }
    }

    // Searches only the window on top and gives the first control with the name; role 0 accepts
    // any role. The controls are read anew at each call, so the state in the result is current.
    const Control FindControl(const std::string& name, LONG role = 0)
    {
        if (windows.empty())
            Fail("no window open to find " + name + " in");
        for (const Control& c : Controls(windows.back()))
            if (c.name == name && (!role || c.role == role))
                return c;
        Fail("no control " + name + " in the window on top");
    }

    void DefaultActionIs(const std::string& name, const std::string& action)
    {
        const std::string got = DefaultAction(FindControl(name).acc);
        if (got != action)
            Fail(name + "'s default action is " + Quote(got) + ", not " + Quote(action));
    }

    void Message(const std::string& caption, const std::string& text)
    {
        const HWND box = WaitFor("the message box " + caption, [&] { return TopWindow(Widen(caption).c_str()); });
        windows.push_back(box);
        // Lets PressOn find the box's button by its name alone if the story declares that such
        // controls tell no roles. Closed resets it.
        inMessage = true;
        Pump(200);
        bool said = false, ok = false;
        const bool unroled = Declared("message-controls-unroled");
        const std::vector<Control> controls = Controls(box);
        LogWindow(box, controls);
        for (const Control& c : controls) {
            // Some control must carry the text and some control the name OK; others, such as an
            // icon, are passed over. When the story declares the roles untold, the name alone
            // decides.
            said = said || ((unroled || c.role == ROLE_SYSTEM_STATICTEXT) && c.name == text);
            ok = ok || ((unroled || c.role == ROLE_SYSTEM_PUSHBUTTON) && c.name == "OK");
        }
        if (!said || !ok)
            Fail("the message box " + caption + " does not read " + Quote(text) + " with an OK button");
    }

    void PressOn(const std::string& name)
    {
        const bool unroled = inMessage && Declared("message-controls-unroled");
        // Taken before the press, because the announcements it causes may come in while the press
        // is still under way.
        mark = heard.size(), pressed = true;
        // The name view stands for the main window's view itself, not for a control in the window
        // on top.
        if (name == "view") {
            Press(view);
        } else {
            // In a message box whose controls tell no roles, asking for a push button would find
            // nothing, so any role is accepted there.
            const Control button = FindControl(name, unroled ? 0 : ROLE_SYSTEM_PUSHBUTTON);
            HWND hwnd = nullptr;
            if (button.role == ROLE_SYSTEM_CLIENT && SUCCEEDED(WindowFromAccessibleObject(button.acc, &hwnd)))
                PostMessageW(hwnd, BM_CLICK, 0, 0);  // a client area has no default action
            else
                Press(button.acc);
        }
    }

    // A window counts as closed once no visible window of the program has its caption.
    void Closed(const std::string& caption)
    {
        const std::wstring wide = Widen(caption);
        WaitFor(caption + " closing", [&] { return TopWindow(wide.c_str()) == nullptr; });
        // Several windows may have gone together, so all that are no longer visible are taken off
        // the top. The handle of a destroyed window is not visible either.
        while (!windows.empty() && !IsWindowVisible(windows.back()))
            windows.pop_back(), inMessage = false;
    }

    void Choose(const std::string& name)
    {
        const Control radio = FindControl(name, ROLE_SYSTEM_RADIOBUTTON);
        Press(radio.acc);
        // Asks the control's own object again, since the state stored in radio is from before the
        // press.
        WaitFor(name + " checked", [&] { return (State(radio.acc) & STATE_SYSTEM_CHECKED) != 0; });
        // Read anew after the change: if another radio button is still checked, the two do not
        // exclude each other as one group would.
        for (const Control& c : Controls(windows.back()))
            if (c.role == ROLE_SYSTEM_RADIOBUTTON && c.name != name && (c.state & STATE_SYSTEM_CHECKED))
                Fail(c.name + " stays checked beside " + name + ": not one group");
    }

    void Type(const std::string& box, const std::string& text)
    {
        const Control edit = FindControl(box, ROLE_SYSTEM_TEXT);
        // The string stays this side's to free, whether or not the call succeeds.
        BSTR value = SysAllocString(Widen(text).c_str());
        const HRESULT hr = edit.acc->put_accValue(Child(CHILDID_SELF), value);
        SysFreeString(value);
        if (FAILED(hr))
            Fail("put_accValue on " + box + " failed: " + std::to_string(hr));
        // Reads the value back from the control, so that a call which reports success but changes
        // nothing is noticed.
        WaitFor(box + " holding " + text, [&] { return Value(edit.acc) == text; });
    }

    // Plays one question through: waits for it, checks its six items, hears it said, answers, and
    // hears the verdict. With wrongFirst it does so twice, first with a wrong answer, after which
    // the same question must come again.
    void Question(const std::string& name, const std::string& count, const std::string& symbol, bool wrongFirst)
    {
        Shown(name, count);
        // Items 3 to 6 of the view belong to choices 0 to 3, so the story needs at least four
        // choice lines, in the order of the items.
        const std::vector<Choice> choices = Choices();
        for (const std::string& answer :
             wrongFirst ? std::vector<std::string>{"wrong", "right"} : std::vector<std::string>{"right"}) {
            // Everything is read from the view again in each round; nothing is carried over from
            // before a wrong answer.
            const LONG items = ChildCount(view);
            std::string all;
            for (LONG i = 1; i <= items; ++i) {
                all += ' ';
                all += Quote(Name(view, i)) + "/" + Description(view, i);
            }
            Log("question" + all);
            if (items != 6 || Name(view, 1) != name || Description(view, 1) != "問題の元素名" ||
                Role(view, 1) != ROLE_SYSTEM_STATICTEXT || Name(view, 2) != count ||
                Role(view, 2) != ROLE_SYSTEM_STATICTEXT || !Description(view, 2).empty())
                Fail("the question does not read as " + name + ", " + count + " and its four choices");
            // accLocation gives places on the screen, the story gives them from the view's corner.
            // With the view at 100,50, a choice at 120,90 is compared as 20,40.
            Location at;
            view->accLocation(&at.left, &at.top, &at.width, &at.height, Child(CHILDID_SELF));
            LONG right = 0, other = 0;
            for (LONG i = 3; i <= 6; ++i) {
                const Choice& choice = choices[std::size_t(i - 3)];
                Location box;
                view->accLocation(&box.left, &box.top, &box.width, &box.height, Child(i));
                if (Role(view, i) != ROLE_SYSTEM_PUSHBUTTON || Description(view, i) != choice.description)
                    Fail("choice " + std::to_string(i) + " is no button described as " + choice.description);
                if (box.left - at.left != choice.box.left || box.top - at.top != choice.box.top ||
                    box.width != choice.box.width || box.height != choice.box.height)
                    Fail("the choice " + choice.key + " " + Name(view, i) + " is not where it is drawn");
                // right is 0 while no choice has the symbol, then that item's number, and -1 from
                // the second match on: matches at 3 and 5 give 3, then -1, which the check below
                // refuses. other ends as the last choice with another name, so with the right one
                // at 6 it is 5.
                if (Name(view, i) == symbol)
                    right = right ? -1 : i;
                else
                    other = i;
            }
            if (right <= 0)
                Fail("not exactly one choice is named " + symbol + ", the symbol of " + name);
            std::vector<std::pair<std::string, std::string>> symbols;
            for (LONG i = 3; i <= 6; ++i)
                symbols.emplace_back(choices[std::size_t(i - 3)].key, Name(view, i));
            // The text expected is built from the choices as the view names them now, each with
            // its key, so what is said must agree with what is shown.
            Hear(SaidQuestion(story, name, count, symbols));
            const LONG choice = answer == "right" ? right : other;
            // Kept from before the press, since the item may read differently afterwards.
            const std::string chosen = Name(view, choice);
            mark = heard.size(), pressed = true;
            Press(view, choice);
            // The verdict's mark is an item shown for the pause only, while the program answers
            // nobody: gone by the time it is asked for, so the verdict is taken from what is said.
            Log("chose " + Quote(chosen));
            Hear(VerdictOf(answer).second, true);
            // Items 3 to 6 are the choices, so the mark is the item after them, 7. It can no
            // longer be read, but the event of its showing stays in heard.
            if (!HeardSince(mark, EVENT_OBJECT_SHOW, 7))
                Fail("the verdict on " + chosen + " came with no mark shown after the choices");
            if (answer == "wrong") {
                // Leaves time for a new question to appear, if the program wrongly moved on,
                // before the name and count are compared.
                Pump(500);
                if (Name(view, 1) != name || Name(view, 2) != count)
                    Fail("a wrong answer did not ask the same question again");
            }
        }
        // Tells the next call of Shown that an answer came before it, and which name needs no new
        // announcement.
        last = name;
    }

    // Waits for the question: after an answer, its count and (when it is another) its name announced.
    void Shown(const std::string& name, const std::string& count)
    {
        // Before the first question is answered there is no mark to count from, so reading the
        // name and the count is enough.
        if (last.empty()) {
            WaitFor("the question " + name, [&] { return Name(view, 1) == name && Name(view, 2) == count; });
            return;
        }
        // The count, item 2, must be announced after every answer. The name, item 1, needs an
        // announcement only when it differs from the last question's.
        WaitFor(count, [&] { return HeardSince(mark, EVENT_OBJECT_NAMECHANGE, 2) && Name(view, 2) == count; });
        if (Name(view, 1) != name || (name != last && !HeardSince(mark, EVENT_OBJECT_NAMECHANGE, 1)))
            Fail("the next question reads " + Name(view, 1) + ", announced or not, not " + name);
    }
};

}  // namespace

// Exits with 2 for a wrong command line, 1 through Fail, and 0 when every step has been played.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tovik-a11y-play TOVIK.EXE STORY\n");
        return 2;
    }
    try {
        // Read before anything is started, so that an unreadable story leaves no program behind.
        story = ReadStory(argv[2], "msaa");
    } catch (const std::exception& e) {
        Fail(e.what());
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The quotes keep a path with spaces in one piece. The string must be writable, as
    // CreateProcessW may change the command line in place.
    std::wstring command = L"\"" + Widen(argv[1]) + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // Started suspended, so that the hooks hear it from its first alert on.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &si, &pi))
        Fail("could not start " + std::string(argv[1]));
    programId = pi.dwProcessId;
    program = pi.hProcess;
    // This range also takes in the events between showing and name change; HeardSince and
    // ReadAlerts pick theirs by number. Alerts have a hook of their own because their number lies
    // far below, and one range over both would bring in everything between.
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_NAMECHANGE, nullptr, OnEvent, programId,
                                               0, WINEVENT_OUTOFCONTEXT);
    const HWINEVENTHOOK alerts =
        SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, OnEvent, programId, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook || !alerts)
        Fail("SetWinEventHook failed");
    // Only now, with both hooks in place, may the program run.
    ResumeThread(pi.hThread);
    CloseHandle(pi.hThread);

    Player player;
    // The steps run strictly in the story's order, each ending the run if it fails. The words in
    // the last condition do nothing here: they are data that other steps look up through All and
    // Declared. Any other word is refused, so a misspelt step cannot pass unnoticed.
    for (const StoryStep& step : story.steps) {
        const std::string& w = step.word;
        const auto f = [&](std::size_t i) { return Field(step, i); };
        if (w == "window")
            player.Window(f(0));
        else if (w == "screen")
            player.Screen(f(0), f(1), step.lines);
        else if (w == "view-navigates-as-its-window")
            player.NavigatesAsItsWindow();
        else if (w == "menu-command")
            player.menuCommand = std::stol(f(0));
        else if (w == "menu")
            player.Menu();
        else if (w == "dialog")
            player.Dialog(f(0), step.lines);
        else if (w == "default-action")
            player.DefaultActionIs(f(0), f(1));
        else if (w == "message")
            player.Message(f(0), f(1));
        else if (w == "press")
            player.PressOn(f(0));
        else if (w == "closed")
            player.Closed(f(0));
        else if (w == "choose")
            player.Choose(f(0));
        else if (w == "type")
            player.Type(f(0), f(1));
        else if (w == "question")
            player.Question(f(0), f(1), f(2), f(3) == "wrong-first");
        else if (w == "said")
            player.Hear(f(0));
        else if (w == "quiet")
            player.Quiet();
        else if (w != "choice" && w != "said-question" && w != "verdict" && w != "blank" &&
                 w != "said-without-urgency" && w != "message-controls-unroled")
            Fail("the story's line " + std::to_string(step.line) + ": no step " + w + " here");
    }
    Log("the story played through Active Accessibility alone");
    UnhookWinEvent(hook);
    UnhookWinEvent(alerts);
    // The story need not close the program itself: it is ended here, as Fail ends it on the other
    // way out.
    TerminateProcess(program, 0);
    return 0;
}
