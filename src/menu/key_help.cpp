/*
 * Builds the rows of the keys box afresh on each call. The three menus share one base list, told
 * apart by what picking does and whether the fixed entries' shortcuts are offered. The edit form
 * extends the new-command form's rows, while the values form has a list of its own. Every page's
 * list ends with the same two common rows.
 */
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
    // Added here rather than at the end, so the shortcuts stand between the moving keys and the
    // filter keys.
    if (withShortcuts) {
        rows.push_back({"a character", "the entry with that shortcut"});
        rows.push_back({"a  d  q", "add, toggle delete, quit"});
    }
    rows.insert(rows.end(), {
                                {"Ctrl+F  F3", "filter: words narrow the list"},
                                {"  'w ^w w$ !w", "exact, start, end, leave out"},
                                {"  Enter", "pick the entry (space is text)"},
                                {"Escape", "close the filter"},
                                {"a paste", "never picks an entry"},
                                {"F2", "edit the command"},
                            });
    return rows;
}

// Called last by the functions that build a list from scratch. editFormKeys counts on exactly two
// rows being added here.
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
    // Listed for delete mode alone, because the main menu ignores Ctrl+Z outside it.
    rows.push_back({"Ctrl+Z", "take the last deletion back"});
    addCommonKeys(rows);
    return rows;
}

std::vector<tui::KeyHelp> rebuiltMenuKeys() {
    // The rebuilt menu has no fixed entries, so the rows for their shortcuts are left out.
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

std::vector<tui::KeyHelp> editFormKeys() {
    std::vector<tui::KeyHelp> rows = formKeys();
    // Must step back as many rows as addCommonKeys appends; a third common row would make this 3.
    // The insertion may invalidate the iterator, so it is used just once.
    const auto common = rows.end() - 2; // F1 and Ctrl+C stay last
    // The row with an empty key carries on the text of the row above it.
    rows.insert(common, {
                            {"Type Shell", "the line runs in your shell"},
                            {"", "(pipes, $VARS, quotes)"},
                            {"{{name}} {{name=x}}", "in it: asked for before a run"},
                        });
    return rows;
}

std::vector<tui::KeyHelp> valuesFormKeys() {
    // Not built on formKeys: Enter in the last value runs the line, and Escape leaves the form
    // instead of going to the first field.
    std::vector<tui::KeyHelp> rows{
        {"Tab  Enter", "next value or button"},
        {"Shift+Tab", "previous value or button"},
        {"Enter in the last value", "run the line shown"},
        {"Enter on a button", "press it"},
        {"Escape", "back to the menu, nothing run"},
        {"Ctrl+Z  Ctrl+Y", "undo, redo in a value"},
        {"Ctrl+X  Alt+W  Ctrl+V", "cut, copy, paste"},
    };
    addCommonKeys(rows);
    return rows;
}

} // namespace velto::menu
