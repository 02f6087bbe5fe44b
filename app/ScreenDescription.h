#pragma once

#include <optional>

#include "game/GameState.h"
#include "platform/Accessible.h"

// What the view shows in the state's phase, for assistive technology: the screen's name and its
// texts, the four choices as buttons a press on which chooses them. verdict: that of the last
// answer of this game (true right), an item of the quiz from the moment its mark is drawn and of
// the result screen after it. It stays readable once the mark is gone, as the program answers a
// screen reader's questions only after the verdict's pause. inPause: the verdict's mark is on the
// screen now, and is what is spoken.
AccessibleScreen DescribeScreen(const GameState& state, std::optional<bool> verdict, bool inPause = false);
