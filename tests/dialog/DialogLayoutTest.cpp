/*
 * Builds dialogs from their templates and compares the resulting widgets with tables written out
 * in dialog units. ExpectLayout works out the base units afresh from the dialog's font, scales
 * each table row by them and pairs it by index with the dialog's item. Other tests pin the font,
 * the rounding of the conversion, and the wrapping, mnemonics and centring of static text. For the
 * credits the centring is also measured in the pixels of a grabbed image.
 */
#include <cmath>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "app/AboutDlg.h"
#include "app/StartSettingsDlg.h"
#include "platform/qt/DialogBuilder.h"
#include "platform/qt/FontMapping.h"
#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"

namespace {

enum class Kind { Edit, Label, GroupBox, Radio, PushButton, Icon };

struct ExpectedControl {
    int id;
    Kind kind;
    int x, y, cx, cy;  // dialog units
    // Null skips the text comparison; an empty string is still compared.
    const char* text;
    bool tabStop;
};

// Rows stand in the order of the template's items, because row i is checked against item(i): a
// reordered row fails even if its contents are right. The blank that ends the first group box's
// text is compared too.
const ExpectedControl startSettingsControls[] = {
    {1002, Kind::Edit, 22, 22, 20, 14, "", true},
    {-1, Kind::Label, 21, 37, 23, 8, "(1-103)", false},
    {-1, Kind::Label, 43, 28, 21, 8, "番から", false},
    {1003, Kind::Edit, 66, 22, 20, 14, "", true},
    {-1, Kind::Label, 66, 37, 23, 8, "(1-103)", false},
    {-1, Kind::Label, 88, 27, 20, 8, "番まで", false},
    {-1, Kind::GroupBox, 7, 7, 119, 40, "出題範囲を選択してください ", false},
    {1004, Kind::Edit, 50, 67, 23, 14, "", true},
    {-1, Kind::Label, 50, 81, 26, 8, "(10-545)", false},
    {-1, Kind::Label, 76, 72, 8, 8, "問", false},
    {-1, Kind::GroupBox, 7, 53, 119, 38, "問題数を選択してください", false},
    {1005, Kind::Radio, 18, 114, 37, 10, "番号順", false},
    {1006, Kind::Radio, 72, 114, 41, 10, "ランダム", false},
    {-1, Kind::GroupBox, 7, 96, 119, 38, "出題形式を選択してください", false},
    {1, Kind::PushButton, 47, 138, 34, 14, "START!!", true},
};

// Texts left null are not compared by ExpectLayout; the credits have a test of their own. Of the
// icon's row only the position counts, since its expected size is fixed in pixels.
const ExpectedControl aboutBoxControls[] = {
    {1, Kind::PushButton, 207, 7, 29, 14, "OK", true},
    {-1, Kind::Label, 47, 7, 138, 92, nullptr, false},
    {-1, Kind::Label, 13, 101, 212, 11, nullptr, false},
    {-1, Kind::Icon, 19, 18, 20, 21, nullptr, false},
};

// Base units worked out here on their own: the mean advance of the 52 letters, rounded, and the
// font's character cell.
struct Units {
    int cx, cy;
};
Units ExpectedUnits(const QFont& font)
{
    // The sum is divided by 52.0, not 52, so that the mean is rounded and not cut off: a sum of
    // 390 gives 7.5 and so 8.
    const int letters =
        QFontMetrics(font).horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const CellMetrics cell = TextCellMetrics(font);
    return {int(std::lround(letters / 52.0)), cell.ascent + cell.descent};
}
// A base unit is four horizontal or eight vertical dialog units. With base units of 7 by 12 the
// edit at 50, 67 comes to 87.5 and 100.5, which lround takes to 88 and 101.
int X(int du, Units u) { return int(std::lround(du * u.cx / 4.0)); }
int Y(int du, Units u) { return int(std::lround(du * u.cy / 8.0)); }

// qobject_cast also accepts derived classes, so the first match wins and the order of the tests
// counts. A QLabel is taken for an icon only once the text and group box classes are ruled out.
// The final "?" equals no Name, so an unknown widget fails the comparison.
QString KindOf(QWidget* w)
{
    if (qobject_cast<QLineEdit*>(w))
        return "Edit";
    if (qobject_cast<StaticTextControl*>(w))
        return "Label";
    if (qobject_cast<GroupBoxControl*>(w))
        return "GroupBox";
    if (qobject_cast<QRadioButton*>(w))
        return "Radio";
    if (qobject_cast<QPushButton*>(w))
        return "PushButton";
    if (qobject_cast<QLabel*>(w))
        return "Icon";
    return "?";
}
QString Name(Kind k)
{
    // Indexed by the enumerator's value: the order must follow Kind, and the spelling must match
    // what KindOf returns.
    const char* names[] = {"Edit", "Label", "GroupBox", "Radio", "PushButton", "Icon"};
    return names[int(k)];
}
QString TextOf(QWidget* w)
{
    if (auto* s = qobject_cast<StaticTextControl*>(w))
        return s->text();
    if (auto* g = qobject_cast<GroupBoxControl*>(w))
        return g->text();
    // One cast serves push buttons and radio buttons, as both derive from QAbstractButton.
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    return {};
}

// Here cx and cy are the dialog's size in dialog units, as in the template.
void ExpectLayout(const TemplateDialog& dialog, std::span<const ExpectedControl> expected, int cx, int cy)
{
    const Units u = ExpectedUnits(dialog.font());
    EXPECT_EQ(dialog.baseUnits(), (DialogBaseUnits{u.cx, u.cy}));
    EXPECT_EQ(dialog.size(), QSize(X(cx, u), Y(cy, u)));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "fixed size";
    // Must stop the function on a mismatch, because the loop indexes expected by the dialog's own
    // count.
    ASSERT_EQ(dialog.itemCount(), int(expected.size()));
    for (int i = 0; i < dialog.itemCount(); ++i) {
        const ExpectedControl& e = expected[std::size_t(i)];
        QWidget* w = dialog.item(i);
        SCOPED_TRACE(testing::Message() << "control #" << i + 1);
        EXPECT_EQ(KindOf(w), Name(e.kind));
        EXPECT_EQ(dialog.itemTemplate(i).id, e.id);
        const QRect r(X(e.x, u), Y(e.y, u), X(e.cx, u), Y(e.cy, u));
        if (e.kind == Kind::Icon)
            EXPECT_EQ(w->geometry(), QRect(r.topLeft(), QSize(32, 32))) << "an icon control takes its icon's size";
        else
            EXPECT_EQ(w->geometry(), r);
        if (e.text) {
            EXPECT_EQ(TextOf(w), QString::fromUtf8(e.text));
        }
        // Tab stops need exactly StrongFocus: a control that takes the focus by click alone counts
        // as none.
        EXPECT_EQ(w->focusPolicy() == Qt::StrongFocus, e.tabStop);
        // isVisible() would be false for any child of a dialog not yet shown; isHidden() asks
        // about the control's own state.
        EXPECT_FALSE(w->isHidden());
    }
}

// The leftmost and rightmost columns with dark pixels in a band of rows of the image.
std::pair<int, int> InkExtent(const QImage& image, QRect band)
{
    // Both stay -1 if the band holds no ink, which the caller checks before measuring.
    int left = -1, right = -1;
    for (int x = band.left(); x <= band.right(); ++x)
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                if (left < 0)
                    left = x;
                // Overwritten at each column with ink, so it ends at the last one; the break then
                // skips only the rest of that column.
                right = x;
                break;
            }
    return {left, right};
}

}  // namespace

