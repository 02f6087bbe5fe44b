/*
 * Describes the start settings dialog and the about box as compile-time tables and finds them by
 * resource id. A template refers to its array of items, and the items to their texts, all in
 * static storage, so the pointers stay good for the whole run. The range labels are built from the
 * same constants as the limits they show, so the two cannot drift apart. The assertions pin the
 * combined style bits, and a changed style constant stops the build.
 */
#include <array>
#include <cstddef>

#include "game/GameState.h"
#include "res/DialogTemplate.h"
#include "res/ProductVersion.h"
#include "res/ResourceIds.h"

namespace {

// "(lo-hi)", the label under a box that takes lo to hi, made from the limits at compile time.
template <int Lo, int Hi>
constexpr auto RangeLabel = [] {
    // Room for two ten-digit numbers: 1 + 10 + 1 + 10 + 1 characters make 23, and the last zero
    // ends the string. The limits must not be negative, as put writes no sign.
    std::array<char, 24> text{};
    std::size_t n = 0;
    const auto put = [&](int value) {
        char digits[12]{};
        int count = 0;
        // The digits come out lowest first and are then written backwards: 120 is stored as 0, 2,
        // 1. Testing after the step gives the value 0 its one digit.
        do {
            digits[count++] = char('0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (count > 0)
            text[n++] = digits[--count];
    };
    text[n++] = '(';
    put(Lo);
    text[n++] = '-';
    put(Hi);
    text[n++] = ')';
    return text;
}();

using namespace dlgstyle;
using Control = DialogControlClass;

constexpr std::uint32_t DIALOG_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr std::uint32_t CHILD_VISIBLE = WS_CHILD | WS_VISIBLE;
// ES_AUTOHSCROLL lets the text scroll past the box's width, so the narrow box does not limit how
// many digits can be typed.
constexpr std::uint32_t EDIT = CHILD_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
constexpr std::uint32_t LABEL = CHILD_VISIBLE | WS_GROUP | SS_LEFT;
// Dialog units are measured from the dialog's font, so another face or size would rescale the
// positions and sizes in the tables below.
constexpr const char* FONT_FACE = "ＭＳ Ｐゴシック";

// 0x80000000 for the popup, 0x00C00000 for the caption, 0x00080000 for the system menu, 0x80 for
// the modal frame and 0x40 for the font add up to 0x80C800C0.
static_assert(DIALOG_STYLE == 0x80C800C0);
static_assert(EDIT == 0x50810080 && LABEL == 0x50020000);

// The order of the items matters: it is the tab order, and it bounds the groups. WS_GROUP on the
// first radio button opens a group and on the group box after the second one closes it, so that
// choosing one button clears just the other.
constexpr std::array startSettingsItems{
    DialogItemTemplate{IDC_FROM_NUMBER, Control::Edit, EDIT, 22, 22, 20, 14, ""},
    DialogItemTemplate{IDC_STATIC, Control::Static, LABEL, 21, 37, 23, 8, RangeLabel<1, ElementCount>.data()},
    DialogItemTemplate{IDC_STATIC, Control::Static, LABEL, 43, 28, 21, 8, "番から"},
    DialogItemTemplate{IDC_TO_NUMBER, Control::Edit, EDIT, 66, 22, 20, 14, ""},
    DialogItemTemplate{IDC_STATIC, Control::Static, LABEL, 66, 37, 23, 8, RangeLabel<1, ElementCount>.data()},
    DialogItemTemplate{IDC_STATIC, Control::Static, LABEL, 88, 27, 20, 8, "番まで"},
    DialogItemTemplate{IDC_STATIC, Control::Button, CHILD_VISIBLE | BS_GROUPBOX, 7, 7, 119, 40,
                       "出題範囲を選択してください "},
    DialogItemTemplate{IDC_QUESTION_COUNT, Control::Edit, EDIT, 50, 67, 23, 14, ""},
    DialogItemTemplate{IDC_STATIC, Control::Static, LABEL, 50, 81, 26, 8,
                       RangeLabel<DialogMinQuestionCount, MaxQuestionCount>.data()},
    DialogItemTemplate{IDC_STATIC, Control::Static, LABEL, 76, 72, 8, 8, "問"},
    DialogItemTemplate{IDC_STATIC, Control::Button, CHILD_VISIBLE | BS_GROUPBOX, 7, 53, 119, 38,
                       "問題数を選択してください"},
    DialogItemTemplate{IDC_ORDER_SEQUENTIAL, Control::Button, CHILD_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 18, 114,
                       37, 10, "番号順"},
    DialogItemTemplate{IDC_ORDER_RANDOM, Control::Button, CHILD_VISIBLE | BS_AUTORADIOBUTTON, 72, 114, 41, 10,
                       "ランダム"},
    DialogItemTemplate{IDC_STATIC, Control::Button, CHILD_VISIBLE | WS_GROUP | BS_GROUPBOX, 7, 96, 119, 38,
                       "出題形式を選択してください"},
    DialogItemTemplate{IDOK, Control::Button, CHILD_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 47, 138, 34, 14,
                       "START!!"},
};

// The doubled ampersand shows as one, since a static control takes a single one as the mark of a
// shortcut letter.
constexpr const char* CREDITS = "Vorrin ver." TOVIK_VERSION
                                "\n"
                                "\n"
                                "トーヴィク開発室 学習ソフトシリーズ 第2弾\n"
                                "--------------開発スタッフ--------------\n"
                                "企画 \n"
                                "架空 太郎\n"
                                "プログラム &&グラフィック\n"
                                "仮名 花子\n"
                                "--------------------------------------\n"
                                "\n"
                                "http://www.example.org/tovik/";

// The icon's id stands here twice, as the text "#128" and as IDR_APP_FRAME, so a change of that id
// has to reach both.
constexpr std::array aboutBoxItems{
    DialogItemTemplate{IDOK, Control::Button, CHILD_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 207, 7, 29, 14, "OK"},
    DialogItemTemplate{IDC_STATIC, Control::Static, CHILD_VISIBLE | WS_GROUP | SS_CENTER, 47, 7, 138, 92, CREDITS},
    DialogItemTemplate{IDC_STATIC, Control::Static, CHILD_VISIBLE | WS_GROUP | SS_LEFT, 13, 101, 212, 11,
                       "Copyright (C) 2026 トーヴィク開発室　無断転載を禁じます"},
    DialogItemTemplate{IDC_STATIC, Control::Static, CHILD_VISIBLE | SS_ICON, 19, 18, 20, 21, "#128", IDR_APP_FRAME},
};

static_assert((CHILD_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON) == 0x50010001);
static_assert((CHILD_VISIBLE | WS_GROUP | SS_CENTER) == 0x50020001 && (CHILD_VISIBLE | SS_ICON) == 0x50000003);
static_assert((CHILD_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON) == 0x50020009 &&
              (CHILD_VISIBLE | WS_GROUP | BS_GROUPBOX) == 0x50020007);

constexpr std::array templates{
    DialogTemplate{IDD_START_SETTINGS, ResourceLanguage, DIALOG_STYLE, 0, 0, 0, 133, 159, "開始前設定", 9, FONT_FACE,
                   startSettingsItems},
    DialogTemplate{IDD_ABOUT_BOX, ResourceLanguage, DIALOG_STYLE, 0, 0, 0, 243, 129, "Tovikのﾊﾞｰｼﾞｮﾝ情報", 9, FONT_FACE,
                   aboutBoxItems},
};

}  // namespace

// The result points into the constant table: the caller must not free it, and has to check for
// null when the id is not one of the table's.
const DialogTemplate* FindDialogTemplate(unsigned id)
{
    for (const DialogTemplate& t : templates)
        if (t.id == id)
            return &t;
    return nullptr;
}
