/*
 * Checks which installed face ChooseJapaneseFace picks when the requested one is not in the list.
 * A table pairs a request and a list of installed faces with the name expected back, and one loop
 * runs every row through the function. The rows cover kind (Mincho or Gothic), Windows' own faces,
 * pitch, vertical faces, ties and an empty list.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/JapaneseFace.h"
#include "platform/win32/WideText.h"

namespace {

// Both family flags stay false, so only the name can tell the face's kind; the "Kaku" and
// "Kyokasho" row fills the struct directly to set them.
JapaneseFace Proportional(const wchar_t* name, int cellPerMille = 1000, int weight = 400)
{
    return {name, false, false, false, weight, cellPerMille};
}
// Differs from Proportional only in the fourth value, the fixed-pitch flag.
JapaneseFace Fixed(const wchar_t* name, int cellPerMille = 1000)
{
    return {name, false, false, true, 400, cellPerMille};
}

}  // namespace

TEST(JapaneseFace, StandsInForAMissingFaceWithOneOfItsKind)
{
    const wchar_t* const mincho = L"ＭＳ 明朝";
    const wchar_t* const pGothic = L"ＭＳ Ｐゴシック";
    struct Case {
        const char* shows;
        const wchar_t* requested;
        // Each list that isn't empty has the expected face last, so simply taking the first would
        // fail: {Ume Mincho, IPAMincho} must give IPAMincho. Keep this when adding rows.
        std::vector<JapaneseFace> installed;
        const wchar_t* chosen;
    } cases[] = {
        {"a Mincho, though a Gothic comes first",
         mincho,
         {Proportional(L"Ume P Gothic"), Fixed(L"Ume Mincho")},
         L"Ume Mincho"},
        {"Windows' own Minchos before others",
         mincho,
         {Fixed(L"IPAMincho"), Proportional(L"Yu Gothic UI"), Proportional(L"游明朝")},
         L"游明朝"},
        {"Windows' Minchos by their English names, in any case",
         mincho,
         {Proportional(L"Yu Mincho"), Proportional(L"MS PMINCHO")},
         L"MS PMINCHO"},
        {"among other Minchos the fixed pitch of ＭＳ 明朝",
         mincho,
         {Proportional(L"Ume P Mincho"), Fixed(L"Ume Mincho")},
         L"Ume Mincho"},
        {"among other Gothics the proportional pitch of ＭＳ Ｐゴシック",
         pGothic,
         {Fixed(L"IPAGothic"), Proportional(L"IPAPGothic")},
         L"IPAPGothic"},
        {"Windows' own Gothics in their order",
         pGothic,
         {Proportional(L"Meiryo"), Proportional(L"Yu Gothic UI"), Proportional(L"MS UI Gothic")},
         L"MS UI Gothic"},
        {"Meiryo, by its name a Gothic, before a face of neither kind",
         mincho,
         {Proportional(L"Kaisho"), Proportional(L"メイリオ")},
         L"メイリオ"},
        {"no Mincho: a Gothic, which still reads",
         mincho,
         {Proportional(L"Meiryo"), Proportional(L"Yu Gothic UI")},
         L"Yu Gothic UI"},
        {"the family where the name tells nothing",
         mincho,
         {{L"Kaku", false, true, true, 400, 1000}, {L"Kyokasho", true, false, true, 400, 1000}},
         L"Kyokasho"},
        {"never a vertical face", mincho, {Fixed(L"@Ume Mincho"), Proportional(L"Ume P Gothic")}, L"Ume P Gothic"},
        {"equals by name, whatever the order listed",
         mincho,
         {Fixed(L"Ume Mincho"), Fixed(L"IPAMincho")},
         L"IPAMincho"},
        {"no Japanese face at all: the request, for the mapper", pGothic, {}, pGothic},
    };
    for (const Case& c : cases) {
        // All rows share one expectation, so the trace tells which failed; EXPECT_EQ lets the
        // later rows still run.
        SCOPED_TRACE(c.shows);
        EXPECT_EQ(Narrow(ChooseJapaneseFace(c.requested, c.installed)), Narrow(c.chosen));
    }
}
