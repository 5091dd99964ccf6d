#pragma once

#include <vector>

#include "tui/keys_box.h"

namespace velto::menu {

// The rows of the keys box (F1) of each page.
std::vector<tui::KeyHelp> mainMenuKeys();
std::vector<tui::KeyHelp> deleteModeKeys();
std::vector<tui::KeyHelp> rebuiltMenuKeys();
std::vector<tui::KeyHelp> formKeys();
// The form's keys, and what the Shell type does.
std::vector<tui::KeyHelp> editFormKeys();
std::vector<tui::KeyHelp> valuesFormKeys();

} // namespace velto::menu
