/*
 * Drives the program's modal dialogs on the Qt backend with QTest's keys and clicks, and reads
 * their state straight from the Qt widgets. WhileModal polls from inside the dialog's modal loop
 * and, once the dialog is active, hands the test's steps a Dialog wrapped round the live widget,
 * which is valid only during those steps. Lookups go from a template id to a widget, then by cast
 * to the kind of control needed. A plain owner window counts the input and paints that reach it.
 * The Shell methods at the end send input to the frame's window handle rather than its widgets, so
 * a modal dialog can hold it back.
 */
#include "tests/probe/Dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "platform/FrameWnd.h"
#include "platform/View.h"
#include "platform/qt/DialogBuilder.h"
#include "platform/qt/FontMapping.h"
#include "platform/qt/KeyCodes.h"
#include "platform/qt/WndPeer.h"
#include "tests/probe/Events.h"
#include "tests/probe/Shell.h"
#include "tests/probe/qt/QtKeys.h"
#include "tests/probe/qt/QtPictures.h"
#include "tests/support/ModalWindows.h"

namespace probe {
namespace {

// The cast checks nothing: the pointer must have been a TemplateDialog* when it was turned into
// void*, as the one WhileModal passes is.
TemplateDialog& Widget(void* window) { return *static_cast<TemplateDialog*>(window); }

QString Q(const CString& text) { return QString::fromStdString(text.str()); }
CString C(const QString& text) { return CString(text.toStdString()); }

// Qt has separate codes for the two Enter keys, so Return with Keypad held becomes Key_Enter; any
// other key ignores the Keypad flag here.
Qt::Key QtKey(UINT vk, Modifier modifiers)
{
    if (vk == Key::Return && Holds(modifiers, Modifier::Keypad))
        return Qt::Key_Enter;
    return Qt::Key(QtKeyFromVirtualKey(vk));
}

// The order matters: static text is tested before the general QLabel, so only a label that is not
// static text counts as an icon.
ControlKind KindOf(QWidget* w)
{
    if (qobject_cast<QLineEdit*>(w))
        return ControlKind::Edit;
    if (qobject_cast<StaticTextControl*>(w))
        return ControlKind::Text;
    if (qobject_cast<GroupBoxControl*>(w))
        return ControlKind::GroupBox;
    if (qobject_cast<QRadioButton*>(w))
        return ControlKind::Radio;
    if (qobject_cast<QPushButton*>(w))
        return ControlKind::PushButton;
    if (qobject_cast<QLabel*>(w))
        return ControlKind::Icon;
    return ControlKind::Other;
}

// Gives an empty text for an icon, for any other kind of widget and for a null pointer, since
// qobject_cast passes null through.
QString TextOf(QWidget* w)
{
    if (auto* s = qobject_cast<StaticTextControl*>(w))
        return s->text();
    if (auto* g = qobject_cast<GroupBoxControl*>(w))
        return g->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    return {};
}

// Null when the control is no line edit. SelectedText and SetItemText allow for that; TypeInto and
// Paste need the id of an edit box.
QLineEdit* Edit(void* window, int id) { return qobject_cast<QLineEdit*>(Widget(window).itemById(id)); }

}  // namespace

bool Dialog::IsOpen() const { return Widget(m_window).isVisible(); }

CString Dialog::Caption() const { return C(Widget(m_window).windowTitle()); }

CString Dialog::OwnerCaption() const
{
    QWidget* owner = Widget(m_window).parentWidget();
    // The parent may be a child widget inside a window, so the caption is taken from the top-level
    // window that holds it.
    return owner ? C(owner->window()->windowTitle()) : CString();
}

int Dialog::Focus() const
{
    QWidget* focus = QApplication::focusWidget();
    const TemplateDialog& dialog = Widget(m_window);
    for (int i = 0; i < dialog.itemCount(); ++i)
        if (focus && dialog.item(i) == focus)
            return dialog.itemTemplate(i).id;
    return 0;
}

bool Dialog::FocusComesTo(int id, int timeoutMs)
{
    return WaitFor([&] { return Focus() == id; }, timeoutMs);
}

CString Dialog::ItemText(int id) const { return C(TextOf(Widget(m_window).itemById(id))); }

CString Dialog::SelectedText(int id) const
{
    const QLineEdit* edit = Edit(m_window, id);
    return edit ? C(edit->selectedText()) : CString();
}

bool Dialog::IsChecked(int id) const
{
    // A missing control, or one that is no button, reads as unchecked.
    const auto* button = qobject_cast<QAbstractButton*>(Widget(m_window).itemById(id));
    return button && button->isChecked();
}

int Dialog::DefaultButton() const
{
    const TemplateDialog& dialog = Widget(m_window);
    for (int i = 0; i < dialog.itemCount(); ++i)
        if (auto* button = qobject_cast<QPushButton*>(dialog.item(i)); button && button->isDefault())
            return dialog.itemTemplate(i).id;
    return 0;
}

bool Dialog::Binds(const CWnd& member, int id) const
{
    QWidget* control = Widget(m_window).itemById(id);
    // The test for a null control keeps a member without a widget from matching an id the dialog
    // does not have.
    return control && PeerWidget(&member) == control;
}

void Dialog::TypeInto(int id, const CString& text)
{
    QLineEdit* edit = Edit(m_window, id);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    const QString typed = Q(text);
    bool latin1 = true;
    // Despite its name the flag means ASCII only. One character from 0x80 up sends the whole text
    // as a single commit: "7問" arrives in one piece, "70" as two key presses. An empty text types
    // nothing and leaves the box cleared.
    for (QChar c : typed)
        latin1 = latin1 && c.unicode() < 0x80;
    if (latin1) {
        QTest::keyClicks(edit, typed);
    } else {
        // Japanese text arrives from the input method as a committed string.
        QInputMethodEvent commit;
        commit.setCommitString(typed);
        QApplication::sendEvent(edit, &commit);
    }
}

void Dialog::Paste(int id, const CString& text)
{
    QApplication::clipboard()->setText(Q(text));
    QLineEdit* edit = Edit(m_window, id);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // The key replaces the selection made just before, so the old text does not stay beside the
    // pasted one.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void Dialog::Click(int id)
{
    QTest::mouseClick(Widget(m_window).itemById(id), Qt::LeftButton);
    // Handles what the click posted, so the next step sees its effect.
    QApplication::processEvents();
}

void Dialog::PressKey(UINT vk, Modifier modifiers)
{
    // Sent to the window, not to a control: Qt then passes the key to whichever widget has the
    // focus.
    QTest::keyClick(Widget(m_window).windowHandle(), QtKey(vk, modifiers), QtModifiers(modifiers));
    QApplication::processEvents();
}

void Dialog::CloseBox()
{
    // The offscreen platform has no window menu: its Close is the close box's request.
    Widget(m_window).windowHandle()->close();
    QApplication::processEvents();
}

void Dialog::SetItemText(int id, const CString& text)
{
    if (QLineEdit* edit = Edit(m_window, id))
        edit->setText(Q(text));
}

std::vector<ControlInfo> Dialog::Controls() const
{
    const TemplateDialog& dialog = Widget(m_window);
    std::vector<ControlInfo> controls;
    for (int i = 0; i < dialog.itemCount(); ++i) {
        QWidget* w = dialog.item(i);
        const QRect r = w->geometry();
        const auto* text = qobject_cast<StaticTextControl*>(w);
        // QRect's right() and bottom() name the last pixel inside, CRect's edges the first one
        // outside: a control at x = 10 and 50 wide has right() 59 and gets 60. isHidden() is used
        // because it tells whether the control itself was hidden, even while the dialog is not on
        // the screen.
        controls.push_back({dialog.itemTemplate(i).id, KindOf(w),
                            CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), C(TextOf(w)),
                            w->focusPolicy() == Qt::StrongFocus, !w->isHidden(), text && text->isCentred()});
    }
    return controls;
}

CSize Dialog::ClientSize() const { return CSize(Widget(m_window).width(), Widget(m_window).height()); }

bool Dialog::FixedSize() const { return Widget(m_window).minimumSize() == Widget(m_window).maximumSize(); }

CSize Dialog::BaseUnits() const
{
    const DialogBaseUnits units = Widget(m_window).baseUnits();
    return CSize(units.cx, units.cy);
}

// QFontInfo gives the font actually matched, where the QFont alone would give the family asked
// for.
CString Dialog::FontFamily() const { return C(QFontInfo(Widget(m_window).font()).family()); }

// Meaningful only while the dialog's font is sized in pixels; Qt returns -1 for one sized in
// points.
int Dialog::FontPixelHeight() const { return Widget(m_window).font().pixelSize(); }

TextBox Dialog::Measure(const CString& text) const
{
    const QFont& font = Widget(m_window).font();
    const CellMetrics cell = TextCellMetrics(font);
    return {QFontMetrics(font).horizontalAdvance(Q(text)), cell.ascent + cell.descent};
}

Picture Dialog::Shot() const { return ToPicture(Widget(m_window).grab().toImage()); }

// The poller must exist before action is called, because action does not return until the dialog
// closes; the steps therefore run nested in that call.
void WhileModal(const std::function<void()>& action, const std::function<void(Dialog&)>& steps)
{
    bool ran = false;
    const Poller starter([&] {
        if (ran)
            return;
        TemplateDialog* shown = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<TemplateDialog*>(widget); dialog && dialog->isVisible())
                shown = dialog;
        // Shown is not enough: keys sent before the window is active and a widget has the focus
        // could go astray, so the next poll tries again.
        if (!shown || !shown->isActiveWindow() || !QApplication::focusWidget())
            return;
        EXPECT_EQ(QApplication::activeModalWidget(), shown) << "the dialog is modal";
        // Set before the steps, which handle events themselves: a poll arriving during them
        // returns at once instead of starting them again.
        ran = true;
        Dialog dialog(shown);
        steps(dialog);
        // Lets a close requested by the last step take effect before the dialog is judged to be
        // still open.
        QApplication::processEvents();
        if (shown->isVisible()) {
            ADD_FAILURE() << "the dialog is still open after the test's steps";
            // Ends the modal loop so that action can return and the test fails instead of hanging.
            shown->done(IDCANCEL);
        }
    });
    const ModalWatchdog watchdog;
    action();
    EXPECT_TRUE(ran) << "the dialog never came up with the focus";
}

