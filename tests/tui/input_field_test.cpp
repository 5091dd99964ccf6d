/*
 * Drives an InputField with scripted keys and checks what the user would get: text, cursor,
 * selection, clipboard, change notifications and drawn cells. Editing cases go through handleKey
 * and read the result back from the field's LineEditor as one marked string. Drawing cases put the
 * field on a small Screen and compare its row, styles and cursor. The scroll position belongs to
 * the field and lasts from one draw to the next, so the order of key presses and draws matters in
 * the scrolling tests.
 */
#include <gtest/gtest.h>

#include "form_styles.h"
#include "key_script.h"
#include "tui/input_field.h"

namespace velto::tui {
namespace {

using namespace script;

// The text with '|' at the cursor and '^' at the other end of the selection.
std::string show(const LineEditor& editor) {
    std::string shown = editor.text();
    // The selection comes as an ordered range that does not say which end moves, so the fixed end
    // is found as the one where the cursor is not.
    const auto [begin, end] = editor.selection();
    const std::size_t cursor = editor.cursor();
    const std::size_t anchor = cursor == begin ? end : begin;
    if (!editor.hasSelection()) {
        shown.insert(cursor, "|");
    } else if (anchor > cursor) {
        // The mark further right goes in first, because an insertion shifts everything after it.
        // With abcd, cursor 2 and the other end 4, this gives abcd^ and then ab|cd^.
        shown.insert(anchor, "^");
        shown.insert(cursor, "|");
    } else {
        // The same rule with the cursor on the right: for abc, cursor 3 and the other end 1, the
        // text becomes abc| and then a^bc|.
        shown.insert(cursor, "|");
        shown.insert(anchor, "^");
    }
    return shown;
}

// Ignores whether the field took each key, so a sequence may contain keys that it refuses.
void press(InputField& field, const std::vector<Key>& sequence) {
    for (const Key& key : sequence)
        field.handleKey(key);
}

// The name also becomes part of the test's name, so it has to be unique and made of letters and
// digits, without blanks.
struct EditCase {
    const char* name;
    const char* start; // the text before the keys, cursor at its end
    std::vector<Key> sequence;
    const char* expected;
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

class InputFieldEditing : public testing::TestWithParam<EditCase> {};

// Nothing is drawn here, so the width of 20 has no bearing on the results.
TEST_P(InputFieldEditing, KeysLeaveTextCursorAndSelection) {
    const EditCase& c = GetParam();
    InputField field("Name", 20);
    field.setText(c.start);
    press(field, c.sequence);
    EXPECT_EQ(show(field.editor()), c.expected);
}

// Two kinds of word appear: Ctrl+W removes back to a blank, turning "cd /usr/lo" into "cd ", while
// Alt+Backspace stops at punctuation and leaves "cd /usr/". Cut and killed text goes to the
// clipboard, text removed by Backspace does not. Undo works in steps: typing "hello world" makes
// two, one per word, and a cursor move starts a new one. Undoing a cut or a replacement brings the
// selection back as well. In a paste, \r\n becomes one blank, and trailing line breaks disappear.
const EditCase editCases[] = {
    {"TypingAppends", "", keys("abc"), "abc|"},
    {"TypingInsertsAtCursor", "ac", keys(left, "b"), "ab|c"},
    {"HomeAndEnd", "abc", keys(home), "|abc"},
    {"EndAfterHome", "abc", keys(home, end), "abc|"},
    {"CtrlAIsHome", "abc", keys(Key::ctrl('a')), "|abc"},
    {"CtrlEIsEnd", "abc", keys(home, Key::ctrl('e')), "abc|"},
    {"CtrlBAndCtrlFMoveByCharacter", "abc", keys(Key::ctrl('b'), Key::ctrl('b'), Key::ctrl('f')),
     "ab|c"},
    {"LeftStopsAtStart", "ab", keys(left, left, left), "|ab"},
    {"RightStopsAtEnd", "ab", keys(right), "ab|"},
    {"BackspaceDeletesBefore", "abc", keys(left, backspace), "a|c"},
    {"BackspaceAtStartDoesNothing", "abc", keys(home, backspace), "|abc"},
    {"DeleteDeletesAtCursor", "abc", keys(home, del), "|bc"},
    {"DeleteAtEndDoesNothing", "abc", keys(del), "abc|"},
    {"CtrlHAndCtrlDDelete", "abcd", keys(left, left, Key::ctrl('h'), Key::ctrl('d')), "a|d"},
    {"WideCharactersMoveWhole", "日本語", keys(left, left), "日|本語"},
    {"BackspaceDeletesWideCharacter", "日本", keys(backspace), "日|"},
    {"CombiningMarkStaysWithItsLetter", "e\u0301x", keys(left, left), "|e\u0301x"},
    {"BackspaceDeletesLetterWithMark", "e\u0301x", keys(left, backspace), "|x"},
    {"ShiftLeftSelects", "abcd", keys(shift(KeyCode::Left), shift(KeyCode::Left)), "ab|cd^"},
    {"ShiftRightShrinksSelection", "abcd",
     keys(shift(KeyCode::Left), shift(KeyCode::Left), shift(KeyCode::Right)), "abc|d^"},
    {"ShiftHomeSelectsToStart", "abc", keys(shift(KeyCode::Home)), "|abc^"},
    {"ShiftEndSelectsToEnd", "abc", keys(home, right, shift(KeyCode::End)), "a^bc|"},
    {"TypingReplacesSelection", "abcd", keys(shift(KeyCode::Left), shift(KeyCode::Left), "X"),
     "abX|"},
    {"BackspaceRemovesSelection", "abcd", keys(left, shift(KeyCode::Left), backspace), "ab|d"},
    {"DeleteRemovesSelection", "abcd", keys(home, shift(KeyCode::Right), del), "|bcd"},
    {"LeftDropsSelectionAtItsStart", "abcd", keys(shift(KeyCode::Left), shift(KeyCode::Left), left),
     "ab|cd"},
    {"RightDropsSelectionAtItsEnd", "abcd", keys(home, shift(KeyCode::Right), right), "a|bcd"},
    {"HomeDropsSelection", "abcd", keys(shift(KeyCode::Left), home), "|abcd"},
    {"CtrlLeftGoesToWordStart", "foo bar baz", keys(ctrl(KeyCode::Left)), "foo bar |baz"},
    {"AltBGoesWordsBack", "foo bar baz", keys(alt('b'), alt('b')), "foo |bar baz"},
    {"CtrlRightGoesToWordEnd", "foo bar baz", keys(home, ctrl(KeyCode::Right)), "foo| bar baz"},
    {"AltFGoesWordsForward", "foo bar baz", keys(home, alt('f'), alt('f')), "foo bar| baz"},
    {"AltLeftAndAltRightMoveByWords", "foo bar", keys(alt(KeyCode::Left), alt(KeyCode::Right)),
     "foo bar|"},
    {"WordsStopAtPunctuation", "cd /usr/local", keys(alt('b'), alt('b')), "cd /|usr/local"},
    {"CtrlShiftLeftSelectsWord", "foo bar", keys(Key::special(KeyCode::Left, ModCtrl | ModShift)),
     "foo |bar^"},
    {"CtrlWDeletesBlankDelimitedWord", "cd /usr/lo", keys(Key::ctrl('w')), "cd |"},
    {"CtrlWSkipsTrailingBlanks", "ls -l  ", keys(Key::ctrl('w')), "ls |"},
    {"AltBackspaceDeletesWord", "cd /usr/lo", keys(alt(KeyCode::Backspace)), "cd /usr/|"},
    {"CtrlBackspaceDeletesWord", "foo bar", keys(ctrl(KeyCode::Backspace)), "foo |"},
    {"AltDDeletesWordAfter", "foo bar", keys(home, alt('d')), "| bar"},
    {"CtrlDeleteDeletesWordAfter", "foo bar", keys(home, ctrl(KeyCode::Delete)), "| bar"},
    {"CtrlUDeletesToStart", "foo bar", keys(repeat(left, 3), Key::ctrl('u')), "|bar"},
    {"CtrlKDeletesToEnd", "foo bar", keys(repeat(left, 3), Key::ctrl('k')), "foo |"},
    {"WordDeletionTakesSelectionOnly", "foo bar", keys(shift(KeyCode::Left), Key::ctrl('w')),
     "foo ba|"},
    {"ControlCharactersAreNotInserted", "ab", keys(Key::character(0x07), Key::character(0x7F)),
     "ab|"},
    {"UnknownCtrlKeysInsertNothing", "ab", keys(Key::ctrl('q'), alt('q')), "ab|"},
    {"PasteInsertsAtCursor", "ad", keys(left, Key::paste("bc")), "abc|d"},
    {"PasteTurnsLineBreaksIntoBlanks", "", keys(Key::paste("a\r\nb\nc\rd\te\x01\n\n")),
     "a b c d e|"},
    {"PasteReplacesSelection", "abc", keys(shift(KeyCode::Home), Key::paste("xy")), "xy|"},
    {"CutAndPasteMoveText", "hello world",
     keys(repeat(shift(KeyCode::Left), 5), Key::ctrl('x'), home, Key::ctrl('v')), "world|hello "},
    {"CutWithoutSelectionDoesNothing", "abc", keys(Key::ctrl('x'), Key::ctrl('v')), "abc|"},
    {"CopyKeepsTextAndPastesTwice", "ab",
     keys(shift(KeyCode::Left), alt('w'), end, Key::ctrl('v'), Key::ctrl('v')), "abbb|"},
    {"CtrlInsertCopiesShiftInsertPastes", "ab",
     keys(shift(KeyCode::Home), ctrl(KeyCode::Insert), end, shift(KeyCode::Insert)), "abab|"},
    {"ShiftDeleteCuts", "abc",
     keys(shift(KeyCode::Left), shift(KeyCode::Delete), home, Key::ctrl('v')), "c|ab"},
    {"KilledWordCanBePastedBack", "foo bar", keys(Key::ctrl('w'), home, Key::ctrl('v')),
     "bar|foo "},
    {"BackspaceDoesNotTouchClipboard", "ab",
     keys(shift(KeyCode::Left), alt('w'), backspace, backspace, Key::ctrl('v')), "b|"},
    {"UndoTakesBackTheLastWordTyped", "", keys("hello world", Key::ctrl('z')), "hello |"},
    {"UndoTwiceTakesBackBothWords", "", keys("hello world", Key::ctrl('z'), Key::ctrl('z')), "|"},
    {"RedoRestoresWords", "",
     keys("hello world", Key::ctrl('z'), Key::ctrl('z'), Key::ctrl('y'), Key::ctrl('y')),
     "hello world|"},
    {"CursorMoveEndsTypingStep", "", keys("ab", left, "c", Key::ctrl('z')), "a|b"},
    {"BackspacesAreUndoneTogether", "abc", keys(repeat(backspace, 3), Key::ctrl('z')), "abc|"},
    {"UndoRestoresCutText", "abc", keys(shift(KeyCode::Home), Key::ctrl('x'), Key::ctrl('z')),
     "|abc^"},
    {"UndoRestoresBeforePaste", "ab", keys(Key::paste("cd"), Key::ctrl('z')), "ab|"},
    {"UndoOfReplacedSelectionIsOneStep", "abc", keys(shift(KeyCode::Left), "X", Key::ctrl('z')),
     "ab|c^"},
    {"NewEditClearsRedo", "", keys("ab", Key::ctrl('z'), "c", Key::ctrl('y')), "c|"},
    {"UndoWithoutHistoryKeepsText", "start", keys(Key::ctrl('z')), "start|"},
};

// Without this function the tests would be numbered, and adding a case in the middle would rename
// those after it.
INSTANTIATE_TEST_SUITE_P(Keys, InputFieldEditing, testing::ValuesIn(editCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Ctrl+U replaces the earlier clipboard content rather than adding to it: the cut o is gone once
// "one tw" has been killed.
TEST(InputField, ClipboardHoldsCutAndKilledText) {
    InputField field("Name", 20);
    field.setText("one two");
    press(field, keys(shift(KeyCode::Left), Key::ctrl('x')));
    EXPECT_EQ(field.editor().clipboard(), "o");
    press(field, keys(Key::ctrl('u')));
    EXPECT_EQ(field.editor().clipboard(), "one tw");
    EXPECT_EQ(field.text(), "");
}

// Handled and changes are separate because many keys are taken without touching the text, such as
// cursor moves or an undo with no history.
struct ChangeCase {
    Key key;
    bool handled;
    bool changes;
};

// Starting from "ab|cd" with "b" in the clipboard.
TEST(InputField, ChangeFunctionRunsOnlyWhenTheTextChanges) {
    // Keys the field refuses, such as Tab, Enter, Escape, Up and Down, return false, which leaves
    // them for the caller to act on.
    const ChangeCase cases[] = {
        {Key::character(U'x'), true, true},
        {left, true, false},
        {right, true, false},
        {home, true, false},
        {end, true, false},
        {shift(KeyCode::Left), true, false},
        {ctrl(KeyCode::Left), true, false},
        {alt('f'), true, false},
        {alt('w'), true, false},
        {backspace, true, true},
        {del, true, true},
        {Key::ctrl('w'), true, true},
        {Key::ctrl('k'), true, true},
        {Key::ctrl('x'), true, false}, // nothing selected
        {Key::ctrl('v'), true, true},
        {Key::paste("z"), true, true},
        {Key::paste(""), true, false},
        {Key::ctrl('z'), true, false}, // nothing to undo yet
        {Key::ctrl('y'), true, false}, // nothing to redo
        {Key::character(0x01), false, false},
        {tab, false, false},
        {backTab, false, false},
        {enter, false, false},
        {escape, false, false},
        {up, false, false},
        {down, false, false},
    };
    for (const ChangeCase& c : cases) {
        InputField field("Name", 20);
        field.setText("abcd");
        // From the end of abcd, two steps left reach ab|cd, Shift+Left selects the b, Alt+W copies
        // it, and Right drops the selection at its end. No edit is made on the way, so the undo
        // case finds an empty history.
        press(field, keys(left, left, shift(KeyCode::Left), alt('w'), right));
        // Stops here if the setup went wrong, since the expectations below hold only for this
        // starting state.
        ASSERT_EQ(show(field.editor()), "ab|cd");
        int runs = 0;
        std::string seen;
        // Set after the setup, so the count covers nothing but the key under test.
        field.setChangedFunc([&](const std::string& text) {
            ++runs;
            seen = text;
        });
        EXPECT_EQ(field.handleKey(c.key), c.handled) << testing::PrintToString(c.key.code);
        // Exactly one call is allowed per change; a key that both removes and inserts must not
        // report twice.
        EXPECT_EQ(runs, c.changes ? 1 : 0) << testing::PrintToString(c.key.code);
        if (c.changes) {
            EXPECT_EQ(seen, field.text());
        }
    }
}

// The function runs for each typed character, giving a and ab, yet both belong to one undo step,
// so undo reports the empty text straight away and redo goes back to ab.
TEST(InputField, UndoAndRedoRunTheChangeFunction) {
    InputField field("Name", 20);
    std::vector<std::string> seen;
    field.setChangedFunc([&](const std::string& text) { seen.push_back(text); });
    press(field, keys("ab", Key::ctrl('z'), Key::ctrl('y')));
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "ab", "", "ab"}));
}

// The field starts at column 2, so text cell n appears at screen column n + 2. With a width of 20
// it covers columns 2 to 21, and the default screen leaves two columns on its right to show
// whether anything is drawn outside.
Screen drawField(InputField& field, int screenWidth = 24) {
    Screen screen(screenWidth, 1);
    field.draw(screen, Rect{2, 0, field.width(), 1});
    return screen;
}

TEST(InputField, DrawsWhiteOnBlueWithTheCursorAtTheInsertionPoint) {
    InputField field("Name", 20);
    field.setFocus(true);
    press(field, keys("abc", left));
    const Screen screen = drawField(field);
    EXPECT_EQ(screen.rowText(0), "  abc                   ");
    // Left moved the cursor from 3 to 2, in front of the c, which puts it at column 4.
    EXPECT_EQ(screen.cursor(), (Point{4, 0}));
    // First cell, the cell under the cursor and the last cell: the background fills the whole
    // field, not only the text.
    for (int x : {2, 4, 21}) {
        EXPECT_EQ(screen.at(x, 0).style, styles::whiteOnBlue) << x;
    }
    EXPECT_EQ(screen.at(22, 0).style.bg, Color::terminalDefault());
}

TEST(InputField, UnfocusedFieldShowsNoCursorAndNoSelection) {
    InputField field("Name", 20);
    field.setFocus(true);
    press(field, keys("abc", shift(KeyCode::Left)));
    // The selection is made while the field has focus, so there is something to hide once the
    // focus is gone.
    field.setFocus(false);
    const Screen screen = drawField(field);
    EXPECT_EQ(screen.cursor(), std::nullopt);
    // Column 4 holds the c that was selected.
    EXPECT_EQ(screen.at(4, 0).style, styles::whiteOnBlue);
}

TEST(InputField, SelectionIsBlueOnWhite) {
    InputField field("Name", 20);
    field.setFocus(true);
    // The cursor goes from 4 to 3 and then, selecting, to 1, so the selection covers b and c and
    // the cursor stands on the b at column 3.
    press(field, keys("abcd", left, shift(KeyCode::Left), shift(KeyCode::Left)));
    const Screen screen = drawField(field);
    EXPECT_EQ(screen.at(2, 0).style, styles::whiteOnBlue); // a
    EXPECT_EQ(screen.at(3, 0).style, styles::blueOnWhite); // b
    EXPECT_EQ(screen.at(4, 0).style, styles::blueOnWhite); // c
    EXPECT_EQ(screen.at(5, 0).style, styles::whiteOnBlue); // d
    EXPECT_EQ(screen.cursor(), (Point{3, 0}));
}

// Scrolling must affect only what is shown: the text and the value passed to the change function
// stay complete at 30 characters, though the field has 20 cells.
TEST(InputField, LongTextScrollsAndIsKeptWhole) {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123";
    InputField field("Name", 20);
    field.setFocus(true);
    std::string stored;
    field.setChangedFunc([&](const std::string& text) { stored = text; });
    press(field, keys(alphabet));
    EXPECT_EQ(field.text(), alphabet);
    EXPECT_EQ(stored, alphabet);

    Screen screen = drawField(field);
    // A cursor at the end of the text needs a cell of its own, which leaves 19 for text. So 30 -
    // 19 = 11 characters are scrolled off, the row starts with l, and the cursor is at 30 - 11 + 2
    // = 21.
    EXPECT_EQ(screen.rowText(0), "  lmnopqrstuvwxyz0123   ");
    EXPECT_EQ(screen.cursor(), (Point{21, 0}));

    press(field, keys(home));
    screen = drawField(field);
    // With the cursor at the start no cell is set aside for it at the end, so all 20 show text,
    // from a to t.
    EXPECT_EQ(screen.rowText(0), "  abcdefghijklmnopqrst  ");
    EXPECT_EQ(screen.cursor(), (Point{2, 0}));

    // Moving right inside the field scrolls only once the cursor reaches its end.
    press(field, repeat(right, 20));
    screen = drawField(field);
    // The cursor is now at 20, one past the last visible cell, so the text moves by a single
    // character and the cursor stays in column 21.
    EXPECT_EQ(screen.rowText(0), "  bcdefghijklmnopqrstu  ");
    EXPECT_EQ(screen.cursor(), (Point{21, 0}));
}

TEST(InputField, ShorterTextScrollsBackToFillTheField) {
    InputField field("Name", 20);
    field.setFocus(true);
    press(field, keys("abcdefghijklmnopqrstuvwxy"));
    // Only the effect on the field matters here: drawing 25 characters scrolls 6 of them off,
    // which the shorter text then has to undo.
    drawField(field);
    press(field, repeat(backspace, 10));
    const Screen screen = drawField(field);
    // The remaining 15 characters fit, so the row starts at a again. Keeping the old scroll
    // position would hide the first six letters and leave empty cells at the end.
    EXPECT_EQ(screen.rowText(0), "  abcdefghijklmno       ");
    EXPECT_EQ(screen.cursor(), (Point{17, 0}));
}

TEST(InputField, WideCharactersScrollByCells) {
    InputField field("Name", 20);
    field.setFocus(true);
    press(field, repeat(Key::character(U'日'), 15)); // 30 cells
    // The cursor again takes one cell, so 30 - 19 = 11 cells are scrolled off: five whole
    // characters and the left half of the sixth.
    Screen screen = drawField(field);
    // 11 cells scrolled off: the character cut in half shows as a blank.
    EXPECT_EQ(screen.rowText(0), "   日日日日日日日日日   ");
    EXPECT_EQ(screen.cursor(), (Point{21, 0}));
    // Width is counted in cells: the text has 15 characters and 45 bytes but is 30 cells wide, and
    // scrolling has to use the last of these.
    EXPECT_EQ(text::textWidth(field.text()), 30);
}

TEST(InputField, CutFieldKeepsTheCursorInTheVisibleCells) {
    InputField field("Name", 20);
    field.setFocus(true);
    press(field, keys("abcdefghij"));
    Screen screen(10, 1);
    // The field would cover columns 2 to 21, but the second rectangle ends after column 7 and
    // leaves six cells. One is for the cursor, so five characters, f to j, remain visible and the
    // cursor stands at column 7.
    field.drawClipped(screen, Rect{2, 0, 20, 1}, Rect{0, 0, 8, 1});
    EXPECT_EQ(screen.rowText(0), "  fghij   ");
    EXPECT_EQ(screen.cursor(), (Point{7, 0}));
    // Column 8 lies inside the field but outside the visible part, so it must keep its default
    // background.
    EXPECT_EQ(screen.at(8, 0).style.bg, Color::terminalDefault());
}

} // namespace
} // namespace velto::tui
