#pragma once

#include <optional>

#include "game/GameState.h"
#include "platform/Accessible.h"

// What the view shows in the state's phase, for assistive technology: the screen's name and its
// texts, the four choices as buttons a press on which chooses them. verdict: the answer's mark now
// on the screen (true right), an item of the quiz and what is spoken for its pause only; once the
// pause ends the screen after it is described without it.
AccessibleScreen DescribeScreen(const GameState& state, std::optional<bool> verdict = std::nullopt);
