/*
 * An input field that screens each key or paste before the base field sees it and keeps the reason
 * for a refusal, which is then drawn beside the field. A refused default is not put into the text;
 * it sets a flag that stays until a key makes the text differ.
 */
#include "menu/value_field.h"

#include "launch/line_parameters.h"
#include "tui/theme.h"

namespace velto::menu {
namespace {

// What a key would put into the text that a value cannot hold, for a refusal.
std::optional<std::string_view> refusedInsertion(const tui::Key& key) {
    if (key.code == tui::KeyCode::Paste)
        return launch::valueRefusal(key.text);
    // A NUL arrives as Ctrl+Space (Ctrl+@).
    if (key.isCtrl(' ') || (key.code == tui::KeyCode::Char && key.ch == 0))
        return launch::valueRefusal(std::string_view("\0", 1));
    if (key.code == tui::KeyCode::Char && (key.ch == U'\n' || key.ch == U'\r'))
        return launch::valueRefusal("\n");
    return std::nullopt;
}

} // namespace

ValueField::ValueField(std::string label, int fieldWidth, std::string_view defaultValue)
    : InputField(std::move(label), fieldWidth) {
    if (const auto why = launch::valueRefusal(defaultValue)) {
        refusal_ = "the default " + std::string(*why) + ": not filled in";
        refusedDefault_ = true;
        return;
    }
    setText(defaultValue);
}

bool ValueField::handleKey(const tui::Key& key) {
    if (const auto why = refusedInsertion(key)) {
        // Returning true counts the key as handled, though the base field never gets it and the
        // text stays as it was.
        refusal_ = "refused: the text " + std::string(*why);
        return true;
    }
    // The texts are compared because a key can be handled without changing the text, and such a
    // key must leave refusedDefault_ set.
    const std::string before = text();
    const bool handled = InputField::handleKey(key);
    if (text() != before)
        refusedDefault_ = false;
    if (!refusedDefault_)
        refusal_.reset();
    return handled;
}

void ValueField::drawClipped(tui::Screen& screen, tui::Rect area, tui::Rect clip) {
    InputField::drawClipped(screen, area, clip);
    if (!refusal_)
        return;
    // The note starts one column past the field and ends at the clip's right edge: with
    // area.right() 40 and clip.right() 60 it begins at column 41 and is 19 wide.
    const tui::Rect note =
        tui::Rect{area.right() + 1, area.y, clip.right() - area.right() - 1, 1}.intersect(clip);
    if (!note.empty())
        screen.putText(note.x, note.y, *refusal_,
                       tui::Style{tui::theme::secondaryText, tui::theme::background, tui::AttrNone},
                       note);
}

} // namespace velto::menu
