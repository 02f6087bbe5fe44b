/*
 * Drives the running program through its Qt widgets and reports what it shows and receives. Start
 * launches it, looks up the widgets behind the frame and the view, and hooks a Recorder to them by
 * event filters and signal connections. The input methods then send simulated events or trigger
 * menu actions, while the queries read the widgets or the recorder. Stop and Run both detach the
 * recorder before they hand over to the program, so the records can be read between Start and
 * either of them. HandlePending and ScratchFolder stand apart and need no Shell.
 */
#include "tests/probe/Shell.h"

#include <limits>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QExposeEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include "app/TovikApp.h"
#include "platform/qt/FontMapping.h"
#include "platform/qt/KeyCodes.h"
#include "platform/qt/WndPeer.h"
#include "tests/probe/Canvas.h"
#include "tests/probe/Events.h"
#include "tests/probe/Start.h"
#include "tests/probe/qt/QtKeys.h"
#include "tests/probe/qt/QtPictures.h"

namespace probe {
namespace {

// Type folds the result into its set of held modifiers. NoModifier for other keys leaves that set
// as it is, both when it is or-ed in and when its complement is and-ed.
Qt::KeyboardModifier ModifierOfKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    default:
        return Qt::NoModifier;
    }
}

// An unmapped key is reported as a test failure but does not stop the caller, which goes on with
// key 0.
int QtKey(UINT vk)
{
    const int key = QtKeyFromVirtualKey(vk);
    EXPECT_NE(key, 0) << "no Qt key gives virtual key " << vk;
    return key;
}

// The text a key gives on a US keyboard, which menus match their mnemonics against.
QString KeyText(UINT vk, Qt::KeyboardModifiers held)
{
    if (held & (Qt::ControlModifier | Qt::AltModifier))
        return {};
    // Virtual keys of letters are the capitals' codes. 'C' is 67: with Shift it stays "C", without
    // it 67 - 65 + 97 = 99 gives "c".
    if (vk >= 'A' && vk <= 'Z')
        return QString(QChar(held & Qt::ShiftModifier ? vk : vk - 'A' + 'a'));
    if ((vk >= '0' && vk <= '9') || vk == 0x20)
        return QString(QChar(vk));
    return {};
}

// Falls back to the view while no widget of the application has the focus. The answer can change
// with each event sent, so callers ask again rather than keep it.
QWidget* KeyTarget(QWidget* view)
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : view;
}

// Closes the menus that a key opened, and gives the keyboard back from the menu bar, as Esc would.
void CloseMenus(QMainWindow* window)
{
    QMenuBar* bar = window->menuBar();
    if (bar->activeAction() || bar->hasFocus())
        QApplication::processEvents();  // the menu bar opens its menu from the event loop
    // Menus can be nested, so each round closes the popup now active and lets Qt settle before
    // asking for the next. The limit of five keeps a popup that will not close from hanging the
    // test.
    for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i) {
        QApplication::activePopupWidget()->close();
        QApplication::processEvents();
    }
    // With its popups closed the bar can still hold the keyboard, and later keys would go to it
    // instead of the view.
    if (bar->hasFocus() || bar->activeAction())
        QTest::keyClick(bar, Qt::Key_Escape);
}

}  // namespace

// Watches what reaches the view and the frame's actions and menus.
class Recorder : public QObject {
public:
    int paints = 0;
    // Command ids of the frame's actions in the order they were triggered, whether by a shortcut
    // or by a call to trigger.
    std::vector<UINT> commands;
    std::vector<KeyDown> keyDowns;
    // Zero-based positions in the menu bar, in the order the menus were about to show.
    std::vector<int> menusOpened;
    int menuModes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        } else if (event->type() == QEvent::KeyPress) {
            // Stored as the virtual key that the Qt key and modifiers map back to, so tests
            // compare the same codes they sent.
            const auto* key = static_cast<QKeyEvent*>(event);
            keyDowns.push_back({VirtualKeyFromQt(key->key(), key->modifiers()), IsSystemKey(*key)});
        } else if (event->type() == QEvent::FocusIn) {
            ++menuModes;  // only the menu bar is watched for this
        }
        // False lets the event go on to its receiver: the recorder looks on and swallows nothing.
        return false;
    }
};

