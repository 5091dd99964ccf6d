#pragma once

#include <string_view>

#include "tui/color.h"
#include "tui/list.h"
#include "tui/theme.h"

namespace velto::menu {

// The frame colours and titles that tell the menus apart.
inline constexpr tui::Color mainFramePurple = tui::Color::palette(129); // #AF00FF
inline constexpr tui::Color deleteFrameOrangeRed = tui::Color::rgb(0xFF, 0x45, 0x00);
inline constexpr tui::Color rebuiltFrameGreen = tui::theme::tertiaryText;

inline constexpr std::string_view menuTitle = "Your Velto Commands";
inline constexpr std::string_view deleteModeTitle = "DELETE MODE";
// The title back from delete mode, spelled as it always has been.
inline constexpr std::string_view leftDeleteModeTitle = "Your Velto Commmands";
inline constexpr std::string_view deletedTitle = "Deleted, Restart to view changes...";
// Followed by the name whose deletion was taken back.
inline constexpr std::string_view restoredTitlePrefix = "Restored: ";
inline constexpr std::string_view newCommandFormTitle = "Create New Command";
inline constexpr std::string_view editFormTitle = "Edit Command";
// Followed by the name of the record whose parameters the form asks for.
inline constexpr std::string_view valuesFormTitlePrefix = "Values for ";

// A frame with `title` centred in it, in `frameColor`.
void styleMenuFrame(tui::List& list, std::string_view title, tui::Color frameColor);

// The look of the main menu at start: a purple frame, "Your Velto Commands".
void styleMainMenu(tui::List& list);

// The look of the menu that replaces the main menu after a Create: a green frame
// around the commands only, without fixed entries.
void styleRebuiltMenu(tui::List& list);

} // namespace velto::menu
