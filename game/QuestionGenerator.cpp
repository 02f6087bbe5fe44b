#include "game/QuestionGenerator.h"

#include <cassert>
#include <cstdint>

#include "game/ElementTable.h"

namespace {

// (r × n) div 32768 equals the integer part of r ÷ 32768.0 × n for every r in 0..32767 and n ≤ ElementCount.
std::int8_t Draw(GameHost& host, int n)
{
    const int r = host.Rand();
    assert(0 <= r && r <= 32767);
    assert(1 <= n && n <= ElementCount);
    return static_cast<std::int8_t>((r * n) / 32768);
}

}  // namespace

void NextQuestion(GameState& state, GameHost& host)
{
    const GameSettings& settings = state.settings;
    assert(1 <= settings.first && settings.first <= settings.last && settings.last <= ElementCount);
    CurrentQuestion& question = state.question;

    if (settings.order == QuestionOrder::Sequential) {
        question.answer = static_cast<std::int8_t>(question.answer + 1);
        if (question.answer >= settings.last) {
            question.answer = static_cast<std::int8_t>(settings.first - 1);
        }
    } else {
        do {
            question.answer = Draw(host, settings.last);
        } while (question.answer < settings.first - 1);
    }
    assert(settings.first - 1 <= question.answer && question.answer <= settings.last - 1);

    // A pass that meets the answer starts over at the top box; wrong choices may repeat.
    bool metAnswer;
    do {
        metAnswer = false;
        for (std::int8_t& choice : question.choices) {
            choice = Draw(host, ElementCount);
            if (choice == question.answer) {
                metAnswer = true;
                break;
            }
        }
    } while (metAnswer);

    const std::int8_t slot = Draw(host, 4);
    question.choices[static_cast<std::size_t>(slot)] = question.answer;
}
