#pragma once

#include "tui/color.h"

// The colours the widgets are expected to show, written out as palette entries so
// that the tests do not repeat the code's own theme names.
namespace velto::tui::styles {

inline constexpr Color white = Color::palette(15);
inline constexpr Color black = Color::palette(0);
inline constexpr Color yellow = Color::palette(11);
inline constexpr Color blue = Color::palette(12);
inline constexpr Color green = Color::palette(2);
inline constexpr Color purple = Color::palette(129); // the frames of the menu and the form

inline constexpr Style whiteOnBlue{white, blue, AttrNone};
// The focused element and the highlighted option are marked as highlights, which show
// in reverse video where no colour is sent.
inline constexpr Style blueOnWhite{blue, white, AttrHighlight};
inline constexpr Style blackOnGreen{black, green, AttrNone};
inline constexpr Style blackOnWhite{black, white, AttrHighlight};
inline constexpr Style yellowOnBlack{yellow, black, AttrNone};
inline constexpr Style blank{white, black, AttrNone}; // the form's background

} // namespace velto::tui::styles
