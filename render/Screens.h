#pragma once

#include "game/GameState.h"
#include "platform/DeviceContext.h"

inline constexpr const char* TitleNotice = "(C) 2026 トーヴィク開発室　無断転載を禁じます";

// Each draws its whole screen on the 500 × 400 drawing area; the verdict draws only its mark, over
// whatever is there.
void PaintTitleScreen(CDC& dc);
void PaintQuizScreen(CDC& dc, const GameState& state);
void PaintVerdict(CDC& dc, bool correct);
void PaintResultScreen(CDC& dc, const GameState& state);
