#pragma once

#include <array>
#include <cstdint>

#include "game/GameState.h"

// Game records put straight into the phase a screen draws, for the pictures, the benchmarks and
// the tests. Answers and choices are element indices (element number − 1).

inline GameState QuizState(int answer, std::array<std::int8_t, 4> choices, int remaining, int wrong = 0)
{
    GameState state;
    state.phase = GamePhase::Quiz;
    state.question.answer = std::int8_t(answer);
    state.question.choices = choices;
    state.remaining = remaining;
    state.wrong = wrong;
    return state;
}

inline GameState ResultState(int wrong, double rate)
{
    GameState state;
    state.phase = GamePhase::Result;
    state.remaining = -1;
    state.wrong = wrong;
    state.rate = rate;
    return state;
}