bool AnyDialogShown()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(widget) && widget->isVisible())
            return true;
    // Catches a modal window that is not a QDialog.
    return QApplication::activeModalWidget() != nullptr;
}

bool Attached(const CWnd& wnd) { return PeerWidget(&wnd) != nullptr; }

int ScreenDpi() { return LogicalDpiY(); }

namespace {

// The handlers only count and do not call the base class, so a key or click ends here.
struct OwnerWidget : QWidget {
    int keys = 0, clicks = 0, paints = 0;
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void mousePressEvent(QMouseEvent*) override { ++clicks; }
    void paintEvent(QPaintEvent*) override { ++paints; }
};

}  // namespace

struct OwnerWindow::State {
    OwnerWidget widget;
    CWnd wnd;
};

OwnerWindow::OwnerWindow() : m_state(std::make_unique<State>())
{
    QWidget& w = m_state->widget;
    w.setWindowTitle("owner");
    w.setGeometry(50, 50, 500, 350);
    w.setFocusPolicy(Qt::StrongFocus);
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    AttachPeer(m_state->wnd, MakeWndPeer(&w));
}

// Detaches the CWnd while the widget still exists, so it never refers to a destroyed one.
OwnerWindow::~OwnerWindow() { AttachPeer(m_state->wnd, nullptr); }

