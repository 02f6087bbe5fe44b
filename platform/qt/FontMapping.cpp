#include "platform/qt/FontMapping.h"

#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>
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

CellMetrics TextCellMetrics(const QFont& font)
{
    const QFontMetrics metrics(font);
    CellMetrics cell{metrics.ascent(), metrics.descent()};
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || raw.unitsPerEm() <= 0)
        return cell;
    const QByteArray os2 = raw.fontTable("OS/2");
    if (os2.size() < 72)
        return cell;
    auto signed16 = [&os2](int offset) {
        return std::int16_t((std::uint8_t(os2[offset]) << 8) | std::uint8_t(os2[offset + 1]));
    };
    const int typoAscender = signed16(68);
    const int typoDescender = signed16(70);
    if (typoAscender <= 0 || typoDescender > 0)
        return cell;
    const qreal scale = raw.pixelSize() / raw.unitsPerEm();
    return {qRound(typoAscender * scale), qRound(-typoDescender * scale)};
}
