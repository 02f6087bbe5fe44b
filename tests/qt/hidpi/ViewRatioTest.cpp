#include <QtMath>

#include "platform/qt/QtCanvas.h"
#include "platform/qt/WndPeer.h"
#include "tests/behaviour/shell/ShellTest.h"

namespace {

// The real shell on a screen with TOVIK_TEST_RATIO device pixels per coordinate.
class ViewRatioTest : public ShellTest {
protected:
    QWidget* View() const { return PeerWidget(shell.View()); }
    qreal Ratio() const { return View()->devicePixelRatio(); }

    // What the view puts on the screen, in the screen's pixels (the offscreen platform's own copy
    // of a scaled window holds only part of it).
    QImage PresentedPixels() const
    {
        QImage shown = View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        shown.setDevicePixelRatio(1);
        return shown;
    }

    // What `paint` draws on a canvas of the view's size at the screen's ratio.
    QImage RenderedPixels(const std::function<void(CDC&)>& paint) const
    {
        QImage image(qCeil(View()->width() * Ratio()), qCeil(View()->height() * Ratio()), QImage::Format_RGB32);
        image.setDevicePixelRatio(Ratio());
        image.fill(Qt::white);
        std::unique_ptr<CDC> dc(NewCanvasOnImage(image));
        paint(*dc);
        image.setDevicePixelRatio(1);
        return image;
    }
};

}  // namespace

// The screens reach the screen as drawn at its own resolution, not drawn at 1× and enlarged.
TEST_F(ViewRatioTest, TheScreensAreShownAtTheScreensResolution)
{
    ASSERT_EQ(Ratio(), qreal(TOVIK_TEST_RATIO)) << "the screen from the configuration in CMakeLists.txt";
    EXPECT_EQ(PresentedPixels(), RenderedPixels([](CDC& dc) { PaintTitleScreen(dc); })) << "the title";
    StartQuiz();
    const GameState quiz = State();
    EXPECT_EQ(PresentedPixels(), RenderedPixels([&](CDC& dc) { PaintQuizScreen(dc, quiz); })) << "the quiz";
}
