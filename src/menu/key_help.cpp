#include "menu/key_help.h"

namespace velto::menu {
namespace {

// The keys every menu has, with what Enter and space do there.
std::vector<tui::KeyHelp> menuKeys(const char* pick, bool withShortcuts) {
    std::vector<tui::KeyHelp> rows{
        {"Up Down Tab Shift+Tab", "previous or next entry"},
        {"PgUp PgDn Home End", "move further"},
        {"Left Right", "scroll long texts"},
        {"Enter  space", pick},
    };
    if (withShortcuts)
        rows.push_back({"a character", "the entry with that shortcut"});
    rows.insert(rows.end(), {
                                {"Ctrl+F  F3", "filter: type to narrow the list"},
                                {"Escape", "close the filter"},
                                {"a paste", "never picks an entry"},
                                {"F2", "edit the command"},
                                {"Ctrl+Y", "copy the command line"},
                            });
    return rows;
}

void addCommonKeys(std::vector<tui::KeyHelp>& rows) {
    rows.push_back({"F1", "these keys"});
    rows.push_back({"Ctrl+C", "quit"});
}

} // namespace

std::vector<tui::KeyHelp> mainMenuKeys() {
    std::vector<tui::KeyHelp> rows = menuKeys("run the entry", true);
    addCommonKeys(rows);
    return rows;
}

std::vector<tui::KeyHelp> deleteModeKeys() {
    std::vector<tui::KeyHelp> rows = menuKeys("delete the command", true);
    rows.push_back({"Ctrl+Z", "take the last deletion back"});
    addCommonKeys(rows);
    return rows;
}

std::vector<tui::KeyHelp> rebuiltMenuKeys() {
    std::vector<tui::KeyHelp> rows = menuKeys("run the command", false);
    addCommonKeys(rows);
    return rows;
}

std::vector<tui::KeyHelp> formKeys() {
    std::vector<tui::KeyHelp> rows{
        {"Tab  Enter", "next field or button"},
        {"Shift+Tab", "previous field or button"},
        {"Escape", "the first field"},
        {"Enter  space  Down", "open the type's list"},
        {"Enter", "press the button"},
        {"Ctrl+Z  Ctrl+Y", "undo, redo in a field"},
        {"Ctrl+X  Alt+W  Ctrl+V", "cut, copy, paste"},
        {"a paste", "line breaks and tabs as blanks"},
    };
    addCommonKeys(rows);
    return rows;
}

} // namespace velto::menu
