/*
 * Runs the line editor through edit sequences and compares its state with values worked out
 * independently. Cursor, selection and text columns are measured again from the text itself after
 * each random operation, while undo and redo are checked against a log of the texts the editor
 * held. The other tests cover the size of the history after huge pastes and the character limit,
 * which cuts an insertion to what fits. The random generators have fixed seeds, so a failing step
 * can be run again.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/utf8.h"
#include "tui/line_editor.h"

namespace velto::tui {
namespace {

// A random mix of every operation, with wide, zero-width and multi-byte characters.
void randomEdit(LineEditor& editor, std::mt19937& random) {
    static const char32_t characters[] = {U'a', U' ', U'é', U'界', U'\u0301', U'😀', U'1'};
    static const Motion motions[] = {Motion::CharLeft,     Motion::CharRight, Motion::WordLeft,
                                     Motion::WordRight,    Motion::Home,      Motion::End,
                                     Motion::BlankWordLeft};
    // The distribution includes both ends, hence count - 1; count must not be 0.
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    // Two of the nine values type a character, so typing is twice as likely as each other
    // operation.
    switch (pick(9)) {
    case 0:
    case 1:
        editor.type(characters[pick(std::size(characters))]);
        break;
    case 2:
        editor.move(motions[pick(std::size(motions))], pick(2) == 0);
        break;
    case 3:
        editor.erase(motions[pick(std::size(motions))], pick(2) == 0);
        break;
    case 4:
        editor.insert("pasted 界 text\nline");
        break;
    case 5:
        editor.cut();
        break;
    case 6:
        editor.paste();
        break;
    case 7:
        editor.undo();
        break;
    default:
        editor.redo();
        break;
    }
}

TEST(LineEditor, ColumnsFollowEveryOperation) {
    std::mt19937 random(7);
    LineEditor editor;
    editor.setText("start 界 é\u0301");
    for (int i = 0; i < 3000; ++i) {
        randomEdit(editor, random);
        const std::string_view text = editor.text();
        ASSERT_EQ(editor.cursorColumn(), text::textWidth(text.substr(0, editor.cursor()))) << i;
        ASSERT_EQ(editor.textColumns(), text::textWidth(text)) << i;
        const auto [begin, end] = editor.selection();
        ASSERT_EQ(editor.columnAt(begin), text::textWidth(text.substr(0, begin))) << i;
        ASSERT_EQ(editor.columnAt(end), text::textWidth(text.substr(0, end))) << i;
    }
}

// Each undo gives back a text the editor held before, in reverse order, and
// redo walks forward again through the same texts.
TEST(LineEditor, UndoAndRedoWalkBackAndForthThroughEarlierTexts) {
    std::mt19937 random(11);
    for (int round = 0; round < 50; ++round) {
        LineEditor editor;
        editor.setText("seed");
        std::vector<std::string> seen = {editor.text()};
        const auto note = [&] {
            // Only changes are logged, so a move or an edit without effect adds no repeated
            // neighbour.
            if (seen.back() != editor.text())
                seen.push_back(editor.text());
        };
        for (int i = 0; i < 40; ++i) {
            // Cycles through a, b, a blank and a wide character, so the text has words for
            // WordLeft to stop at.
            editor.type(U"ab 界"[i % 4]);
            note();
            // With i even the move also selects, so the edit that follows acts on a selection and
            // not just at the cursor.
            if (i % 7 == 0)
                editor.move(Motion::WordLeft, i % 2 == 0);
            if (i % 5 == 0)
                editor.erase(Motion::CharLeft, false);
            note();
        }
        std::vector<std::string> undone = {editor.text()};
        while (editor.undo())
            undone.push_back(editor.text());
        ASSERT_EQ(undone.back(), "seed");
        // Every text undo shows was held before, in the order it was held.
        std::size_t at = seen.size();
        for (const std::string& text : undone) {
            // at only moves towards older texts and stays on a match, so a text shown out of order
            // runs it down to 0.
            while (at > 0 && seen[at - 1] != text)
                --at;
            ASSERT_GT(at, 0u) << "undo showed a text never held: " << text;
        }
        std::vector<std::string> redone;
        while (editor.redo())
            redone.push_back(editor.text());
        // undone runs from the newest text back to "seed". Reversed, and without "seed", where
        // redo starts, it is the list redo must produce.
        ASSERT_EQ(redone, std::vector<std::string>(undone.rbegin() + 1, undone.rend()));
        randomEdit(editor, random);
    }
}

TEST(LineEditor, HistoryOfRepeatedHugePastesStaysNearTheTextsSize) {
    const std::string huge(2 << 20, 'x');
    LineEditor editor;
    for (int i = 0; i < 8; ++i) {
        // Home, then End with selection, marks the whole text, so each insertion after the first
        // replaces about 2 MiB. Seven old texts kept in full would take some 14 MiB; the bound
        // below allows about 5.
        editor.move(Motion::Home, false);
        editor.move(Motion::End, true);
        editor.insert(huge + std::to_string(i)); // replaces the whole text
        EXPECT_LE(editor.historyBytes(), 2 * editor.text().size() + (1 << 20) + 1);
    }
    // The newest step is still there: it gives back the text before the last paste.
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(editor.text(), huge + "6");
}

TEST(LineEditor, DeletingAHugeTextCanStillBeUndone) {
    LineEditor editor;
    editor.insert(std::string(2 << 20, 'y'));
    editor.move(Motion::Home, true);
    // With a selection the erase removes all of it, not one character to the left.
    editor.erase(Motion::CharLeft, false);
    EXPECT_EQ(editor.text(), "");
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(editor.text().size(), 2u << 20);
}

TEST(LineEditor, ALimitCutsInsertionsAtTheLastCharacterThatFits) {
    LineEditor editor;
    editor.limitCharacters(5);
    EXPECT_TRUE(editor.insert("ab界c😀de")); // five characters, eleven bytes kept
    EXPECT_EQ(editor.text(), "ab界c😀");
    EXPECT_TRUE(editor.lastEditWasCut());
    // 1 + 1 + 2 + 1 + 2 columns: the two wide characters count double.
    EXPECT_EQ(editor.textColumns(), 7);
    EXPECT_FALSE(editor.type(U'x')) << "no room";
    EXPECT_TRUE(editor.lastEditWasCut());

    // Over a selection the selected characters make room.
    editor.move(Motion::CharLeft, true);
    editor.move(Motion::CharLeft, true);
    // With c and the emoji selected, three characters lie outside the selection, so two of the
    // three new ones fit.
    EXPECT_TRUE(editor.insert("xyz"));
    EXPECT_EQ(editor.text(), "ab界xy");
    EXPECT_TRUE(editor.lastEditWasCut());
    EXPECT_TRUE(editor.erase(Motion::CharLeft, false));
    EXPECT_FALSE(editor.lastEditWasCut());
    EXPECT_TRUE(editor.type(U'é'));
    EXPECT_EQ(editor.text(), "ab界xé");
    EXPECT_FALSE(editor.lastEditWasCut()) << "it fitted";

    // Undo gives back the texts before, each within the limit.
    EXPECT_TRUE(editor.undo());
    EXPECT_FALSE(editor.lastEditWasCut());
    // setText is held to the limit too, and reports the cut in the same way.
    editor.setText("0123456789");
    EXPECT_EQ(editor.text(), "01234");
    EXPECT_TRUE(editor.lastEditWasCut());
    editor.copy();
}

} // namespace
} // namespace velto::tui
