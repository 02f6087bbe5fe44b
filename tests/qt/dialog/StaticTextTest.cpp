/*
 * Checks dialog-unit arithmetic through plain functions, and static text through a real
 * TemplateDialog built from a one-item template in memory. The layout test reads back each line's
 * text, underlined index and rectangle instead of comparing pixels.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/DialogUnits.h"
#include "platform/qt/DialogBuilder.h"
#include "res/DialogTemplate.h"

// What the system does for the Windows backend and the layer does for the others: converting
// dialog units (the layer's, shared with the browser's backend), laying out a static control's text.

TEST(DialogUnits, ConversionRoundsHalvesAwayFromZero)
{
    const DialogBaseUnits u{7, 12};
    // The size is converted on its own and added to the rounded origin: 1.75 becomes 2, so right
    // is 39 + 2 = 41. Converting the far edge 23 directly would give 40.25, hence 40.
    EXPECT_EQ(DialogUnitsToPixels(22, 37, 1, 1, u), CRect(39, 56, 41, 58));  // 38.5, 55.5, 1.75, 1.5
    EXPECT_EQ(DialogUnitsToPixels(-2, -1, 0, 0, u), CRect(-4, -2, -4, -2));  // −3.5, −1.5
    EXPECT_EQ(DialogUnitsToPixels(4, 8, 4, 8, DialogBaseUnits{6, 13}), CRect(6, 13, 12, 26));
    // The average letter width is rounded to nearest: 52 letters of 6.5 px are 338 px.
    EXPECT_EQ(DialogBaseUnitsOf(338, 16), (DialogBaseUnits{7, 16}));
    // 337 / 52 is about 6.48, just below the half, so it goes down to 6.
    EXPECT_EQ(DialogBaseUnitsOf(337, 16), (DialogBaseUnits{6, 16}));
}

TEST(QtStaticText, WrapsWordsAndResolvesMnemonics)
{
    struct Row {
        // `lines` and `underlined` run in parallel, one entry per laid-out line. An index counts
        // characters of the shown text, after the & is removed: "x&y" shows "xy" with 1
        // underlined. −1 means no underline.
        const char* text;
        std::uint32_t style;
        std::vector<const char*> lines;
        std::vector<int> underlined;
    };
    const Row rows[] = {
        {"a&&b", dlgstyle::SS_LEFT, {"a&b"}, {-1}},
        {"&File", dlgstyle::SS_LEFT, {"File"}, {0}},
        {"x&y\nend&", dlgstyle::SS_CENTER, {"xy", "end"}, {1, -1}},
        {"alpha beta gamma delta", dlgstyle::SS_CENTER, {"alpha beta", "gamma delta"}, {-1, -1}},
        {"alpha beta gamma delta", dlgstyle::SS_LEFT, {"alpha beta", "gamma delta"}, {-1, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const DialogItemTemplate item{
            -1,      DialogControlClass::Static, dlgstyle::WS_CHILD | dlgstyle::WS_VISIBLE | row.style, 4, 4, 48, 40,
            row.text};
        const DialogTemplate t{
            999, 0x0411, 0x80C800C0, 0, 0, 0, 60, 50, "t", 9, "ＭＳ Ｐゴシック", std::span(&item, 1)};
        TemplateDialog dialog(t, nullptr);
        auto* text = qobject_cast<StaticTextControl*>(dialog.item(0));
        ASSERT_TRUE(text);
        const auto lines = text->layoutLines();
        // Must stop the test on a mismatch, because the loop indexes the row's vectors by the
        // layout's line count.
        ASSERT_EQ(lines.size(), row.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, QString::fromUtf8(row.lines[i]));
            EXPECT_EQ(lines[i].underlined, row.underlined[i]);
            EXPECT_LE(lines[i].rect.width(), text->width());
            // QRect's right() is inclusive, hence the extra −1 for the right-hand gap. An odd
            // remainder cannot be split evenly, so the two gaps may differ by one pixel.
            if (row.style == dlgstyle::SS_CENTER)
                EXPECT_NEAR(lines[i].rect.left(), text->width() - lines[i].rect.right() - 1, 1);
            else
                EXPECT_EQ(lines[i].rect.left(), 0);
        }
    }
}
