#pragma once

#include "tui/color.h"

// The colours the form widgets are expected to show, written out as palette
// entries so that the tests do not repeat the code's own theme names.
namespace velto::tui::styles {

inline constexpr Style whiteOnBlue{Color::palette(15), Color::palette(12), AttrNone};
// The focused element and the highlighted option are marked as highlights, which show
// in reverse video where no colour is sent.
inline constexpr Style blueOnWhite{Color::palette(12), Color::palette(15), AttrHighlight};
inline constexpr Style blackOnGreen{Color::palette(0), Color::palette(2), AttrNone};
inline constexpr Style blackOnWhite{Color::palette(0), Color::palette(15), AttrHighlight};
inline constexpr Style yellowOnBlack{Color::palette(11), Color::palette(0), AttrNone};
inline constexpr Style blank{Color::palette(15), Color::palette(0),
                             AttrNone}; // the form's background

} // namespace velto::tui::styles
