/*
 * Frames the list in green with a centred title, setting appearance without touching its entries.
 */
#include "menu/rebuilt_menu.h"

#include "menu/menu_colors.h"

namespace velto::menu {

void styleRebuiltMenu(tui::List& list) {
    list.setBorder(true);
    list.setTitle(menuTitle);
    list.setTitleAlign(tui::Align::Center);
    list.setBorderColor(rebuiltFrameGreen);
}

} // namespace velto::menu