CWnd& OwnerWindow::Wnd() { return m_state->wnd; }
CString OwnerWindow::Caption() const { return C(m_state->widget.windowTitle()); }

// Through the window system's interface, which holds back what a modal window blocks.
void OwnerWindow::PressKey(UINT vk) { QTest::keyClick(m_state->widget.windowHandle(), QtKey(vk, Modifier::None)); }

void OwnerWindow::Click(CPoint at)
{
    QTest::mouseClick(m_state->widget.windowHandle(), Qt::LeftButton, {}, QPoint(at.x, at.y));
}

bool OwnerWindow::Repaints(int timeoutMs)
{
    // update() only schedules a paint, so the count is taken first and the wait ends when it
    // grows, say from 2 to 3.
    const int before = m_state->widget.paints;
    m_state->widget.update();
    return WaitFor([&] { return m_state->widget.paints > before; }, timeoutMs);
}

int OwnerWindow::Keys() const { return m_state->widget.keys; }
int OwnerWindow::Clicks() const { return m_state->widget.clicks; }

// The shell's input offered through the window system, beside the dialogs' own.
namespace {

QMainWindow* FrameWindow(const Shell& shell) { return dynamic_cast<QMainWindow*>(PeerWidget(shell.Frame())); }

}  // namespace

// Through the window system's interface, which holds back what a modal window blocks.
void Shell::OfferKey(UINT vk, Modifier modifiers)
{
    QTest::keyClick(FrameWindow(*this)->windowHandle(), QtKey(vk, modifiers), QtModifiers(modifiers));
    QApplication::processEvents();
}

void Shell::OfferClick(CPoint inView)
{
    QMainWindow* window = FrameWindow(*this);
    // The click goes to the frame's window, so the point is moved from the view's coordinates to
    // the frame's: with the view 20 pixels down, (5, 5) becomes (5, 25).
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      PeerWidget(View())->mapTo(window, QPoint(inView.x, inView.y)));
    QApplication::processEvents();
}

bool Shell::ChooseMenuItem(const std::string& label)
{
    // The offscreen platform opens no menus: the item is triggered as its menu would.
    for (QAction* action : FrameWindow(*this)->menuBar()->findChildren<QAction*>())
        if (action->text() == QString::fromStdString(label) && !action->menu()) {
            action->trigger();
            return true;
        }
    return false;
}

bool Shell::TakesAccelerator(UINT vk, UINT command)
{
    for (QAction* action : FrameWindow(*this)->actions())
        if (action->data().toUInt() == command) {
            // The spy must be listening before the key is offered. Exactly one trigger counts:
            // none, or two for one key press, gives false.
            QSignalSpy triggered(action, &QAction::triggered);
            OfferKey(vk);
            return triggered.count() == 1;
        }
    return false;
}

}  // namespace probe