// What a Shell keeps between calls. The QPointers turn null when Qt deletes the widgets, which
// FrameGone relies on; frame and cview are plain pointers that Detach leaves as they are.
struct Shell::State {
    QPointer<QMainWindow> window;
    QPointer<QWidget> view;
    CFrameWnd* frame = nullptr;
    CView* cview = nullptr;
    std::unique_ptr<Recorder> recorder;
    std::vector<QMetaObject::Connection> connections;
    // Tells the destructor whether the program still has to be stopped. Detach clears it, so
    // neither Stop nor Run is followed by a second ExitInstance.
    bool running = false;

    QAction* MenuAction(UINT command) const
    {
        // The search goes down through the whole object tree, so items in nested menus are found
        // too. The first match wins, and null means that no item carries the command.
        for (QAction* action : window->menuBar()->findChildren<QAction*>())
            if (!action->isSeparator() && action->data().toUInt() == command)
                return action;
        return nullptr;
    }
    QPoint InWindow(CPoint at) const { return view->mapTo(window, QPoint(at.x, at.y)); }
    void Detach()
    {
        // The connected lambdas hold a plain pointer to the recorder, so they must be cut before
        // it is destroyed; a menu action triggered later would otherwise write to freed memory.
        // The event filters need no such step, as Qt skips a filter object that is gone.
        for (const QMetaObject::Connection& c : connections)
            QObject::disconnect(c);
        connections.clear();
        recorder.reset();
        running = false;
    }
};

Shell::Shell() : m_state(std::make_unique<State>()) {}

Shell::~Shell()
{
    if (m_state->running)
        Stop();
}

void PrepareShell() { InstallFontSubstitutions(); }

// Counts visible main windows, so dialogs, popup menus and hidden frames do not add to the number.
int ShownFrames()
{
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        shown += w->isVisible() && qobject_cast<QMainWindow*>(w) ? 1 : 0;
    return shown;
}

::testing::AssertionResult Shell::Start()
{
    State& s = *m_state;
    if (auto started = StartProgram(s.running, s.frame, s.cview); !started)
        return started;
    // The cast gives null for a peer that is not a main window, and the check below turns that
    // into a failure with a message.
    s.window = dynamic_cast<QMainWindow*>(PeerWidget(s.frame));
    s.view = PeerWidget(s.cview);
    if (!s.window || !s.view)
        return ::testing::AssertionFailure() << "the frame or the view has no window";
    // Showing and activating are up to the window system and take time. Keyboard focus follows
    // activation, so without this wait the focus check at the end could fail by chance.
    if (!QTest::qWaitForWindowExposed(s.window) || !QTest::qWaitForWindowActive(s.window))
        return ::testing::AssertionFailure() << "the frame was not shown and made active";
    // Handles what is left over from starting up before the recorder is attached, so that those
    // events are not counted.
    QApplication::processEvents();
    s.recorder = std::make_unique<Recorder>();
    s.view->installEventFilter(s.recorder.get());
    s.window->menuBar()->installEventFilter(s.recorder.get());
    Recorder* recorder = s.recorder.get();
    for (QAction* action : s.window->actions()) {
        // The id is read now and captured by value, so the lambda does not need the action again
        // when it fires.
        const UINT command = action->data().toUInt();
        s.connections.push_back(QObject::connect(action, &QAction::triggered,
                                                 [recorder, command] { recorder->commands.push_back(command); }));
    }
    const QList<QAction*> popups = s.window->menuBar()->actions();
    // The index counts every entry of the bar, those without a menu included, so a recorded number
    // is the entry's position as the user sees it.
    for (qsizetype i = 0; i < popups.size(); ++i)
        if (QMenu* menu = popups[i]->menu())
            s.connections.push_back(QObject::connect(menu, &QMenu::aboutToShow,
                                                     [recorder, i] { recorder->menusOpened.push_back(int(i)); }));
    if (!s.view->hasFocus())
        return ::testing::AssertionFailure() << "the view has no focus";
    return ::testing::AssertionSuccess();
}

