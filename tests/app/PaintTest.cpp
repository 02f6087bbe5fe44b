#include <QExposeEvent>
#include <QKeyEvent>

#include "ShellFixture.h"
#include "game/GameController.h"
#include "render/Primitives.h"
#include "res/ResourceIds.h"

namespace {
// Draws over the whole view as the game would, so that a stale screen is easy to tell.
void Blacken(CFrameWnd* frame)
{
    CView* view = frame->GetActiveView();
    CDC* dc = view->GetDC();
    FillBox(*dc, RGB(0, 0, 0), CRect(-5, -5, 600, 600));
    view->ReleaseDC(dc);
}

// Counts the paints that reach a widget (the window system's, and the presentations of what was
// drawn).
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
}  // namespace

TEST_F(ShellTest, FirstShowPaintsTheTitleScreen) { EXPECT_EQ(Presented(), TitleScreen()); }

TEST_F(ShellTest, GoToTitleInEveryPhasePaintsTheTitleAtOnce)
{
    for (GamePhase phase : allPhases) {
        SCOPED_TRACE(PhaseName(phase));
        EnterPhase(phase);
        Blacken(frame);
        ASSERT_NE(Presented(), TitleScreen());
        QAction* goToTitle = ActionFor(IDM_GO_TO_TITLE, true);
        ASSERT_NE(goToTitle, nullptr);
        goToTitle->trigger();  // no event processing before looking
        EXPECT_EQ(State().phase, GamePhase::Title);
        EXPECT_EQ(Presented(), TitleScreen());
    }
}

// Whatever part of the view the window system asks for, the paint routine redraws all of it.
TEST_F(ShellTest, APaintRequestForPartOfTheViewRedrawsAll)
{
    StartQuiz();
    const QImage quiz = QuizScreen(State());
    const QPoint origin = view->mapTo(window, QPoint(0, 0));
    const std::pair<const char*, std::function<void()>> requests[] = {
        {"expose of a corner",
         [&] {
             QExposeEvent expose(QRegion(QRect(origin, QSize(20, 20))));
             QApplication::sendEvent(window->windowHandle(), &expose);
         }},
        {"update of a corner", [&] { view->update(QRect(0, 0, 10, 10)); }},
        {"restore from minimized",
         [&] {
             window->showMinimized();
             QApplication::processEvents();
             window->showNormal();
         }},
    };
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        Blacken(frame);
        ASSERT_NE(Presented(), quiz);
        request();
        EXPECT_TRUE(WaitFor([&] { return Presented() == quiz; }));
        EXPECT_EQ(State().phase, GamePhase::Quiz);
    }
}

TEST_F(ShellTest, PresentingIsNotAPaint)
{
    // A paint in Title reseeds the random source: putting drawing on the screen must not.
    TheGameHost().Srand(12345);
    const int expected = TheGameHost().Rand();
    TheGameHost().Srand(12345);
    Blacken(frame);
    GdiFlush();
    QApplication::processEvents();
    EXPECT_EQ(TheGameHost().Rand(), expected);
}

TEST_F(ShellTest, TheVerdictIsOnTheScreenWhenThePauseBegins)
{
    StartQuiz();
    const GameState before = State();
    const QImage expected = Rendered([&](CDC& dc) {
        PaintQuizScreen(dc, before);
        PaintVerdict(dc, true);
    });
    int pauses = 0;
    SetPauseObserver([&] {
        ++pauses;
        EXPECT_EQ(Presented(), expected);
    });
    QTest::keyClick(view, CorrectArrow());
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(Presented(), QuizScreen(State()));
}

// Keys and presses that come during the pause wait for it to end and are then handled in the
// phase of that moment.
TEST_F(ShellTest, InputDuringThePauseIsHandledAfterItInThePhaseThenCurrent)
{
    StartQuiz();
    std::vector<std::pair<Qt::Key, GameState>> duringPause;
    SetPauseObserver([&] {
        // The next question's right answer is unknown yet: press every arrow, then a non-arrow.
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right})
            QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    });
    const int remaining = State().remaining;
    QTest::keyClick(view, CorrectArrow());
    SetPauseObserver({});
    EXPECT_EQ(State().remaining, remaining - 1);  // nothing from the queue yet
    EXPECT_EQ(State().wrong, 0);
    QApplication::processEvents();
    // The four arrows were judged against the next question, one after another: if the right one
    // came first the rest met the question after it.
    EXPECT_LE(State().remaining, remaining - 2);
    EXPECT_EQ(State().wrong + (remaining - 1 - State().remaining), 4);

    // The key pressed while the verdict of the last answer shows leaves the result screen.
    State() = GameState{};
    GoToTitle(TheGameState(), TheGameHost());
    StartQuiz(1);
    SetPauseObserver([&] {
        EXPECT_EQ(State().phase, GamePhase::Quiz);
        QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    });
    QTest::keyClick(view, CorrectArrow());
    EXPECT_EQ(State().phase, GamePhase::Result);
    QApplication::processEvents();
    EXPECT_EQ(State().phase, GamePhase::Title);
    EXPECT_EQ(Presented(), TitleScreen());
}

// Only the window system's paint requests, RepaintNow and the presentation rules run the paint
// routine (in Title each run reseeds the random source): the focus coming and going and a Tab
// handed on to default processing ask for none: no paint reaches the view.
TEST_F(ShellTest, FocusChangesAndTabRunNoPaintRoutine)
{
    const PaintCounter counter(view);
    QWidget other;
    other.setGeometry(600, 50, 100, 100);
    const std::pair<const char*, std::function<void()>> events[] = {
        {"focus out of the view and back",
         [&] {
             view->clearFocus();
             QApplication::processEvents();
             ASSERT_FALSE(view->hasFocus());
             view->setFocus(Qt::OtherFocusReason);
         }},
        {"frame deactivated and activated",
         [&] {
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             window->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(window));
         }},
        {"Tab", [&] { QTest::keyClick(view, Qt::Key_Tab); }},
        {"Shift+Tab", [&] { QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier); }},
    };
    for (const auto& [name, event] : events) {
        SCOPED_TRACE(name);
        const int before = counter.paints;
        event();
        QTest::qWait(50);
        EXPECT_EQ(counter.paints, before);
        EXPECT_TRUE(view->hasFocus());
        EXPECT_EQ(State().phase, GamePhase::Title);
    }
    EXPECT_EQ(Presented(), TitleScreen());
    const int before = counter.paints;
    view->update();  // a paint asked for is counted
    EXPECT_TRUE(WaitFor([&] { return counter.paints > before; }));
}
