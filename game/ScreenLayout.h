#pragma once

#include <cstdint>

// A rectangle whose right and bottom edges are exclusive, for drawing and hit tests alike.
struct LayoutRect {
    std::int32_t left, top, right, bottom;

    constexpr bool Contains(std::int32_t x, std::int32_t y) const
    {
        return left <= x && x < right && top <= y && y < bottom;
    }
};

// The quiz screen's six fixed rectangles, in view client pixels. The controller hit-tests
// clicks against the four choice boxes; the painters outline and label all six.
namespace ScreenLayout {
inline constexpr LayoutRect QuestionBox{50, 10, 440, 75};
inline constexpr LayoutRect RemainingBox{340, 90, 460, 130};
inline constexpr LayoutRect TopChoiceBox{170, 100, 320, 160};
inline constexpr LayoutRect LeftChoiceBox{20, 160, 170, 220};
inline constexpr LayoutRect BottomChoiceBox{170, 220, 320, 280};
inline constexpr LayoutRect RightChoiceBox{320, 160, 470, 220};
}  // namespace ScreenLayout
