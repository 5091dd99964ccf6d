/*
 * Gives a list its border, centred title and frame colour through one helper, so the main and
 * rebuilt menus differ in colour alone.
 */
#include "menu/menu_style.h"

namespace velto::menu {

void styleMenuFrame(tui::List& list, std::string_view title, tui::Color frameColor) {
    list.setBorder(true);
    list.setTitle(std::string(title));
    list.setTitleAlign(tui::Align::Center);
    list.setBorderColor(frameColor);
}

void styleMainMenu(tui::List& list) {
    styleMenuFrame(list, menuTitle, mainFramePurple);
}

void styleRebuiltMenu(tui::List& list) {
    styleMenuFrame(list, menuTitle, rebuiltFrameGreen);
}

} // namespace velto::menu