TEST(DialogLayout, FontIsNinePointPGothicSubstitute)
{
    TemplateDialog dialog(*FindDialogTemplate(IDD_START_SETTINGS), nullptr);
    EXPECT_EQ(QFontInfo(dialog.font()).family(), "IPAPGothic");
    // Nine points are 90 tenths, with 720 tenths to the inch; adding 360 rounds to the nearest
    // pixel. At 96 dpi this is 9000 / 720, cut to 12.
    EXPECT_EQ(dialog.font().pixelSize(), (90 * LogicalDpiY() + 360) / 720);
    // 133 × 159 units: both figures end in a half pixel here, so the rounding shows.
    EXPECT_EQ(dialog.baseUnits(), (DialogBaseUnits{7, 12}));
    EXPECT_EQ(dialog.size(), QSize(233, 239));
}

TEST(DialogLayout, StartSettingsControlsFollowTheirDialogUnits)
{
    TemplateDialog dialog(*FindDialogTemplate(IDD_START_SETTINGS), nullptr);
    EXPECT_EQ(dialog.windowTitle(), "開始前設定");
    ExpectLayout(dialog, startSettingsControls, 133, 159);
}

TEST(DialogLayout, AboutBoxControlsFollowTheirDialogUnits)
{
    TemplateDialog dialog(*FindDialogTemplate(IDD_ABOUT_BOX), nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Tovikのﾊﾞｰｼﾞｮﾝ情報");
    ExpectLayout(dialog, aboutBoxControls, 243, 129);
    auto* icon = qobject_cast<QLabel*>(dialog.item(3));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
    auto* ok = qobject_cast<QPushButton*>(dialog.item(0));
    EXPECT_TRUE(ok->isDefault());
}

TEST(DialogLayout, ConversionRoundsHalvesAwayFromZero)
{
    const DialogBaseUnits u{7, 12};
    EXPECT_EQ(DialogUnitsToPixels(22, 37, 1, 1, u), QRect(39, 56, 2, 2));  // 38.5, 55.5, 1.75, 1.5
    // Negative halves tell the rounding modes apart: adding a half and taking the floor would give
    // -3 and -1.
    EXPECT_EQ(DialogUnitsToPixels(-2, -1, 0, 0, u), QRect(-4, -2, 0, 0));  // −3.5, −1.5
    EXPECT_EQ(DialogUnitsToPixels(4, 8, 4, 8, DialogBaseUnits{6, 13}), QRect(6, 13, 6, 13));
}

TEST(DialogLayout, CreditsBlockHasElevenCentredLinesAndOneAmpersand)
{
    TemplateDialog dialog(*FindDialogTemplate(IDD_ABOUT_BOX), nullptr);
    auto* credits = qobject_cast<StaticTextControl*>(dialog.item(1));
    ASSERT_TRUE(credits && credits->isCentred());
    // text() keeps the doubled ampersand of the template; layoutLines() below gives the text as
    // displayed, with mnemonics resolved.
    const QStringList source = credits->text().split(u'\n');
    ASSERT_EQ(source.size(), 11);
    EXPECT_EQ(source[0], "Vorrin ver.2.0");
    EXPECT_EQ(source[1], "");
    EXPECT_EQ(source[3], "--------------開発スタッフ--------------");
    EXPECT_EQ(source[4], "企画 ");
    EXPECT_EQ(source[6], "プログラム &&グラフィック");
    EXPECT_EQ(source[8], QString(38, u'-'));
    EXPECT_EQ(source[9], "");
    EXPECT_TRUE(source[10].contains("example.org")) << source[10].toStdString();
    for (int line : {2, 5, 7})
        EXPECT_FALSE(source[line].trimmed().isEmpty()) << "line " << line + 1;

    const auto lines = credits->layoutLines();
    ASSERT_EQ(lines.size(), 11u) << "every line fits: none wraps";
    EXPECT_EQ(lines[6].text, "プログラム &グラフィック");
    EXPECT_EQ(lines[6].underlined, -1);

    // What is drawn: every line's ink is centred in the control, and line 7 is as wide as its
    // text with one ampersand, not two.
    dialog.show();
    // The bands are in widget coordinates, which match the image's pixels at a device pixel ratio
    // of 1.
    const QImage shot = dialog.grab().toImage();
    const QRect control = credits->geometry();
    const QFontMetrics metrics(credits->font());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.isEmpty())
            continue;
        // Line rectangles are relative to the control, hence the added offset. The band spans the
        // control's full width, so that ink beside the laid-out line is found as well.
        const QRect band(control.left(), control.top() + lines[i].rect.top(), control.width(), lines[i].rect.height());
        const auto [left, right] = InkExtent(shot, band);
        SCOPED_TRACE(lines[i].text.toStdString());
        ASSERT_GE(left, 0) << "nothing drawn";
        // Centred with its advance, a trailing blank included; drawn where it is laid out.
        EXPECT_NEAR(lines[i].rect.left(), control.width() - 1 - lines[i].rect.right(), 1);
        // Ink may begin a little inside a glyph's advance, so two pixels are allowed.
        EXPECT_NEAR(left - control.left(), lines[i].rect.left(), 2);
        // Only an upper bound: a line that ends in a blank, such as the fifth, has its ink stop
        // short of its rectangle.
        EXPECT_LE(right - control.left(), lines[i].rect.right() + 2);
        if (i == 6) {
            const int ink = right - left + 1;
            EXPECT_NEAR(ink, metrics.horizontalAdvance(lines[6].text), 3);
            // source[6] still holds both ampersands, so a line drawn with both would be too wide
            // to pass.
            EXPECT_LT(ink, metrics.horizontalAdvance(source[6]) - 3);
        }
    }
}

