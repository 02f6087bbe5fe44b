#pragma once

#include <cstdint>

#include "game/Canvas.h"
#include "game/GameState.h"
#include "game/ScreenLayout.h"

// Everything the controller reaches outside the game: painters, the settings dialog, the pause,
// the immediate repaint, the random source and the clock. The app implements it; tests record.
class GameHost {
public:
    // The four integers the start settings dialog holds; order is the radio index (0, 1, or −1).
    struct DialogValues {
        std::int32_t fromNumber;
        std::int32_t toNumber;
        std::int32_t questionCount;
        std::int32_t order;
    };

    virtual ~GameHost() = default;

    virtual void PaintTitleScreen(Canvas& canvas) = 0;
    virtual void PaintQuizScreen(Canvas& canvas, const GameState& state) = 0;
    virtual void PaintVerdict(Canvas& canvas, bool correct) = 0;
    virtual void PaintResultScreen(Canvas& canvas, const GameState& state) = 0;
    virtual void FillBox(Canvas& canvas, std::uint32_t colour, LayoutRect rect) = 0;  // colour 0x00BBGGRR

    // Runs the dialog modally; on return the values hold what the dialog holds, however it closed.
    virtual void RunStartSettingsDialog(DialogValues& values) = 0;

    virtual void Sleep(std::uint32_t milliseconds) = 0;
    virtual void RepaintNow() = 0;

    virtual int Rand() = 0;  // 0..32767
    virtual void Srand(std::uint32_t seed) = 0;
    virtual std::uint32_t Time() = 0;  // calendar time in whole seconds
};
