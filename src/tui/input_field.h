#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "tui/form_element.h"
#include "tui/line_editor.h"

namespace velto::tui {

// A single-line text input: a labelled field of a fixed number of cells that
// edits a text of any length, scrolling sideways so the cursor stays inside.
// Tab, Shift+Tab, Enter and Escape are left to the form around it.
class InputField : public FormItem {
  public:
    using ChangedFunc = std::function<void(const std::string&)>;

    InputField(std::string label, int fieldWidth);

    // Runs with the whole text after every key that changed it, and never
    // for keys that only move the cursor or the selection.
    void setChangedFunc(ChangedFunc changed) { changed_ = std::move(changed); }

    const std::string& text() const { return editor_.text(); }
    // Replaces the text without running the change function and forgets
    // the undo history.
    void setText(std::string_view text) { editor_.setText(text); }
    // Cursor, selection and clipboard, and whether the last edit was cut to the limit.
    const LineEditor& editor() const { return editor_; }
    // Keeps the text at `characters` characters at most (see LineEditor).
    void limitCharacters(std::size_t characters) { editor_.limitCharacters(characters); }

    int width() const override { return fieldWidth_; }
    void drawClipped(Screen& screen, Rect area, Rect clip) override;
    bool handleKey(const Key& key) override;

  private:
    enum class Outcome { Ignored, Unchanged, Changed };

    Outcome apply(const Key& key);
    Outcome applyCharacter(const Key& key);
    Outcome moved(Motion motion, bool select);
    static Outcome changedIf(bool changed) {
        return changed ? Outcome::Changed : Outcome::Unchanged;
    }

    LineEditor editor_;
    int fieldWidth_;
    int scroll_ = 0; // cells of the text hidden left of the field
    ChangedFunc changed_;
};

} // namespace velto::tui
