#pragma once

#include <cstdint>

#include "game/Canvas.h"
#include "game/GameHost.h"
#include "game/GameState.h"

// The controller's operations. The view forwards its events here; all run on the UI thread and
// draw only on the canvas of the current event.
void PaintPhase(GameState& state, GameHost& host, Canvas& canvas);
void HandleKeyDown(GameState& state, GameHost& host, Canvas& canvas, std::uint32_t key);  // virtual-key code, never 0
void HandleLeftButtonDown(GameState& state, GameHost& host, Canvas& canvas, std::int32_t x, std::int32_t y);
void GoToTitle(GameState& state, GameHost& host);

void StartGame(GameState& state, GameHost& host, Canvas& canvas);
void HandleChoice(GameState& state, GameHost& host, Canvas& canvas, std::uint32_t key, std::int32_t x,
                  std::int32_t y);  // key 0: a press at (x, y)
void ShowResult(GameState& state, GameHost& host, Canvas& canvas);
