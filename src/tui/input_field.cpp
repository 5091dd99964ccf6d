/*
 * Maps keys to edits of a line editor and draws the slice of its text that fits the field. Each
 * key ends in an outcome: an ignored one is refused so the caller can use it, one that altered the
 * text also runs the change function, and the rest are just consumed. The editor counts positions
 * in bytes while drawing counts in cells; scroll_ ties the two together, is carried from one
 * drawing to the next and is brought up to date only while drawing.
 */
#include "tui/input_field.h"

#include <algorithm>

#include "text/ascii.h"
#include "text/char_width.h"
#include "text/utf8.h"

namespace velto::tui {
InputField::InputField(std::string label, int fieldWidth)
    : FormItem(std::move(label)), fieldWidth_(fieldWidth) {}

bool InputField::handleKey(const Key& key) {
    const Outcome outcome = apply(key);
    if (outcome == Outcome::Changed && changed_)
        changed_(editor_.text());
    return outcome != Outcome::Ignored;
}

// The key counts as consumed even when the cursor cannot go further, so Left at the start of the
// text is not passed on.
InputField::Outcome InputField::moved(Motion motion, bool select) {
    editor_.move(motion, select);
    return Outcome::Unchanged;
}

InputField::Outcome InputField::apply(const Key& key) {
    const bool shift = (key.mods & ModShift) != 0;
    const bool ctrl = (key.mods & ModCtrl) != 0;
    // Ctrl and Alt are interchangeable here: either one widens a step or a deletion from a
    // character to a word.
    const bool wordWise = (key.mods & (ModCtrl | ModAlt)) != 0;
    switch (key.code) {
    case KeyCode::Char:
        return applyCharacter(key);
    case KeyCode::Paste:
        return changedIf(editor_.insert(key.text));
    case KeyCode::Left:
        return moved(wordWise ? Motion::WordLeft : Motion::CharLeft, shift);
    case KeyCode::Right:
        return moved(wordWise ? Motion::WordRight : Motion::CharRight, shift);
    case KeyCode::Home:
        return moved(Motion::Home, shift);
    case KeyCode::End:
        return moved(Motion::End, shift);
    case KeyCode::Backspace:
        // The second argument sends the removed text to the clipboard, so deleting a word
        // overwrites the clipboard and deleting a single character leaves it alone.
        return changedIf(editor_.erase(wordWise ? Motion::WordLeft : Motion::CharLeft, wordWise));
    case KeyCode::Delete:
        // Shift is tested before the word modifiers, so Ctrl+Shift+Delete cuts as well. Without a
        // selection nothing is cut, yet the key is consumed.
        if (shift)
            return changedIf(editor_.cut());
        return changedIf(editor_.erase(wordWise ? Motion::WordRight : Motion::CharRight, wordWise));
    case KeyCode::Insert:
        if (ctrl) {
            editor_.copy();
            return Outcome::Unchanged;
        }
        return shift ? changedIf(editor_.paste()) : Outcome::Ignored;
    default:
        return Outcome::Ignored;
    }
}

// Ctrl is looked at before Alt, and both switches return in every case, so a character with either
// modifier is never typed into the text.
InputField::Outcome InputField::applyCharacter(const Key& key) {
    // Lowered only to match shortcuts with or without Shift; typing below uses key.ch as it came.
    const char32_t letter = text::asciiLower(key.ch);
    if ((key.mods & ModCtrl) != 0) {
        switch (letter) {
        case U'a':
            return moved(Motion::Home, false);
        case U'e':
            return moved(Motion::End, false);
        case U'b':
            return moved(Motion::CharLeft, false);
        case U'f':
            return moved(Motion::CharRight, false);
        case U'h':
            return changedIf(editor_.erase(Motion::CharLeft, false));
        case U'd':
            return changedIf(editor_.erase(Motion::CharRight, false));
        case U'w':
            // Stops only at blanks: at the end of "foo.bar" this removes all of it, where
            // Ctrl+Backspace removes just "bar".
            return changedIf(editor_.erase(Motion::BlankWordLeft, true));
        case U'u':
            return changedIf(editor_.erase(Motion::Home, true));
        case U'k':
            return changedIf(editor_.erase(Motion::End, true));
        case U'x':
            return changedIf(editor_.cut());
        case U'v':
            return changedIf(editor_.paste());
        case U'z':
            return changedIf(editor_.undo());
        case U'y':
            return changedIf(editor_.redo());
        default:
            return Outcome::Ignored;
        }
    }
    if ((key.mods & ModAlt) != 0) {
        switch (letter) {
        case U'b':
            return moved(Motion::WordLeft, false);
        case U'f':
            return moved(Motion::WordRight, false);
        case U'd':
            return changedIf(editor_.erase(Motion::WordRight, true));
        case U'w':
            editor_.copy();
            return Outcome::Unchanged;
        default:
            return Outcome::Ignored;
        }
    }
    // The editor tests this too, but here a refusal means Ignored, whereas a character turned down
    // because the field is full is consumed as Unchanged.
    if (!isInsertable(key.ch))
        return Outcome::Ignored;
    return changedIf(editor_.type(key.ch));
}

void InputField::drawClipped(Screen& screen, Rect area, Rect clip) {
    const Rect visible = area.intersect(clip);
    screen.fill(visible, elementStyle);
    // With its left edge clipped away the field shows only its background, and scroll_ keeps its
    // value.
    if (visible.empty() || visible.x != area.x)
        return;

    const std::string_view text = editor_.text();
    const int cells = visible.width;
    const int cursorColumn = editor_.cursorColumn();
    // Show as much of the text as fits, then keep the cursor's cell inside.
    scroll_ = std::min(scroll_, std::max(0, editor_.textColumns() + 1 - cells));
    // For 20 columns of text in 10 cells with the cursor at the end, both bounds give 11, which
    // puts the cursor in the last cell. A visible width of at least 1 keeps the lower bound from
    // passing the upper.
    scroll_ = std::clamp(scroll_, cursorColumn - cells + 1, cursorColumn);
    // The first character shown, found from the cursor: never more than the
    // field's width away, however long the text is.
    std::size_t first = editor_.cursor();
    int firstColumn = cursorColumn;
    // A wide character may straddle the left edge: with scroll_ at 11 and a two-cell character at
    // column 10, firstColumn ends at 10 and put passes 1 as the cells to leave out.
    while (firstColumn > scroll_) {
        first = text::previousUtf8Start(text, first);
        std::size_t next = first;
        firstColumn -= text::charWidth(text::decodeUtf8(text, next));
    }
    // Draws the bytes [from, to), which start at column `column`, cut to the field.
    const auto put = [&](std::size_t from, std::size_t to, int column, Style style) {
        screen.putText(area.x + std::max(column - scroll_, 0), area.y, text.substr(from, to - from),
                       style, visible, std::max(scroll_ - column, 0));
    };
    put(first, text.size(), firstColumn, elementStyle);
    if (!focused_)
        return;

    if (editor_.hasSelection()) {
        const auto [begin, end] = editor_.selection();
        // The cursor is one end of the selection and never lies before first, so end cannot either
        // and the length in put does not wrap around.
        if (begin < first)
            put(first, end, firstColumn, focusedElementStyle);
        else
            put(begin, end, editor_.columnAt(begin), focusedElementStyle);
    }
    screen.setCursor(Point{area.x + cursorColumn - scroll_, area.y});
}

} // namespace velto::tui
