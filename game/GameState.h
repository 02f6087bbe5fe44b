#pragma once

#include <array>
#include <cstdint>

#include "game/ElementTable.h"

enum class GamePhase : std::uint8_t { Title = 0, Setup = 1, Quiz = 2, Result = 3 };

// Stored as a signed byte: the dialog's radio index −1 passes through it before normalisation.
enum class QuestionOrder : std::int8_t { Sequential = 0, Random = 1 };

enum class ChoiceSlot : std::uint8_t { Top = 0, Left = 1, Bottom = 2, Right = 3 };

// The most questions a game asks; the element numbers run from 1 to ElementCount.
inline constexpr std::int32_t MaxQuestionCount = 545;

struct GameSettings {
    std::int32_t first = 1;  // element number, 1..ElementCount
    std::int32_t last = ElementCount;  // element number, first..ElementCount
    std::int32_t count = 30;  // correct answers that complete a game, 1..MaxQuestionCount
    QuestionOrder order = QuestionOrder::Sequential;
    bool operator==(const GameSettings&) const = default;
};

// Element indices (element number − 1) into ElementTable.
struct CurrentQuestion {
    std::int8_t answer = 0;
    std::array<std::int8_t, 4> choices{};  // indexed by ChoiceSlot
    bool operator==(const CurrentQuestion&) const = default;
};
static_assert(sizeof(CurrentQuestion) == 5);

// The program's one game record. Only the controller writes phase, remaining and wrong.
struct GameState {
    GameSettings settings;
    GamePhase phase = GamePhase::Title;
    CurrentQuestion question;
    std::int32_t remaining = 0;  // questions still to come after the current one; −1 in Result
    std::int32_t wrong = 0;
    double rate = 0.0;  // mastery rate of the last completed game, 0..100
    bool operator==(const GameState&) const = default;
};
