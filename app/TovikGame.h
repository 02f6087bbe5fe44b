#pragma once

#include "game/GameHost.h"
#include "game/GameState.h"

// The program's one game record, and the host through which the controller reaches the window:
// the painters, the settings dialog, the pause, the view's immediate repaint, the random source.
GameState& TheGameState();
GameHost& TheGameHost();
