/*
 * Turns the game layout's rectangles into CRects at compile time, so that the drawing code keeps
 * no figures of its own and a change to the layout reaches the canvas by itself.
 */
#pragma once

#include "game/ScreenLayout.h"
#include "platform/Types.h"

constexpr CRect ToCRect(LayoutRect r) { return CRect(r.left, r.top, r.right, r.bottom); }

// The quiz screen's rectangles as the canvas takes them.
namespace ScreenRects {
inline constexpr CRect QuestionBox = ToCRect(ScreenLayout::QuestionBox);
inline constexpr CRect RemainingBox = ToCRect(ScreenLayout::RemainingBox);
inline constexpr CRect TopChoiceBox = ToCRect(ScreenLayout::TopChoiceBox);
inline constexpr CRect LeftChoiceBox = ToCRect(ScreenLayout::LeftChoiceBox);
inline constexpr CRect BottomChoiceBox = ToCRect(ScreenLayout::BottomChoiceBox);
inline constexpr CRect RightChoiceBox = ToCRect(ScreenLayout::RightChoiceBox);
}  // namespace ScreenRects
