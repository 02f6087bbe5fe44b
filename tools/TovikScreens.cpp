// Renders every screen headless into PNG files: tovik-screens [--scale RATIO] OUTDIR. At a ratio
// other than 1 the pictures have that many pixels per coordinate, as on a high-density screen, and
// their names end in @RATIOx (screen-title@2x.png).
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QtMath>

#include "platform/qt/FontMapping.h"
#include "platform/qt/QtCanvas.h"
#include "render/Screens.h"
#include "tools/GameStates.h"
#include "tools/Offscreen.h"

int main(int argc, char** argv)
{
    double ratio = 1;
    const char* outDir = argc == 2 ? argv[1] : nullptr;
    if (argc == 4 && std::string_view(argv[1]) == "--scale") {
        char* end = nullptr;
        ratio = std::strtod(argv[2], &end);
        outDir = *end == '\0' && ratio >= 1 && ratio <= 8 ? argv[3] : nullptr;
    }
    if (!outDir) {
        std::fprintf(stderr, "usage: %s [--scale RATIO] OUTDIR   (RATIO from 1 to 8, e.g. 2 or 1.5)\n", argv[0]);
        return 2;
    }
    // Always offscreen and unscaled (the ratio comes from --scale alone), so that the pictures match
    // what the tests measure.
    UseUnscaledOffscreenPlatform();
    QGuiApplication app(argc, argv);
    InstallFontSubstitutions();

    const QDir out(QString::fromLocal8Bit(outDir));
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "%s: cannot create %s\n", argv[0], outDir);
        return 1;
    }

    // 90 プロトアクチニウム (Pa) is the longest name; 0 水素 (H) the short one, with He shown twice.
    const GameState longest = QuizState(90, {89, 90, 91, 92}, 29);
    const GameState shortRepeat = QuizState(0, {1, 2, 0, 1}, 0);
    // Rates as the score gives them: initial settings with a middle draw (r = 16384), and 1234
    // wrong choices, whose negative base becomes 1.0 before scaling by 30 ÷ 100.
    const GameState resultInitial = ResultState(0, 34.35);
    const GameState resultWrong = ResultState(1234, 0.3);

    using Painter = std::function<void(CDC&)>;
    const struct {
        const char* file;
        Painter paint;
    } screens[] = {
        {"screen-title.png", [](CDC& dc) { PaintTitleScreen(dc); }},
        {"screen-quiz-longest.png", [&](CDC& dc) { PaintQuizScreen(dc, longest); }},
        {"screen-quiz-short.png", [&](CDC& dc) { PaintQuizScreen(dc, shortRepeat); }},
        {"screen-verdict-correct.png",
         [&](CDC& dc) {
             PaintQuizScreen(dc, longest);
             PaintVerdict(dc, true);
         }},
        {"screen-verdict-wrong.png",
         [&](CDC& dc) {
             PaintQuizScreen(dc, shortRepeat);
             PaintVerdict(dc, false);
         }},
        {"screen-result-initial.png", [&](CDC& dc) { PaintResultScreen(dc, resultInitial); }},
        {"screen-result-1234-wrong.png", [&](CDC& dc) { PaintResultScreen(dc, resultWrong); }},
    };
    int status = 0;
    for (const auto& screen : screens) {
        QImage image(qCeil(500 * ratio), qCeil(400 * ratio), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        {
            // Each screen on a fresh canvas, as every window event gets one.
            std::unique_ptr<CDC> dc(NewCanvasOnImage(image));
            screen.paint(*dc);
        }
        QString file = QString::fromLatin1(screen.file);
        if (ratio != 1)
            file.insert(file.lastIndexOf(u'.'), QStringLiteral("@%1x").arg(ratio));
        const QString path = out.filePath(file);
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(path));
            status = 1;
        }
    }
    return status;
}
