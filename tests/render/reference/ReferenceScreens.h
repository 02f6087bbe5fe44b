#pragma once

#include <cstdint>
#include <vector>

#include "platform/DeviceContext.h"
#include "platform/Types.h"
#include "render/Screens.h"
#include "tools/GameStates.h"

// Every screen as the Qt backend draws it, committed beside this file as a BMP with its text areas
// painted over in the mask colour, for the other backends to compare with: the faces' glyphs and
// metrics differ between the systems, everything else must not. The Linux tests fail when a file
// no longer matches what Qt draws; `cmake --build build --target update-reference-screens` writes
// them anew.
struct ReferenceScreen {
    const char* file;
    unsigned resourceId;  // of the same picture among the Windows tests' resources
    void (*paint)(CDC&);  // on a white 500 × 400 surface
    std::vector<CRect> textAreas;
};

inline constexpr std::uint32_t ReferenceMaskColour = 0xFF00FF;  // magenta, which no screen draws

inline const std::vector<ReferenceScreen>& ReferenceScreens()
{
    // The insides of the quiz boxes from just above their text down: the outlines stay compared,
    // and black glyphs over them leave them black.
    const std::vector<CRect> quizText = {
        {51, 16, 439, 74},   {341, 96, 459, 129},  {171, 106, 319, 159},
        {21, 166, 169, 219}, {171, 226, 319, 279}, {321, 166, 469, 219},
    };
    std::vector<CRect> verdictText = quizText;
    // The mark's cell, 267 pixels across at 200 points, centred from y = 8, with room for the
    // taller cells of the Windows metrics.
    verdictText.push_back({112, 6, 388, 306});
    static const std::vector<ReferenceScreen> screens = {
        {"title.bmp", 9101, [](CDC& dc) { PaintTitleScreen(dc); }, {{28, 278, 500, 300}}},
        {"quiz.bmp", 9102,
         [](CDC& dc) {
             PaintQuizScreen(dc, QuizState(90, {89, 90, 91, 92}, 29));
         },
         quizText},
        {"verdict.bmp", 9103,
         [](CDC& dc) {
             PaintQuizScreen(dc, QuizState(0, {1, 2, 0, 1}, 0));
             PaintVerdict(dc, false);
         },
         verdictText},
        {"result.bmp", 9104, [](CDC& dc) { PaintResultScreen(dc, ResultState(0, 34.35)); }, {{51, 56, 449, 279}}},
    };
    return screens;
}
