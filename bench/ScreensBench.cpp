// Paints each screen onto a window-sized image, on a fresh canvas per paint as a window event
// gets one; the painters create their fonts, brushes and bitmaps on every call.
#include <memory>

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include "platform/qt/QtCanvas.h"
#include "render/Screens.h"
#include "tools/GameStates.h"
#include "tools/Offscreen.h"

namespace {

QImage WindowSurface()
{
    QImage image(500, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

template <typename Paint>
void Run(benchmark::State& s, Paint paint)
{
    QImage surface = WindowSurface();
    for (auto _ : s) {
        std::unique_ptr<CDC> dc(NewCanvasOnImage(surface));
        paint(*dc);
        benchmark::DoNotOptimize(surface.constBits());
    }
}

void BM_TitleScreen(benchmark::State& s)
{
    Run(s, [](CDC& dc) { PaintTitleScreen(dc); });
}
void BM_QuizScreen(benchmark::State& s)
{
    const GameState state = QuizState(90, {89, 90, 91, 92}, 29);  // the longest name
    Run(s, [&](CDC& dc) { PaintQuizScreen(dc, state); });
}
void BM_Verdict(benchmark::State& s)
{
    Run(s, [](CDC& dc) { PaintVerdict(dc, false); });
}
void BM_ResultScreen(benchmark::State& s)
{
    const GameState state = ResultState(1234, 0.3);
    Run(s, [&](CDC& dc) { PaintResultScreen(dc, state); });
}

BENCHMARK(BM_TitleScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuizScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Verdict)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResultScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    UseUnscaledOffscreenPlatform();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
