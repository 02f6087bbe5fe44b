/*
 * Looks a string up by id in a small constant table; the views it returns stay valid for the whole
 * run.
 */
#include "res/StringTable.h"

#include "res/ResourceIds.h"

namespace {
struct StringEntry {
    unsigned id;
    std::string_view text;
};

// Newlines split a string into fields read by position, so the empty ones in the first entry must
// stay.
constexpr StringEntry strings[] = {
    {IDR_APP_FRAME, "Tovik\n\nTovik\n\n\nTovik.Document\nTovik Document"},
    {AFX_IDS_APP_TITLE, "Tovik"},
    {AFX_IDS_IDLEMESSAGE, "ﾚﾃﾞｨ"},
    {ID_APP_ABOUT, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報"},
    {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了"},
    {AFX_IDS_SCRESTORE, "ｳｨﾝﾄﾞｳを通常のｻｲｽﾞに戻す"},
    {AFX_IDS_SCTASKLIST, "ｱﾌﾟﾘｹｰｼｮﾝの切り替え"},
};
}  // namespace

std::string_view FindStringResource(unsigned id)
{
    for (const StringEntry& entry : strings)
        if (entry.id == id)
            return entry.text;
    return {};
}
