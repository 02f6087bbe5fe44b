#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/GameController.h"
#include "game/GameHost.h"
#include "game/GameState.h"
#include "platform/Runtime.h"

// The game only passes canvases through; the tests need nothing inside one.
class CDC {};

// Records every call in order. Rand serves scripted values first, then the runtime's sequence,
// which each host starts afresh from seed 1, as a program starts it.
// RepaintNow runs PaintPhase on a canvas of its own, as the view does.
class RecordingHost : public GameHost {
public:
    explicit RecordingHost(GameState& state) : state_(state) { platform::srand(1); }

    std::vector<std::string> log;
    std::deque<int> scripted;
    bool scriptedOnly = false;  // a draw beyond the script fails the test
    std::uint32_t clock = 1000;
    int draws = 0;
    std::vector<DialogValues> dialogCalls;
    std::vector<int> askedNumbers;  // element number of the answer at every quiz screen
    // What the dialog does while it is open; by default it gives back what it was handed.
    std::function<void(DialogValues&)> dialog;

    CDC repaintCanvas;

    void PaintTitleScreen(Canvas&) override { log.push_back("Title"); }
    void PaintQuizScreen(Canvas&, const GameState& state) override
    {
        askedNumbers.push_back(state.question.answer + 1);
        log.push_back("Quiz wrong=" + std::to_string(state.wrong) + " remaining=" + std::to_string(state.remaining));
    }
    void PaintVerdict(Canvas&, bool correct) override
    {
        log.push_back(std::string(correct ? "Verdict o" : "Verdict x") + " wrong=" + std::to_string(state_.wrong) +
                      " remaining=" + std::to_string(state_.remaining));
    }
    void PaintResultScreen(Canvas&, const GameState& state) override
    {
        log.push_back("Result wrong=" + std::to_string(state.wrong));
    }
    void FillBox(Canvas&, std::uint32_t colour, LayoutRect r) override
    {
        log.push_back("Fill " + std::to_string(colour) + " " + std::to_string(r.left) + "," + std::to_string(r.top) +
                      "," + std::to_string(r.right) + "," + std::to_string(r.bottom));
    }
    void RunStartSettingsDialog(DialogValues& values) override
    {
        log.push_back("Dialog phase=" + std::to_string(static_cast<int>(state_.phase)));
        dialogCalls.push_back(values);
        if (dialog) {
            dialog(values);
        }
    }
    void Sleep(std::uint32_t ms) override { log.push_back("Sleep " + std::to_string(ms)); }
    void RepaintNow() override
    {
        log.push_back("Repaint");
        PaintPhase(state_, *this, repaintCanvas);
    }
    int Rand() override
    {
        ++draws;
        log.push_back("Rand");
        if (!scripted.empty()) {
            const int r = scripted.front();
            scripted.pop_front();
            return r;
        }
        if (scriptedOnly) {
            throw std::logic_error("draw beyond the scripted values");
        }
        return platform::rand();
    }
    void Srand(std::uint32_t seed) override
    {
        log.push_back("Srand " + std::to_string(seed));
        platform::srand(seed);
    }
    std::uint32_t Time() override { return clock; }

    // The log without the draws, for tests about what is painted.
    std::vector<std::string> Painted() const
    {
        std::vector<std::string> out;
        for (const std::string& entry : log) {
            if (entry != "Rand") {
                out.push_back(entry);
            }
        }
        return out;
    }

private:
    GameState& state_;
};
