#include "tui/line_editor.h"

#include <algorithm>

#include "text/ascii.h"
#include "text/char_width.h"
#include "text/characters.h"
#include "text/utf8.h"

namespace velto::tui {
namespace {

// Enough undo steps for any sane editing session, while a field into which a
// huge text is pasted again and again cannot eat the memory.
constexpr std::size_t historyLimit = 100;

bool isBlank(char32_t ch) {
    return ch == U' ' || ch == 0x3000; // the ideographic space of CJK input
}

// Letters and digits make words; every non-ASCII character that is not a blank
// counts as a letter.
bool isWordChar(char32_t ch) {
    if (ch >= 0x80)
        return !isBlank(ch);
    return text::isAsciiDigit(ch) || text::isAsciiLetter(ch);
}

bool isNonBlank(char32_t ch) {
    return !isBlank(ch);
}

char32_t codePointAt(std::string_view text, std::size_t pos) {
    return text::decodeUtf8(text, pos);
}

std::size_t nextStart(std::string_view text, std::size_t pos) {
    text::decodeUtf8(text, pos);
    return pos;
}

// A character and the zero-width marks after it move and go together.
std::size_t charLeft(std::string_view text, std::size_t pos) {
    while (pos > 0) {
        pos = text::previousUtf8Start(text, pos);
        if (text::charWidth(codePointAt(text, pos)) != 0)
            break;
    }
    return pos;
}

std::size_t charRight(std::string_view text, std::size_t pos) {
    if (pos < text.size())
        pos = nextStart(text, pos);
    while (pos < text.size() && text::charWidth(codePointAt(text, pos)) == 0)
        pos = nextStart(text, pos);
    return pos;
}

std::size_t wordLeft(std::string_view text, std::size_t pos, bool (*inWord)(char32_t)) {
    while (pos > 0 && !inWord(codePointAt(text, text::previousUtf8Start(text, pos))))
        pos = text::previousUtf8Start(text, pos);
    while (pos > 0 && inWord(codePointAt(text, text::previousUtf8Start(text, pos))))
        pos = text::previousUtf8Start(text, pos);
    return pos;
}

std::size_t wordRight(std::string_view text, std::size_t pos) {
    while (pos < text.size() && !isWordChar(codePointAt(text, pos)))
        pos = nextStart(text, pos);
    while (pos < text.size() && isWordChar(codePointAt(text, pos)))
        pos = nextStart(text, pos);
    return pos;
}

} // namespace

bool isInsertable(char32_t ch) {
    return !text::isControlCharacter(ch) && text::isScalarValue(ch);
}

std::string singleLine(std::string_view text) {
    std::string out;
    std::size_t pendingBreaks = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t ch = text::decodeUtf8(text, pos);
        if (ch == U'\r' || ch == U'\n') {
            if (ch == U'\r' && pos < text.size() && text[pos] == '\n')
                ++pos;
            ++pendingBreaks;
            continue;
        }
        if (ch != U'\t' && !isInsertable(ch))
            continue;
        out.append(pendingBreaks, ' ');
        pendingBreaks = 0;
        text::appendUtf8(out, ch == U'\t' ? U' ' : ch);
    }
    return out;
}

std::pair<std::size_t, std::size_t> LineEditor::selection() const {
    return {std::min(anchor_, cursor_), std::max(anchor_, cursor_)};
}

void LineEditor::setText(std::string_view text) {
    text_ = singleLine(text);
    cursor_ = anchor_ = text_.size();
    undo_.clear();
    redo_.clear();
    lastEdit_ = EditKind::None;
}

std::size_t LineEditor::target(Motion motion) const {
    switch (motion) {
    case Motion::CharLeft:
        return charLeft(text_, cursor_);
    case Motion::CharRight:
        return charRight(text_, cursor_);
    case Motion::WordLeft:
        return wordLeft(text_, cursor_, isWordChar);
    case Motion::WordRight:
        return wordRight(text_, cursor_);
    case Motion::BlankWordLeft:
        return wordLeft(text_, cursor_, isNonBlank);
    case Motion::Home:
        return 0;
    case Motion::End:
        return text_.size();
    }
    return cursor_;
}

void LineEditor::move(Motion motion, bool select) {
    std::size_t to = target(motion);
    if (!select && hasSelection() && (motion == Motion::CharLeft || motion == Motion::CharRight))
        to = motion == Motion::CharLeft ? selection().first : selection().second;
    cursor_ = to;
    if (!select)
        anchor_ = to;
    lastEdit_ = EditKind::None;
}

bool LineEditor::type(char32_t ch) {
    if (!isInsertable(ch))
        return false;
    std::string typed;
    text::appendUtf8(typed, ch);
    // Typing over a selection, and the first letter of a new word, begin a new undo step.
    if (hasSelection() || (!isBlank(ch) && cursor_ > 0 &&
                           isBlank(codePointAt(text_, text::previousUtf8Start(text_, cursor_)))))
        lastEdit_ = EditKind::None;
    const auto [begin, end] = selection();
    return replace(begin, end, typed, EditKind::Typing);
}

bool LineEditor::insert(std::string_view text) {
    const auto [begin, end] = selection();
    return replace(begin, end, singleLine(text), EditKind::Single);
}

bool LineEditor::erase(Motion motion, bool toClipboard) {
    const bool selected = hasSelection();
    std::size_t begin = selection().first, end = selection().second;
    if (!selected) {
        const std::size_t to = target(motion);
        begin = std::min(cursor_, to);
        end = std::max(cursor_, to);
    }
    if (begin == end)
        return false;
    if (toClipboard)
        clipboard_ = text_.substr(begin, end - begin);
    const bool singleChar = motion == Motion::CharLeft || motion == Motion::CharRight;
    const EditKind kind =
        !selected && !toClipboard && singleChar ? EditKind::Deleting : EditKind::Single;
    return replace(begin, end, {}, kind);
}

bool LineEditor::cut() {
    return hasSelection() && erase(Motion::CharLeft, true);
}

void LineEditor::copy() {
    if (hasSelection()) {
        const auto [begin, end] = selection();
        clipboard_ = text_.substr(begin, end - begin);
    }
}

bool LineEditor::paste() {
    const auto [begin, end] = selection();
    return replace(begin, end, clipboard_, EditKind::Single);
}

bool LineEditor::replace(std::size_t begin, std::size_t end, std::string_view insertion,
                         EditKind kind) {
    if (begin == end && insertion.empty())
        return false;
    const bool joinsLastStep = kind != EditKind::Single && kind == lastEdit_;
    if (!joinsLastStep) {
        undo_.push_back(state());
        if (undo_.size() > historyLimit)
            undo_.pop_front();
    }
    redo_.clear();
    text_.replace(begin, end - begin, insertion);
    cursor_ = anchor_ = begin + insertion.size();
    lastEdit_ = kind;
    return true;
}

bool LineEditor::restore(std::deque<State>& from, std::deque<State>& to) {
    if (from.empty())
        return false;
    to.push_back(state());
    State previous = std::move(from.back());
    from.pop_back();
    const bool changed = previous.text != text_;
    text_ = std::move(previous.text);
    cursor_ = previous.cursor;
    anchor_ = previous.anchor;
    lastEdit_ = EditKind::None;
    return changed;
}

bool LineEditor::undo() {
    return restore(undo_, redo_);
}

bool LineEditor::redo() {
    return restore(redo_, undo_);
}

} // namespace velto::tui
