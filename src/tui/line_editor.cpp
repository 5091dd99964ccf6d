/*
 * Edits one line of UTF-8 text with a cursor, a selection, a clipboard and an undo history.
 * Positions are byte offsets at character starts, and the columns of the cursor, the anchor and
 * the text's end are stored beside them to avoid measuring the whole text. Typing, pasting and
 * erasing all pass through replace, which trims the insertion to the limit, records a step and
 * then splices the text. Undo and redo splice directly and pass steps between two deques, while
 * lastEdit_ tells whether the next edit may join the newest step.
 */
#include "tui/line_editor.h"

#include <algorithm>
#include <iterator>

#include "text/ascii.h"
#include "text/char_width.h"
#include "text/characters.h"
#include "text/utf8.h"

namespace velto::tui {
namespace {

// Enough undo steps for any sane editing session.
constexpr std::size_t historyLimit = 100;
// The history's texts may take twice the text's size and this much more; older
// steps are forgotten beyond that, so pasting a huge text again and again
// cannot eat the memory. The newest step is always kept.
constexpr std::size_t historySlackBytes = 1 << 20;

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

// decodeUtf8 moves the position it is given past the character; pos is a copy, so the caller's own
// position stays.
std::size_t nextStart(std::string_view text, std::size_t pos) {
    text::decodeUtf8(text, pos);
    return pos;
}

// A character and the zero-width marks after it move and go together.
std::size_t charLeft(std::string_view text, std::size_t pos) {
    // For "e" followed by a two-byte combining accent, position 3 goes to 1, where the width is 0,
    // and on to 0.
    while (pos > 0) {
        pos = text::previousUtf8Start(text, pos);
        if (text::charWidth(codePointAt(text, pos)) != 0)
            break;
    }
    return pos;
}

std::size_t charRight(std::string_view text, std::size_t pos) {
    // The first character is passed whatever its width; only the marks after it are tested.
    if (pos < text.size())
        pos = nextStart(text, pos);
    while (pos < text.size() && text::charWidth(codePointAt(text, pos)) == 0)
        pos = nextStart(text, pos);
    return pos;
}

// Skips what lies between words, then the word itself: in "foo bar" with two blanks after it,
// position 9 goes to 7 and then to 4.
std::size_t wordLeft(std::string_view text, std::size_t pos, bool (*inWord)(char32_t)) {
    while (pos > 0 && !inWord(codePointAt(text, text::previousUtf8Start(text, pos))))
        pos = text::previousUtf8Start(text, pos);
    while (pos > 0 && inWord(codePointAt(text, text::previousUtf8Start(text, pos))))
        pos = text::previousUtf8Start(text, pos);
    return pos;
}

// Stops behind a word, not at the start of the next: in "foo bar" position 0 goes to 3, and 3 goes
// to 7.
std::size_t wordRight(std::string_view text, std::size_t pos) {
    while (pos < text.size() && !isWordChar(codePointAt(text, pos)))
        pos = nextStart(text, pos);
    while (pos < text.size() && isWordChar(codePointAt(text, pos)))
        pos = nextStart(text, pos);
    return pos;
}

bool isContinuation(char byte) {
    return text::isUtf8Continuation(static_cast<unsigned char>(byte));
}

// The text is valid UTF-8, so each byte that is no continuation starts a character.
std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return !isContinuation(byte); }));
}

} // namespace

// Typed and pasted characters both pass this test. Surrogates are no scalar values and have no
// valid UTF-8 form, so refusing them keeps the text countable by its lead bytes.
bool isInsertable(char32_t ch) {
    return !text::isControlCharacter(ch) && text::isScalarValue(ch);
}

