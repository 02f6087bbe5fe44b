#pragma once

#include "game/GameHost.h"
#include "game/GameState.h"

// Writes the next CurrentQuestion from the settings (and, in sequential order, the previous
// answer), drawing from host.Rand(). Changes nothing else.
void NextQuestion(GameState& state, GameHost& host);
