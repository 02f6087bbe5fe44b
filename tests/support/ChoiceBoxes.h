#pragma once

#include "game/GameState.h"
#include "game/ScreenLayout.h"

// The quiz screen's box that shows the right choice of the current question (correct), or the
// first box that shows a wrong one, in view coordinates.
inline LayoutRect ChoiceBox(const GameState& state, bool correct)
{
    const LayoutRect boxes[] = {ScreenLayout::TopChoiceBox, ScreenLayout::LeftChoiceBox, ScreenLayout::BottomChoiceBox,
                                ScreenLayout::RightChoiceBox};
    for (int slot = 0; slot < 4; ++slot)
        if ((state.question.choices[slot] == state.question.answer) == correct)
            return boxes[slot];
    return boxes[0];
}