// Detaching comes first, so that the paints and commands of shutting down do not reach a recorder
// that is about to go. Afterwards the record queries and ClearRecords have no recorder to use.
void Shell::Stop()
{
    m_state->Detach();
    theApp.ExitInstance();
    QApplication::processEvents();
}

// Hands control to the program's own loop until it ends. If that takes longer than watchdogMs, the
// timer makes Qt's event loop exit with 99. The timer is local, so an earlier return cancels it.
int Shell::Run(int watchdogMs)
{
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(watchdogMs);
    m_state->Detach();
    return theApp.Run();
}

// True once the window is deleted, and also while it merely is hidden.
bool Shell::FrameGone() const { return !m_state->window || !m_state->window->isVisible(); }

CFrameWnd* Shell::Frame() const { return m_state->frame; }
CView* Shell::View() const { return m_state->cview; }

namespace {
// Built from the width and height because QRect's right() is one less than the edge: left 10 and
// width 5 give right() 14, while CRect needs 15.
CRect ToCRect(const QRect& r) { return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }
}  // namespace

CRect Shell::FrameRect() const { return ToCRect(m_state->window->frameGeometry()); }

CRect Shell::ViewRect() const
{
    const QWidget* view = m_state->view;
    return ToCRect(QRect(view->mapToGlobal(QPoint(0, 0)), view->size()));
}

// Takes off the window system's frame and the menu bar. With margins of 4 at the sides and bottom,
// 30 on top and a bar of 20, an outer rectangle (0, 0, 500, 400) gives (4, 50, 496, 396).
CRect Shell::ClientWithin(CRect outer) const
{
    const QMargins m = m_state->window->windowHandle()->frameMargins();
    return CRect(outer.left + m.left(), outer.top + m.top() + MenuBarHeight(), outer.right - m.right(),
                 outer.bottom - m.bottom());
}

int Shell::MenuBarHeight() const { return m_state->window->menuBar()->height(); }

CSize Shell::ViewCanvasSize() const
{
    // Device-independent, so the scale of the screen drops out: a surface of 800 by 600 pixels at
    // a ratio of 2 gives 400 by 300.
    const QSize size = SurfaceOf(m_state->cview)->Surface().deviceIndependentSize().toSize();
    return CSize(size.width(), size.height());
}

FrameStyle Shell::Style() const
{
    const QMainWindow* w = m_state->window;
    const Qt::WindowFlags flags = w->windowFlags();
    // The values fill FrameStyle in the order of its fields. Equal minimum and maximum sizes mean
    // a window that cannot be resized. The last value asks whether a tool bar or status bar
    // exists, shown or not.
    return {w->isVisible(),
            bool(flags & Qt::WindowTitleHint),
            bool(flags & Qt::WindowCloseButtonHint),
            bool(flags & Qt::WindowMinimizeButtonHint),
            bool(flags & Qt::WindowMaximizeButtonHint),
            w->minimumSize() != w->maximumSize(),
            !w->windowIcon().isNull(),
            !w->findChildren<QToolBar*>().isEmpty() || !w->findChildren<QStatusBar*>().isEmpty()};
}

bool Shell::Minimized() const { return m_state->window->isMinimized(); }
bool Shell::Maximized() const { return m_state->window->isMaximized(); }

std::string Shell::Caption() const { return m_state->window->windowTitle().toStdString(); }

