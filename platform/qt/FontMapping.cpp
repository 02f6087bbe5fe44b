#include "platform/qt/FontMapping.h"

#include <cstdlib>

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

namespace {

const char* const MinchoFace = "ＭＳ 明朝";
const char* const PGothicFace = "ＭＳ Ｐゴシック";

// Multiplies and divides in 64 bits, rounding half away from zero.
int MulDiv(int number, int numerator, int denominator)
{
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

void InstallFontSubstitutions()
{
    static const bool installed = [] {
        QFont::insertSubstitutions(QString::fromUtf8(MinchoFace),
                                   {"IPAMincho", "IPAexMincho", "Noto Serif CJK JP", "TakaoMincho",
                                    "Source Han Serif JP", "IPAPMincho", "serif"});
        QFont::insertSubstitutions(QString::fromUtf8(PGothicFace),
                                   {"IPAPGothic", "IPAexGothic", "TakaoPGothic", "Noto Sans CJK JP",
                                    "Source Han Sans JP", "VL PGothic", "IPAGothic", "sans-serif"});
        return true;
    }();
    (void)installed;
}

int LogicalDpiY()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return qRound(screen->logicalDotsPerInchY());
    return 96;
}

QFont PointFont(int tenthsOfPoint, const QString& face)
{
    InstallFontSubstitutions();
    QFont font(face);
    // A zero height asks for a default size.
    const int pixels = std::abs(MulDiv(tenthsOfPoint, LogicalDpiY(), 720));
    font.setPixelSize(pixels > 0 ? pixels : 12);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}