// Line breaks become blanks only once a kept character follows, so breaks at the end vanish:
// "a\r\nb\n" gives "a b". Tabs become blanks and other control characters are dropped.
std::string singleLine(std::string_view text) {
    std::string out;
    std::size_t pendingBreaks = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t ch = text::decodeUtf8(text, pos);
        if (ch == U'\r' || ch == U'\n') {
            // CR LF is a single break and gives one blank, not two.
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

// Measures from the nearest of four places whose column is known, so a step of one character in a
// long text measures only that character. Those places must match text_ when this is called.
int LineEditor::columnAt(std::size_t pos) const {
    const std::pair<std::size_t, int> known[] = {
        {0, 0}, {cursor_, cursorColumn_}, {anchor_, anchorColumn_}, {text_.size(), textColumns_}};
    const auto distance = [pos](std::size_t at) { return at > pos ? at - pos : pos - at; };
    const auto& [at, column] =
        *std::min_element(std::begin(known), std::end(known), [&](const auto& a, const auto& b) {
            return distance(a.first) < distance(b.first);
        });
    const std::string_view text = text_;
    return at <= pos ? column + text::textWidth(text.substr(at, pos - at))
                     : column - text::textWidth(text.substr(pos, at - pos));
}

// Both columns are worked out before the cursor's are stored, because columnAt measures from the
// old positions and would go wrong if a new column were paired with an old offset.
void LineEditor::place(std::size_t cursor, std::size_t anchor) {
    const int cursorColumn = columnAt(cursor);
    anchorColumn_ = anchor == cursor ? cursorColumn : columnAt(anchor);
    cursorColumn_ = cursorColumn;
    cursor_ = cursor;
    anchor_ = anchor;
}

// Returns the longest beginning of the insertion that keeps the text within the limit once [begin,
// end) is replaced. With a limit of 5 and "bc" selected in "abcd", 2 characters stay, 3 fit, and
// "wxyz" is cut to "wxy". The result points into the insertion, which must outlive it.
std::string_view LineEditor::fitting(std::size_t begin, std::size_t end,
                                     std::string_view insertion) {
    lastEditWasCut_ = false;
    if (!maxCharacters_)
        return insertion;
    const std::string_view text = text_;
    const std::size_t kept = characterCount(text) - characterCount(text.substr(begin, end - begin));
    // The text may already be at or over the limit; the test keeps the unsigned subtraction from
    // wrapping.
    std::size_t room = kept < *maxCharacters_ ? *maxCharacters_ - kept : 0;
    std::size_t cut = 0;
    // Continuation bytes pass even with no room left, so the last character that fits is never
    // split.
    while (cut < insertion.size() && (room > 0 || isContinuation(insertion[cut]))) {
        if (!isContinuation(insertion[cut]))
            --room;
        ++cut;
    }
    lastEditWasCut_ = cut < insertion.size();
    return insertion.substr(0, cut);
}

void LineEditor::splice(std::size_t begin, std::size_t end, std::string_view insertion) {
    // All measuring happens before text_ changes, since the offsets and stored columns describe
    // the old text.
    const int beginColumn = columnAt(begin);
    const int insertedColumns = text::textWidth(insertion);
    textColumns_ +=
        insertedColumns - text::textWidth(std::string_view(text_).substr(begin, end - begin));
    text_.replace(begin, end - begin, insertion);
    cursor_ = anchor_ = begin + insertion.size();
    cursorColumn_ = anchorColumn_ = beginColumn + insertedColumns;
}

void LineEditor::setText(std::string_view text) {
    // Made before text_ is cleared, so the argument may be a view of this editor's own text.
    const std::string line = singleLine(text);
    // Emptied first so that the old characters do not count against the limit in fitting.
    text_.clear();
    text_.assign(fitting(0, 0, line));
    cursor_ = anchor_ = text_.size();
    textColumns_ = cursorColumn_ = anchorColumn_ = text::textWidth(text_);
    undo_.clear();
    redo_.clear();
    historyBytes_ = 0;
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

// A plain step left or right with a selection drops it and lands on its edge: with 2 to 5
// selected, Left goes to 2 and Right to 5. Other motions start from the cursor.
void LineEditor::move(Motion motion, bool select) {
    std::size_t to = target(motion);
    if (!select && hasSelection() && (motion == Motion::CharLeft || motion == Motion::CharRight))
        to = motion == Motion::CharLeft ? selection().first : selection().second;
    place(to, select ? anchor_ : to);
    // Ends the current run, so typing after a move starts a new undo step even if the cursor came
    // back to the same place.
    lastEdit_ = EditKind::None;
}

// Letters join the running step until a word starts after a blank, so "foo bar" takes two undos:
// first "bar" goes, then "foo ".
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

// A selection is erased whatever the motion says; the motion only picks the range when nothing is
// selected.
bool LineEditor::erase(Motion motion, bool toClipboard) {
    const bool selected = hasSelection();
    std::size_t begin = selection().first, end = selection().second;
    if (!selected) {
        const std::size_t to = target(motion);
        begin = std::min(cursor_, to);
        end = std::max(cursor_, to);
    }
    // Leaves before the clipboard is touched, so erasing at the edge of the text does not empty
    // it.
    if (begin == end)
        return false;
    if (toClipboard)
        clipboard_ = text_.substr(begin, end - begin);
    // Only plain single-character deletions may join, so a run of Backspaces is undone at once
    // while each erased word or selection is its own step.
    const bool singleChar = motion == Motion::CharLeft || motion == Motion::CharRight;
    const EditKind kind =
        !selected && !toClipboard && singleChar ? EditKind::Deleting : EditKind::Single;
    return replace(begin, end, {}, kind);
}

bool LineEditor::cut() {
    // The motion is a mere filler, as a selection is known to exist.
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

bool LineEditor::replace(std::size_t begin, std::size_t end, std::string_view wanted,
                         EditKind kind) {
    // Runs before the early return, so a character refused by a full field still sets
    // lastEditWasCut_ while the history stays untouched.
    const std::string_view insertion = fitting(begin, end, wanted);
    if (begin == end && insertion.empty())
        return false;
    // The redo steps hold offsets into the text as it was and would hit the wrong bytes after a
    // new edit.
    clearRedo();
    const bool joins = kind != EditKind::Single && kind == lastEdit_ && !undo_.empty() &&
                       joinLastStep(begin, end, insertion);
    if (!joins) {
        // Recorded before the splice, while text_ still has the bytes to be removed and the cursor
        // and anchor are those that undo must restore.
        undo_.push_back(Step{begin, text_.substr(begin, end - begin), std::string(insertion),
                             cursor_, anchor_});
        historyBytes_ += undo_.back().bytes();
    }
    splice(begin, end, insertion);
    lastEdit_ = kind;
    forgetOldSteps();
    return true;
}

// Typing goes on at the end of what the last step inserted; a deletion removes
// bytes right before or right after the place where the last step removed its
// own. Either way the two edits together are still one replaced range.
bool LineEditor::joinLastStep(std::size_t begin, std::size_t end, std::string_view insertion) {
    Step& step = undo_.back();
    // Where the step's insertion ends in the present text; typing joins only there.
    const std::size_t stepEnd = step.at + step.inserted.size();
    if (begin == end && begin == stepEnd) {
        step.inserted += insertion;
    } else if (insertion.empty() && step.inserted.empty() && end == step.at) {
        // Backspace: removing "c" and then "b" from "abc" turns a step at 2 with "c" into one at 1
        // with "bc".
        step.removed.insert(0, text_, begin, end - begin);
        step.at = begin;
    } else if (insertion.empty() && step.inserted.empty() && begin == step.at) {
        // Delete: the bytes that follow slide up to the same offset, so step.at stays and the text
        // grows at its end.
        step.removed.append(text_, begin, end - begin);
    } else {
        return false;
    }
    // The whole step is subtracted when it is dropped, so what joined it has to be counted here.
    historyBytes_ += (end - begin) + insertion.size();
    return true;
}

void LineEditor::forgetOldSteps() {
    // A text of 1000 bytes allows 2000 + 1048576 = 1050576 bytes of history. The size is taken
    // after the splice, so a growing text raises its own allowance.
    const std::size_t budget = 2 * text_.size() + historySlackBytes;
    while (undo_.size() > 1 && (undo_.size() > historyLimit || historyBytes_ > budget)) {
        historyBytes_ -= undo_.front().bytes();
        undo_.pop_front();
    }
}

// historyBytes_ covers both deques, so the steps' bytes must come off before they are discarded.
void LineEditor::clearRedo() {
    for (const Step& step : redo_)
        historyBytes_ -= step.bytes();
    redo_.clear();
}

// Takes back the newest step of `from`; its inverse goes to `to`, so that the
// same operation takes that back too.
bool LineEditor::takeBack(std::deque<Step>& from, std::deque<Step>& to) {
    if (from.empty())
        return false;
    // Steps come off newest first, so the text is just as this step left it and its offset fits.
    Step step = std::move(from.back());
    from.pop_back();
    const std::size_t cursor = cursor_;
    const std::size_t anchor = anchor_;
    // Bypasses replace, so the limit is not applied and the other deque is kept.
    splice(step.at, step.at + step.inserted.size(), step.removed);
    // Must follow the splice, which leaves the cursor behind the inserted text and drops the
    // selection.
    place(step.cursor, step.anchor);
    // Swapping the two texts makes the step its own inverse: one that typed "bar" now removes
    // "bar" and inserts nothing, and taking it back types "bar" again.
    std::swap(step.removed, step.inserted);
    step.cursor = cursor;
    step.anchor = anchor;
    lastEdit_ = EditKind::None;
    lastEditWasCut_ = false;
    // A step that replaced a text with an equal one is moved across but reported as no change.
    const bool changed = step.removed != step.inserted;
    to.push_back(std::move(step));
    return changed;
}

bool LineEditor::undo() {
    return takeBack(undo_, redo_);
}

bool LineEditor::redo() {
    return takeBack(redo_, undo_);
}

} // namespace velto::tui