std::vector<Menu> Shell::MenuBar() const
{
    std::vector<Menu> bar;
    for (QAction* popup : m_state->window->menuBar()->actions()) {
        Menu menu{popup->text().toStdString(), {}};
        // Goes one level deep: an item that opens a submenu is listed as a plain item. Separators
        // become an empty text with command 0, and an entry without a menu keeps an empty item
        // list.
        if (popup->menu())
            for (QAction* item : popup->menu()->actions())
                menu.items.push_back({item->isSeparator() ? std::string() : item->text().toStdString(),
                                      item->isSeparator() ? 0u : item->data().toUInt(), item->isEnabled(),
                                      !item->shortcut().isEmpty()});
        bar.push_back(menu);
    }
    return bar;
}

void Shell::PressKey(UINT vk, Modifier modifiers)
{
    const int key = QtKey(vk);
    QWidget* target = KeyTarget(m_state->view);
    QTest::simulateEvent(target, true, key, QtModifiers(modifiers), QString(), false);
    // The target is looked up again because the press may have moved the focus, for instance to
    // another widget or the menu bar.
    QTest::simulateEvent(KeyTarget(m_state->view), false, key, QtModifiers(modifiers), QString(), false);
    CloseMenus(m_state->window);
}

void Shell::RepeatKey(UINT vk)
{
    // Marked as an auto-repeat and sent without a release, like a key that is being held down.
    QTest::simulateEvent(KeyTarget(m_state->view), true, QtKey(vk), Qt::NoModifier, QString(), true);
}

void Shell::Type(const std::vector<Stroke>& strokes)
{
    // As the window system reports them: a modifier's press already carries it, its release not;
    // each to the window with the keyboard, which hands it on to a popup menu open over it, and
    // handled with what it leads to before the next, as a person types.
    Qt::KeyboardModifiers held;
    // For Alt down, F down, F up, Alt up the events carry Alt, Alt, Alt and nothing. F brings no
    // text here, since KeyText gives none while Alt is held.
    for (const Stroke& stroke : strokes) {
        const int key = QtKey(stroke.vk);
        if (!stroke.up)
            held |= ModifierOfKey(key);
        else
            held &= ~ModifierOfKey(key);
        // Asked anew for each stroke, since the one before may have opened or closed a window.
        // With no focused window the frame's gets the key.
        QWindow* target = QGuiApplication::focusWindow();
        QTest::simulateEvent(target ? target : m_state->window->windowHandle(), !stroke.up, key, held,
                             KeyText(stroke.vk, held), false);
        QApplication::processEvents();
    }
    CloseMenus(m_state->window);
}

void Shell::PostKeyDown(UINT vk)
{
    // Returns before the key is handled; it waits in the queue until an event loop runs. Qt takes
    // ownership of a posted event and deletes it, hence the new.
    QCoreApplication::postEvent(m_state->view, new QKeyEvent(QEvent::KeyPress, QtKey(vk), Qt::NoModifier));
}

void Shell::Click(CPoint at, Button button)
{
    const Qt::MouseButton qtButton = button == Button::Left    ? Qt::LeftButton
                                     : button == Button::Right ? Qt::RightButton
                                                               : Qt::MiddleButton;
    // Sent to the native window rather than the view, so Qt itself finds the widget under the
    // point. That is why the point is first moved from view to window coordinates.
    QTest::mouseClick(m_state->window->windowHandle(), qtButton, {}, m_state->InWindow(at));
}

void Shell::Clicks(CPoint at, int count)
{
    // Handed to Qt as the window system hands them over, so that Qt makes a double-click of two.
    static int timestamp = 1000000;  // the milliseconds Qt takes
    // Being static, the clock runs on across calls. The first call gets 1100001 to 1100004 for two
    // clicks: the presses lie 2 ms apart, which Qt joins into a double-click, while the next call
    // starts some 100 seconds later.
    timestamp += 100000;  // long after the last: no double-click with it
    QWindow* window = m_state->window->windowHandle();
    const QPoint inWindow = m_state->InWindow(at);
    const QPointF global = window->mapToGlobal(inWindow);
    for (int i = 0; i < count; ++i) {
        qt_handleMouseEvent(window, inWindow, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                            ++timestamp);
        qt_handleMouseEvent(window, inWindow, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {},
                            ++timestamp);
    }
    QApplication::processEvents();
}

