#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace velto::tui {

// Where a cursor movement or a deletion reaches, counted from the cursor.
enum class Motion {
    CharLeft,      // the previous character (with the zero-width marks that follow it)
    CharRight,     // the next character
    WordLeft,      // the start of this or the previous word (letters and digits)
    WordRight,     // the end of this or the next word
    BlankWordLeft, // the start of this or the previous run of non-blanks
    Home,
    End,
};

// The text model of a single-line input field: a UTF-8 text of any length, a
// cursor and a selection between the cursor and an anchor, all as byte offsets
// on character boundaries, a clipboard of its own and an undo history.
// The text never holds control characters or invalid UTF-8.
//
// An undo step keeps only what its edit replaced and what it put there, so a
// key costs the same in a short and in a huge text (apart from moving the bytes
// after the cursor), and the history takes a few times the text's size at most.
class LineEditor {
  public:
    const std::string& text() const { return text_; }
    std::size_t cursor() const { return cursor_; }
    bool hasSelection() const { return anchor_ != cursor_; }
    // The selected bytes as [begin, end); empty at the cursor when nothing is selected.
    std::pair<std::size_t, std::size_t> selection() const;
    const std::string& clipboard() const { return clipboard_; }

    // Display columns in cells from the start of the text. They are kept up to
    // date by every operation, so drawing never measures the whole text.
    int cursorColumn() const { return cursorColumn_; }
    int textColumns() const { return textColumns_; }
    // The column of `pos` (a character boundary), measured from the nearest
    // place whose column is known: the start, the cursor, the anchor or the end.
    int columnAt(std::size_t pos) const;

    // Replaces the whole text, puts the cursor at its end and forgets the
    // undo history.
    void setText(std::string_view text);

    // Moves the cursor; with `select` the selection grows or shrinks with it,
    // otherwise it is dropped (CharLeft/CharRight then stop at its edge).
    void move(Motion motion, bool select);

    // The editing operations return whether the text changed.

    // Inserts a typed character at the cursor, over the selection if there is
    // one. Consecutive typing is undone word by word.
    bool type(char32_t ch);
    // Inserts a text (line breaks become blanks, control characters are dropped).
    bool insert(std::string_view text);
    // Deletes the selection, or from the cursor to where `motion` reaches.
    // With `toClipboard` the deleted text replaces the clipboard.
    bool erase(Motion motion, bool toClipboard);
    bool cut();
    void copy();
    bool paste();
    bool undo();
    bool redo();
    // The bytes the undo history keeps: at most twice the text's size and 1 MiB,
    // or the newest step alone where that is larger.
    std::size_t historyBytes() const { return historyBytes_; }

    // Keeps the text at `characters` characters (code points) at most: an insertion
    // that would pass them is cut at the last character that fits. Unlimited at first.
    void limitCharacters(std::size_t characters) { maxCharacters_ = characters; }
    // Whether the last edit (an insertion, setText) was cut to the limit; an undo, a
    // redo and every edit after reset it.
    bool lastEditWasCut() const { return lastEditWasCut_; }

  private:
    enum class EditKind { None, Typing, Deleting, Single };
    // One change that can be taken back: at `at`, `inserted` stands where
    // `removed` stood, and taking it back puts the cursor and anchor where they
    // were before.
    struct Step {
        std::size_t at = 0;
        std::string removed;
        std::string inserted;
        std::size_t cursor = 0;
        std::size_t anchor = 0;

        std::size_t bytes() const { return removed.size() + inserted.size(); }
    };

    std::size_t target(Motion motion) const;
    bool replace(std::size_t begin, std::size_t end, std::string_view insertion, EditKind kind);
    bool joinLastStep(std::size_t begin, std::size_t end, std::string_view insertion);
    void forgetOldSteps();
    void clearRedo();
    bool takeBack(std::deque<Step>& from, std::deque<Step>& to);
    // Replaces the bytes [begin, end) and puts cursor and anchor after the insertion.
    void splice(std::size_t begin, std::size_t end, std::string_view insertion);
    // Puts cursor and anchor at places of the current text.
    void place(std::size_t cursor, std::size_t anchor);

    std::string text_;
    std::size_t cursor_ = 0;
    std::size_t anchor_ = 0;
    int textColumns_ = 0;
    int cursorColumn_ = 0;
    int anchorColumn_ = 0;
    std::string clipboard_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
    std::size_t historyBytes_ = 0;       // of every step in both lists
    EditKind lastEdit_ = EditKind::None; // a following edit of the same kind joins its undo step
    std::optional<std::size_t> maxCharacters_;
    bool lastEditWasCut_ = false;
    // The part of `insertion` that fits when it replaces the bytes [begin, end).
    std::string_view fitting(std::size_t begin, std::size_t end, std::string_view insertion);
};

// The text as one line: each line break becomes a blank (those at the end are
// dropped), a tab a blank; other control characters are dropped and invalid
// bytes become U+FFFD.
std::string singleLine(std::string_view text);

// True for a character that a key may insert into a text: not a control character.
bool isInsertable(char32_t ch);

} // namespace velto::tui