TEST(DialogLayout, StaticTextWrapsWordsAndResolvesMnemonics)
{
    struct Row {
        const char* text;
        std::uint32_t style;
        std::vector<const char*> lines;
        // For each line, the index of the underlined character in the displayed text, or -1. In
        // "x&y" the ampersand goes and y, now at index 1, is marked; the one ending "end&" has
        // nothing to mark and is dropped.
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
        // The control is 48 units wide, or twelve average letters: "alpha beta" has ten characters
        // and fits, while "alpha beta gamma" has sixteen and must wrap.
        const DialogItemTemplate item{
            -1,      DialogControlClass::Static, dlgstyle::WS_CHILD | dlgstyle::WS_VISIBLE | row.style, 4, 4, 48, 40,
            row.text};
        // The span refers to item without copying it, so item must outlive the use of t.
        const DialogTemplate t{
            999, 0x0411, 0x80C800C0, 0, 0, 0, 60, 50, "t", 9, "ＭＳ Ｐゴシック", std::span(&item, 1)};
        TemplateDialog dialog(t, nullptr);
        auto* text = qobject_cast<StaticTextControl*>(dialog.item(0));
        ASSERT_TRUE(text);
        const auto lines = text->layoutLines();
        ASSERT_EQ(lines.size(), row.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, QString::fromUtf8(row.lines[i]));
            EXPECT_EQ(lines[i].underlined, row.underlined[i]);
            EXPECT_LE(lines[i].rect.width(), text->width());
            // QRect::right() is the last column inside, hence the extra 1: in a control 100 wide,
            // a line from 30 to 69 leaves 30 columns on either side. One pixel of difference
            // allows for an odd remainder.
            if (row.style == dlgstyle::SS_CENTER)
                EXPECT_NEAR(lines[i].rect.left(), text->width() - lines[i].rect.right() - 1, 1);
            else
                EXPECT_EQ(lines[i].rect.left(), 0);
        }
    }
}