void Shell::Choose(UINT command)
{
    QAction* action = m_state->MenuAction(command);
    ASSERT_NE(action, nullptr) << "no menu item for command " << command;
    // Runs the command before returning, so one that opens a modal dialog holds the caller here
    // until that dialog closes; ChooseLater is for those.
    action->trigger();
}

void Shell::ChooseLater(UINT command)
{
    QPointer<QAction> action = m_state->MenuAction(command);
    ASSERT_NE(action, nullptr) << "no menu item for command " << command;
    // Fires from the next event loop that runs, after this method has returned. The QPointer
    // covers the case that the menu is gone by then.
    QTimer::singleShot(0, [action] {
        if (action)
            action->trigger();
    });
}

void Shell::CloseLater()
{
    QPointer<QMainWindow> window = m_state->window;
    // Deferred so that the caller can first enter the loop that the closing is meant to end or
    // disturb.
    QTimer::singleShot(0, [window] {
        if (window)
            window->close();
    });
}

void Shell::CloseWithKeysLater()
{
    ADD_FAILURE() << "closing a window by its keys is the window manager's on this system";
}

void Shell::InvalidateViewPart(CRect part)
{
    // Merely asks for a repaint, which Qt merges with other requests and carries out from the
    // event loop; HandlePending waits until it is done.
    m_state->view->update(QRect(part.left, part.top, part.Width(), part.Height()));
}

void Shell::ExposeOverView(CRect part)
{
    // Qt hands the window system's expose to the frame's window, in its coordinates.
    QExposeEvent expose(
        QRegion(QRect(m_state->InWindow(CPoint(part.left, part.top)), QSize(part.Width(), part.Height()))));
    // Sent, not posted: the event lives on the stack and is handled before this returns.
    QApplication::sendEvent(m_state->window->windowHandle(), &expose);
}

void Shell::Minimize()
{
    m_state->window->showMinimized();
    QApplication::processEvents();
}

void Shell::Restore() { m_state->window->showNormal(); }

void Shell::TryToMaximize() { m_state->window->showMaximized(); }

::testing::AssertionResult Shell::TakeFocusFromView()
{
    m_state->view->clearFocus();
    // Lets the program react to the loss first, so that a view which takes the focus straight back
    // is noticed by the check below.
    QApplication::processEvents();
    if (m_state->view->hasFocus())
        return ::testing::AssertionFailure() << "the view kept the focus";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Shell::GiveFocusToView()
{
    m_state->view->setFocus(Qt::OtherFocusReason);
    return WaitForViewFocus();
}

namespace {
QWidget& OtherWindow()
{
    // Made on the first call, since a widget can exist only once there is an application object.
    // Later calls return the same window, which lets ActivateFrame hide what ActivateAnotherWindow
    // showed.
    static QWidget other;
    other.setGeometry(600, 50, 100, 100);
    return other;
}
}  // namespace

::testing::AssertionResult Shell::ActivateAnotherWindow()
{
    QWidget& other = OtherWindow();
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other))
        return ::testing::AssertionFailure() << "the other window did not become active";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Shell::ActivateFrame()
{
    m_state->window->activateWindow();
    const auto result = WaitForViewFocus();
    // Hidden after the wait and whatever its result, so the frame has to become active while the
    // other window is still up.
    OtherWindow().hide();
    return result;
}

bool Shell::ViewHasFocus() const { return QApplication::focusWidget() == m_state->view && m_state->view->hasFocus(); }

