#pragma once

#include "tui/color.h"

namespace velto::tui::theme {

// The colour roles every widget uses unless it is given another colour.
inline constexpr Color background = Color::palette(0);             // black
inline constexpr Color contrastBackground = Color::palette(12);    // blue
inline constexpr Color moreContrastBackground = Color::palette(2); // green
inline constexpr Color border = Color::palette(15);                // white
inline constexpr Color title = Color::palette(15);                 // white
inline constexpr Color primaryText = Color::palette(15);           // white
inline constexpr Color secondaryText = Color::palette(11);         // yellow
inline constexpr Color tertiaryText = Color::palette(2);           // green
inline constexpr Color inverseText = Color::palette(12);           // blue
inline constexpr Color contrastSecondaryText = Color::palette(4);  // navy

} // namespace velto::tui::theme
