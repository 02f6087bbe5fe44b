/*
 * Checks the mapping from the Windows face names to installed fonts at three levels: the family
 * chosen, the pixel size, and a real glyph for each character the screens use. The tests go
 * through PointFont and then ask Qt what it resolved, so they depend on the IPA fonts being
 * installed.
 */
#include <gtest/gtest.h>

#include <set>

#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include "game/ElementTable.h"
#include "game/ResultScore.h"
#include "platform/qt/FontMapping.h"

namespace {

const QString Mincho = QString::fromUtf8("ＭＳ 明朝");
const QString PGothic = QString::fromUtf8("ＭＳ Ｐゴシック");

// The family of every glyph run Qt lays the text out in.
std::set<QString> FamiliesUsed(const QFont& font, const QString& text)
{
    // Qt splits a line into glyph runs by font, so a script served by a fallback font shows up as
    // a second family in the set. Names are lower-cased so that differences in case do not count.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::set<QString> families;
    for (const QGlyphRun& run : layout.glyphRuns())
        families.insert(run.rawFont().familyName().toLower());
    return families;
}

}  // namespace

TEST(Fonts, SystemFaceNamesResolveToTheMappedFacesForEveryScript)
{
    struct Case {
        QString face;
        const char* family;
    } cases[] = {{Mincho, "IPAMincho"}, {PGothic, "IPAPGothic"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        const QFont font = PointFont(330, c.face);
        // Asked for by a name no font has, Qt sorts fontconfig's fallbacks before the substitutes
        // serve it, which doubled the title's first paint.
        EXPECT_EQ(font.family(), QString::fromLatin1(c.family)) << "the request names the installed face";
        // QFont::family() above gives only the name requested; QFontInfo gives the family actually
        // matched.
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.family));
        // Latin, katakana, digits and punctuation together must yield exactly one family.
        EXPECT_EQ(FamiliesUsed(font, QString::fromUtf8("Pa プロトアクチニウム 0.30%")),
                  std::set<QString>{QString::fromLatin1(c.family).toLower()});
    }
}

TEST(Fonts, PointSizesBecomeEmHeightsAtTheScreensDpi)
{
    // The expected sizes below hold only at this DPI: tenths of a point * 96 / 720, rounded to
    // nearest. 330 gives 44, 160 gives 21.33 and so 21, 2000 gives 266.67 and so 267.
    ASSERT_EQ(LogicalDpiY(), 96);
    const std::pair<int, int> cases[] = {{330, 44}, {160, 21}, {300, 40}, {2000, 267}, {200, 27}, {90, 12}};
    for (auto [tenths, pixels] : cases) {
        const QFont font = PointFont(tenths, Mincho);
        EXPECT_EQ(QFontInfo(font).pixelSize(), pixels) << tenths;
        EXPECT_EQ(font.weight(), QFont::Normal);
        EXPECT_FALSE(QFontInfo(font).italic());
        const CellMetrics cell = TextCellMetrics(font);
        EXPECT_EQ(cell.ascent + cell.descent, pixels) << "the cell is one em for the mapped face";
    }
}

TEST(Fonts, EveryTextOfTheScreensHasRealGlyphsInTheMappedFace)
{
    QString texts;
    for (const ElementEntry& e : ElementTable)
        texts += QString::fromUtf8(e.name) + QString::fromUtf8(e.symbol);
    texts += QString::fromUtf8("残り0123456789問○×(C) 2026 トーヴィク開発室　無断転載を禁じます");
    texts += QString::fromUtf8(FormatResultText(34.35, 1, 103, 30, 1234).c_str());

    const QRawFont raw = QRawFont::fromFont(PointFont(330, Mincho));
    ASSERT_TRUE(raw.isValid());
    EXPECT_EQ(raw.familyName().toLower(), "ipamincho");
    for (const QChar ch : texts) {
        // A line break in the gathered text is not drawn and needs no glyph.
        if (ch == u'\n')
            continue;
        const QString one(ch);
        EXPECT_TRUE(raw.supportsCharacter(ch)) << one.toStdString();
        // The raw font does no fallback, so a character missing from this face cannot be hidden by
        // another font. Index 0 is the missing-glyph box.
        const QList<quint32> glyphs = raw.glyphIndexesForString(one);
        ASSERT_EQ(glyphs.size(), 1);
        EXPECT_NE(glyphs[0], 0u) << one.toStdString() << " has only the missing-glyph box";
    }
}
