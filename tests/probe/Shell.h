#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FrameWnd.h"
#include "platform/View.h"
#include "tests/probe/Keys.h"
#include "tests/probe/Picture.h"

// The program's shell on the backend's real event loop: started as the program starts, driven
// through the system's own input and read back through the system.
namespace probe {

// One key of real keyboard input: its press, or its release.
struct Stroke {
    UINT vk;
    bool up;
};

enum class Button { Left, Right, Middle };

struct MenuItem {
    std::string text;  // UTF-8, with its mnemonic's &; empty for a separator
    UINT id;  // 0 for a separator
    bool enabled;
    bool showsShortcut;  // a key shown beside the text
};
struct Menu {
    std::string text;
    std::vector<MenuItem> items;
};

// What the frame's window has, as the window system holds it.
struct FrameStyle {
    bool visible;
    bool caption;
    bool closeBox;
    bool minimizeBox;
    bool maximizeBox;
    bool sizingBorder;  // the user can change its size
    bool icon;
    bool otherBars;  // a tool bar or a status bar beside the menu bar
};

// A key-down that reached the view's window, as the system delivered it: system keys (held with
// Alt, F10) are meant for the menu and go on to default processing.
struct KeyDown {
    UINT vk;
    bool system;
    bool operator==(const KeyDown&) const = default;
};

inline void PrintTo(const KeyDown& k, std::ostream* os) { *os << (k.system ? "system key " : "key ") << k.vk; }

class Shell {
public:
    Shell();
    ~Shell();  // ends a program still running
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // The program's start with an empty command line (theApp.InitInstance), then waits until the
    // frame is shown and active with the focus in the view; the records start empty.
    ::testing::AssertionResult Start();
    // The program's end without its loop (theApp.ExitInstance).
    void Stop();
    // The program's loop (theApp.Run) until it ends; its status, or 99 when it has not ended after
    // watchdogMs. The windows are gone then.
    int Run(int watchdogMs = 3000);
    bool FrameGone() const;  // the frame's window no longer exists or shows

    CFrameWnd* Frame() const;
    CView* View() const;

    // Geometry, as the window system has it, in screen coordinates.
    CRect FrameRect() const;  // the outer rectangle, borders and caption included
    CRect ViewRect() const;
    // What the system's borders, caption and the menu bar leave for a client area in the frame's
    // outer rectangle, with its style.
    CRect ClientWithin(CRect outer) const;
    int MenuBarHeight() const;
    CSize ViewCanvasSize() const;  // the area a canvas of the view's window covers
    FrameStyle Style() const;
    bool Minimized() const;
    bool Maximized() const;
    std::string Caption() const;  // UTF-8
    std::vector<Menu> MenuBar() const;

    // Input. A key press as the system delivers it to the focus window, with the modifiers held
    // but without their own key-downs; handled (with what it opens) before it returns, while
    // what was posted meanwhile still waits. Any menu it opens is closed again.
    void PressKey(UINT vk, Modifier modifiers = Modifier::None);
    void RepeatKey(UINT vk);  // a key-down of a held key, repeated by the system
    // Real keyboard input, each stroke through the system's input queue, handled before it
    // returns; a menu it opens is closed again after a while.
    void Type(const std::vector<Stroke>& strokes);
    // A key-down queued for the view behind whatever waits.
    void PostKeyDown(UINT vk);
    // A press and release of a button at a point of the view, handled before it returns.
    void Click(CPoint at, Button button = Button::Left);
    // Presses of the left button in quick succession at a point of the view, through the
    // system's input, so that it makes a double-click of two; handled before it returns.
    void Clicks(CPoint at, int count);

    // Input offered to the frame as the window system offers it, handled before it returns: none
    // reaches the view while a modal window blocks the frame.
    void OfferKey(UINT vk, Modifier modifiers = Modifier::None);
    void OfferClick(CPoint inView);
    // Whether the accelerator key, offered so, gives the frame its command once.
    bool TakesAccelerator(UINT vk, UINT command);

    // Commands as the menu gives them: at once, handled before it returns with nothing else
    // handled; or queued for the loop.
    void Choose(UINT command);
    void ChooseLater(UINT command);
    // The menu item with this label (UTF-8, with its mnemonic's &) chosen as a user does; false
    // when the menu bar has none.
    bool ChooseMenuItem(const std::string& label);
    void CloseLater();  // the close box
    void CloseWithKeysLater();  // the window system's keys for closing a window

    // Window events.
    void InvalidateViewPart(CRect part);  // a repaint of part of the view asked for
    // The window system finds part of the frame uncovered where the view is (part in the view's
    // coordinates) and asks the frame to repaint it.
    void ExposeOverView(CRect part);
    void Minimize();
    void Restore();
    void TryToMaximize();
    ::testing::AssertionResult TakeFocusFromView();  // the focus leaves the view, the frame stays active
    ::testing::AssertionResult GiveFocusToView();
    ::testing::AssertionResult ActivateAnotherWindow();  // a window of its own, shown beside the frame
    ::testing::AssertionResult ActivateFrame();
    bool ViewHasFocus() const;
    // Waits until the frame is the active window again with the focus in the view.
    ::testing::AssertionResult WaitForViewFocus(int timeoutMs = 3000);

    // What the view shows now, read from the window system.
    Picture Shown() const;
    // What draw paints on a white canvas of the view's size.
    Picture Drawn(const std::function<void(CDC&)>& draw) const;

    // What reached the windows since Start or the last ClearRecords.
    void ClearRecords();
    int Paints() const;  // the paints the system delivered to the view's window
    std::vector<UINT> AcceleratorCommands() const;  // the commands the accelerator table gave
    std::vector<KeyDown> ViewKeyDowns() const;
    std::vector<int> MenusOpened() const;  // positions in the menu bar of the menus that opened
    int MenuModes() const;  // times the menu bar took the keyboard

    struct State;

private:
    std::unique_ptr<State> m_state;
};

// What the program's start does for the window system before InitInstance (Start does it too).
void PrepareShell();
// The frame windows of this program the system shows now.
int ShownFrames();

// Handles every event that is waiting, and what those lead to, until nothing is left: a check
// that something did not happen looks after this.
void HandlePending();

// A folder of its own for a test's files, removed with what is in it; names in UTF-8.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string Path() const;
    std::string Name(const std::string& name) const;  // the path of a name in it
    std::string File(const std::string& name) const;  // a file written there; its path
    bool Exists(const std::string& name) const;
    int Entries() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

}  // namespace probe