::testing::AssertionResult Shell::WaitForViewFocus(int timeoutMs)
{
    // Polled because activation comes from the window system at its own time. Both conditions are
    // needed: an active frame may have its focus in another widget.
    if (!WaitFor([&] { return QApplication::activeWindow() == m_state->window.data() && ViewHasFocus(); }, timeoutMs))
        return ::testing::AssertionFailure() << "the frame is not active with the focus in the view";
    return ::testing::AssertionSuccess();
}

Picture Shell::Shown() const
{
    const QWidget* view = m_state->view;
    QMainWindow* window = m_state->window;
    const QPoint origin = view->mapTo(window, QPoint(0, 0));
    // Takes the whole window as it stands on the screen, then cuts the view's part out, so the
    // picture shows what was really displayed rather than a fresh drawing.
    const QImage all = window->screen()->grabWindow(window->winId()).toImage();
    return ToPicture(all.copy(QRect(origin, view->size())));
}

Picture Shell::Drawn(const std::function<void(CDC&)>& draw) const
{
    const QSize size = m_state->view->size();
    // A picture to hold against Shown: same size as the view, drawn on white by the given
    // function.
    return Painted(draw, size.width(), size.height(), White);
}

void Shell::ClearRecords()
{
    // Needs the recorder, so it may be called after a successful Start and before Stop or Run.
    Recorder& r = *m_state->recorder;
    r.paints = 0;
    r.commands.clear();
    r.keyDowns.clear();
    r.menusOpened.clear();
    r.menuModes = 0;
}

int Shell::Paints() const { return m_state->recorder->paints; }
std::vector<UINT> Shell::AcceleratorCommands() const { return m_state->recorder->commands; }
std::vector<KeyDown> Shell::ViewKeyDowns() const { return m_state->recorder->keyDowns; }
std::vector<int> Shell::MenusOpened() const { return m_state->recorder->menusOpened; }
int Shell::MenuModes() const { return m_state->recorder->menuModes; }

void HandlePending()
{
    // An event posted now at the lowest priority comes after everything posted before it or
    // while it waits, the widgets' repaint requests included.
    struct Marker : QObject {
        bool reached = false;
        bool event(QEvent* e) override
        {
            // Events of other types keep their normal handling in QObject; the one posted below is
            // what sets the flag.
            if (e->type() != QEvent::User)
                return QObject::event(e);
            reached = true;
            return true;
        }
    } marker;
    QCoreApplication::postEvent(&marker, new QEvent(QEvent::User), std::numeric_limits<int>::min());
    // If the wait times out, the test fails but nothing dangles: destroying the marker also
    // removes its event from Qt's queue.
    EXPECT_TRUE(WaitFor([&] { return marker.reached; }));
}

struct ScratchFolder::State {
    // Deletes the folder with its contents when destroyed, so the files last as long as the
    // ScratchFolder.
    QTemporaryDir dir;
};

ScratchFolder::ScratchFolder() : m_state(std::make_unique<State>()) {}
ScratchFolder::~ScratchFolder() = default;

std::string ScratchFolder::Path() const { return m_state->dir.path().toStdString(); }

std::string ScratchFolder::Name(const std::string& name) const
{
    return m_state->dir.filePath(QString::fromStdString(name)).toStdString();
}

std::string ScratchFolder::File(const std::string& name) const
{
    // Closed and flushed by its destructor on return, so the content is on disk when the caller
    // gets the path.
    QFile file(QString::fromStdString(Name(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("whatever is in it stays unread\n");
    return Name(name);
}

bool ScratchFolder::Exists(const std::string& name) const { return QFile::exists(QString::fromStdString(Name(name))); }

int ScratchFolder::Entries() const
{
    // Looks at the top level, where a subfolder counts as one. System adds entries that AllEntries
    // leaves out, such as broken links.
    return int(QDir(m_state->dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size());
}

}  // namespace probe
