#include "platform/qt/FontMapping.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>
#include <QScreen>
#include <QStringList>

#include "platform/MulDiv.h"

namespace {

struct MappedFace {
    QString face;
    QStringList japanese;  // best first
    QString generic;  // the last resort, as a rule without Japanese glyphs
    const char* package;  // the Debian package of the first Japanese face
};

const std::array<MappedFace, 2>& MappedFaces()
{
    static const std::array<MappedFace, 2> faces{{
        {QStringLiteral("ＭＳ 明朝"),
         {"IPAMincho", "IPAexMincho", "Noto Serif CJK JP", "TakaoMincho", "Source Han Serif JP", "IPAPMincho"},
         "serif",
         "fonts-ipafont-mincho"},
        {QStringLiteral("ＭＳ Ｐゴシック"),
         {"IPAPGothic", "IPAexGothic", "TakaoPGothic", "Noto Sans CJK JP", "Source Han Sans JP", "VL PGothic",
          "IPAGothic"},
         "sans-serif",
         "fonts-ipafont-gothic"},
    }};
    return faces;
}

// The installed face that stands in for a mapped face, or the face itself. A font asked for by a
// name no font has sends Qt through fontconfig's fallback sorts before the substitutions serve
// it: half of the title's first paint. The list of families is read as it is, without
// hasFamily's alias lookup, which costs a fontconfig query of its own.
QString InstalledFace(const QString& face)
{
    static const std::array<QString, 2> installed = [] {
        const QStringList families = QFontDatabase::families();
        std::array<QString, 2> found;
        for (std::size_t i = 0; i < found.size(); ++i)
            for (const QString& family : MappedFaces()[i].japanese)
                if (families.contains(family, Qt::CaseInsensitive)) {
                    found[i] = family;
                    break;
                }
        return found;
    }();
    for (std::size_t i = 0; i < installed.size(); ++i)
        if (face == MappedFaces()[i].face && !installed[i].isEmpty())
            return installed[i];
    return face;
}

}  // namespace

void InstallFontSubstitutions()
{
    // The initialiser of a function-local static runs once, so repeated calls don't append the
    // same substitutes again.
    static const bool installed = [] {
        for (const MappedFace& mapped : MappedFaces())
            QFont::insertSubstitutions(mapped.face, mapped.japanese + QStringList{mapped.generic});
        return true;
    }();
    (void)installed;
}

std::vector<const char*> MissingJapaneseFontPackages()
{
    std::vector<const char*> packages;
    // The generic family is left out of the test: a face counts as missing even though "serif" or
    // "sans-serif" would still resolve.
    for (const MappedFace& mapped : MappedFaces())
        if (std::none_of(mapped.japanese.begin(), mapped.japanese.end(),
                         [](const QString& family) { return QFontDatabase::hasFamily(family); }))
            packages.push_back(mapped.package);
    return packages;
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
    QFont font(InstalledFace(face));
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
    // The last field read is the two bytes at offset 70, so 72 bytes are the least that will do.
    if (os2.size() < 72)
        return cell;
    // Font tables are big-endian: bytes FF 88 give −120.
    auto signed16 = [&os2](int offset) {
        return std::int16_t((std::uint8_t(os2[offset]) << 8) | std::uint8_t(os2[offset + 1]));
    };
    const int typoAscender = signed16(68);
    const int typoDescender = signed16(70);
    if (typoAscender <= 0 || typoDescender > 0)
        return cell;
    // Font units to pixels: 880 and −120 of 1000 units at 16 pixels give 14 and 2, together the em
    // height.
    const qreal scale = raw.pixelSize() / raw.unitsPerEm();
    return {qRound(typoAscender * scale), qRound(-typoDescender * scale)};
}

int CellHeight(const QFont& font)
{
    const CellMetrics cell = TextCellMetrics(font);
    return cell.ascent + cell.descent;
}
