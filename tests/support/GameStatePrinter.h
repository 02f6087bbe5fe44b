#pragma once

#include <ostream>

#include "game/GameState.h"

// How GoogleTest shows game records in its failure messages (found by argument-dependent lookup).

inline void PrintTo(const CurrentQuestion& q, std::ostream* os)
{
    *os << "answer " << int(q.answer) << " choices " << int(q.choices[0]) << "," << int(q.choices[1]) << ","
        << int(q.choices[2]) << "," << int(q.choices[3]);
}

inline void PrintTo(const GameState& s, std::ostream* os)
{
    *os << "phase " << int(s.phase) << " settings " << s.settings.first << ".." << s.settings.last << " x"
        << s.settings.count << " order " << int(s.settings.order) << " ";
    PrintTo(s.question, os);
    *os << " remaining " << s.remaining << " wrong " << s.wrong << " rate " << s.rate;
}

// Every phase, and each by its name for traces.
inline constexpr GamePhase allPhases[] = {GamePhase::Title, GamePhase::Setup, GamePhase::Quiz, GamePhase::Result};

inline const char* PhaseName(GamePhase phase)
{
    switch (phase) {
    case GamePhase::Title:
        return "Title";
    case GamePhase::Setup:
        return "Setup";
    case GamePhase::Quiz:
        return "Quiz";
    case GamePhase::Result:
        return "Result";
    }
    return "?";
}
