/*
 * Fixes the frame colours and the title as inline compile-time constants, so several sources can
 * include them without a separate definition.
 */
#pragma once

#include "tui/color.h"

namespace velto::menu {

inline constexpr tui::Color menuFramePurple = tui::Color::palette(129); // #AF00FF
inline constexpr tui::Color deleteFrameOrangeRed = tui::Color::rgb(0xFF, 0x45, 0x00);
inline constexpr tui::Color rebuiltFrameGreen = tui::Color::palette(2); // #008000

inline constexpr const char* menuTitle = "Your Velto Commands";

} // namespace velto::menu
