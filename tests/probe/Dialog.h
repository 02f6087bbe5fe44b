#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Types.h"
#include "tests/probe/Canvas.h"
#include "tests/probe/Keys.h"
#include "tests/probe/Picture.h"

// The program's dialogs run in their real modal loops and driven as a user drives them: keys go
// to the control with the focus and clicks to a control, through the system's input handling
// (the dialog manager's included). Controls are named by their template ids.
namespace probe {

enum class ControlKind { Edit, Text, GroupBox, Radio, PushButton, Icon, Other };

struct ControlInfo {
    int id;
    ControlKind kind;
    CRect rect;  // pixels of the dialog's client area
    CString text;  // as the control holds it ("&&" not yet shown as "&"); empty for an icon
    bool tabStop;  // Tab stops on it
    bool visible;
    bool centred;  // a centred static text
};

// An open dialog of the program's, as the steps of WhileModal see it.
class Dialog {
public:
    explicit Dialog(void* window) : m_window(window) {}

    bool IsOpen() const;
    CString Caption() const;
    CString OwnerCaption() const;  // of the window it is owned by; empty for none
    int Focus() const;  // the id of the control with the focus; 0 when the focus is elsewhere
    // Whether the focus is on the control within the time, events handled meanwhile: after a
    // message box, some window systems hand the activation back only with their own events.
    bool FocusComesTo(int id, int timeoutMs = 1000);
    CString ItemText(int id) const;
    CString SelectedText(int id) const;  // of an edit box
    bool IsChecked(int id) const;
    int DefaultButton() const;  // the id Enter presses when the focus is on no push button
    bool Binds(const CWnd& member, int id) const;  // member stands for control id

    // As a user does: click into the box, select all its text, delete it, type (Japanese comes
    // as the characters an input method commits).
    void TypeInto(int id, const CString& text);
    // As a user pastes: the clipboard set to text, a click into the box, its text selected, then
    // the system's paste key (where the probe cannot set the clipboard, the paste event it sends).
    void Paste(int id, const CString& text);
    void Click(int id);  // a left click in the middle of the control
    void PressKey(UINT vk, Modifier modifiers = Modifier::None);  // in the control with the focus
    void CloseBox();  // the close box (the system menu's Close gives the same command)
    void SetItemText(int id, const CString& text);  // as a program sets it, not typed

    std::vector<ControlInfo> Controls() const;  // in template order
    CSize ClientSize() const;
    bool FixedSize() const;
    CSize BaseUnits() const;  // the pixels of 4 × 8 dialog units
    CString FontFamily() const;  // the installed family that serves the dialog's font
    int FontPixelHeight() const;  // the em height asked for
    TextBox Measure(const CString& text) const;  // in the dialog's font
    Picture Shot() const;  // the client area as it is shown, the controls' drawing included

private:
    void* m_window;
};

// Runs action, which opens a modal dialog of the program's, and steps once that dialog is shown
// and holds the focus. A dialog left open by the steps fails the test and is cancelled, so is
// one that never comes up.
void WhileModal(const std::function<void()>& action, const std::function<void(Dialog&)>& steps);
int RunModal(CDialog& dialog, const std::function<void(Dialog&)>& steps);

bool AnyDialogShown();
bool Attached(const CWnd& wnd);  // stands for a window of the system's now
int ScreenDpi();

// The data exchange's messages: the layer's own wording, the same on every backend.
inline std::string IntegerMessage() { return "整数を入力してください。"; }
inline std::string RangeMessage(int lo, int hi)
{
    return std::to_string(lo) + " から " + std::to_string(hi) + " までの整数を入力してください。";
}

// A plain top-level window of the test's own with a CWnd for it, to own a dialog.
class OwnerWindow {
public:
    OwnerWindow();
    ~OwnerWindow();
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;

    CWnd& Wnd();
    CString Caption() const;
    // Input as the system delivers it: none reaches a window that a modal dialog blocks.
    void PressKey(UINT vk);
    void Click(CPoint at);
    bool Repaints(int timeoutMs = 3000);  // asks for a paint, and whether one came in the time
    int Keys() const;
    int Clicks() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

}  // namespace probe
