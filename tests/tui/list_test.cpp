/*
 * Checks the selectable list through its three outlets: the rows and cell styles it draws, its
 * answer to each key, and the entries it picks. Most tests build a ShortcutList, send keys to its
 * list, draw into a Screen of a chosen size and compare the result. Entry j takes two rows, a main
 * and a secondary one, and in a frame the first main row is row 1. The last part serves entries
 * from a ListSource block and expects the same behaviour as from entries added one by one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shortcut_list.h"
#include "text/utf8.h"
#include "tui/list.h"

namespace velto::tui {
namespace {

using namespace styles;

// Names and commands carry the position, so a drawn row tells which entry it came from: entry 14
// is n14 with c14.
std::vector<Record> numberedRecords(std::size_t count) {
    std::vector<Record> records;
    for (std::size_t j = 0; j < count; ++j)
        records.push_back({"n" + std::to_string(j), "c" + std::to_string(j)});
    return records;
}

// One framed row: the content padded with blanks to the inner width.
std::string framed(const std::string& content, int innerWidth) {
    // The padding is counted in screen columns, not bytes, so wide and multi-byte texts line up as
    // well. The content must not be wider than innerWidth: a negative difference would become a
    // huge string size.
    return "║" + content +
           std::string(static_cast<std::size_t>(innerWidth - text::textWidth(content)), ' ') + "║";
}

// Looks at the colours only, so attributes set on the cell make no difference.
bool isHighlighted(const Cell& cell) {
    return cell.style.fg == black && cell.style.bg == white;
}

// Counts cells, not characters: a double-width character adds two.
int highlightedCells(const Screen& screen, int y) {
    int count = 0;
    for (int x = 0; x < screen.width(); ++x)
        count += isHighlighted(screen.at(x, y)) ? 1 : 0;
    return count;
}

TEST(List, LayoutAndColours) {
    // The records get their position as shortcut code. Entry 0 therefore has none and entry 1 has
    // a control code, which shows as empty brackets.
    ShortcutList menu({{"Build", "make all"}, {"Backups", "ssh backup-box"}});
    Screen screen(40, 14);
    menu.list.draw(screen, screen.bounds());

    EXPECT_EQ(screen.rowText(0), "╔═══════════════Entries════════════════╗");
    const std::vector<std::string> inner = {
        "    Build",
        "    make all",
        " () Backups",
        "    ssh backup-box",
        "(a) Alpha",
        "",
        "(d) Delta",
        "",
        "(q) Quebec",
        "",
        "",
        "",
    };
    for (std::size_t row = 0; row < inner.size(); ++row)
        EXPECT_EQ(screen.rowText(static_cast<int>(row) + 1), framed(inner[row], 38)) << row;
    EXPECT_EQ(screen.rowText(13), "╚══════════════════════════════════════╝");

    EXPECT_EQ(screen.at(0, 0).style.fg, purple);
    EXPECT_EQ(screen.at(0, 5).style.fg, purple);
    EXPECT_EQ(screen.at(16, 0).style, (Style{white, black, AttrNone})); // title
    // Only the five cells of "Build" are highlighted.
    EXPECT_EQ(highlightedCells(screen, 1), 5);
    for (int x = 5; x < 10; ++x)
        EXPECT_TRUE(isHighlighted(screen.at(x, 1))) << x;
    EXPECT_EQ(screen.at(5, 2).style, (Style{green, black, AttrNone}));  // "make all"
    EXPECT_EQ(screen.at(5, 3).style, (Style{white, black, AttrNone}));  // "Backups"
    EXPECT_EQ(screen.at(1, 5).style, (Style{yellow, black, AttrNone})); // "(a)"
    EXPECT_EQ(screen.at(3, 5).style.fg, yellow);
    EXPECT_EQ(screen.at(4, 5).style.bg, black);
}

TEST(List, HighlightFollowsTheCurrentEntryAndIgnoresFocus) {
    ShortcutList menu({{"Build", "make all"}, {"Backups", "ssh backup-box"}});
    // An unfocused list still acts on keys and keeps its highlight; what changes is the frame,
    // drawn with single lines.
    menu.list.setFocus(false);
    menu.list.handleKey(Key::special(KeyCode::Down));
    Screen screen(40, 14);
    menu.list.draw(screen, screen.bounds());
    // A box-drawing character takes three bytes in UTF-8, so this compares the corner alone.
    EXPECT_EQ(screen.rowText(0).substr(0, 3), "┌");
    EXPECT_EQ(highlightedCells(screen, 1), 0);
    // Entry 1 has its main row at 1 + 2 * 1 = 3, and "Backups" is seven cells.
    EXPECT_EQ(highlightedCells(screen, 3), 7);
    EXPECT_EQ(highlightedCells(screen, 4), 0); // the secondary row stays plain
}

TEST(List, WithoutRecordsOnlyTheLetteredEntriesShow) {
    // With no records, Alpha, Delta and Quebec move up to positions 0, 1 and 2 and Alpha is
    // current.
    ShortcutList menu({});
    Screen screen(30, 8);
    menu.list.draw(screen, screen.bounds());
    EXPECT_EQ(screen.rowText(1), framed("(a) Alpha", 28));
    EXPECT_EQ(screen.rowText(2), framed("", 28));
    EXPECT_EQ(screen.rowText(3), framed("(d) Delta", 28));
    EXPECT_EQ(screen.rowText(4), framed("", 28));
    EXPECT_EQ(screen.rowText(5), framed("(q) Quebec", 28));
    EXPECT_EQ(highlightedCells(screen, 1), 5);
    for (int x = 5; x < 10; ++x)
        EXPECT_TRUE(isHighlighted(screen.at(x, 1))) << x;
}

// A list tall enough to show every entry, so entry j's main row is 1 + 2j.
Screen drawWhole(List& list) {
    // Two rows for each entry and two for the frame: an empty list gives a height of 2.
    Screen screen(24, static_cast<int>(list.itemCount()) * 2 + 2);
    list.draw(screen, screen.bounds());
    return screen;
}

TEST(List, ShortcutColumnShowsTheCharacterWhoseCodeIsThePosition) {
    // 160 records reach past the last C1 control code, 159, so the first lettered entry lands on
    // position 160.
    ShortcutList menu(numberedRecords(160));
    const Screen screen = drawWhole(menu.list);
    // Code 0 means no shortcut and leaves the column blank. The control codes 1 to 31 and 127 to
    // 159 show empty brackets closed up by one cell, with the name still in place. Code 32 is a
    // real blank between its brackets.
    struct Case {
        int position;
        std::string row;
    } cases[] = {
        {0, "    n0"},     {1, " () n1"},      {31, " () n31"},   {32, "( ) n32"},
        {49, "(1) n49"},   {97, "(a) n97"},    {126, "(~) n126"}, {127, " () n127"},
        {159, " () n159"}, {160, "(a) Alpha"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screen.rowText(1 + 2 * c.position), framed(c.row, 22)) << c.position;
}

TEST(List, WideAndInvalidShortcutsKeepTheColumnsInPlace) {
    ShortcutList menu({}, false);
    menu.addEntry("wide", "", U'中');
    menu.addEntry("surrogate", "", static_cast<char32_t>(0xD800));
    menu.addEntry("beyond", "", static_cast<char32_t>(0x110000));
    const Screen screen = drawWhole(menu.list);
    // The column is four cells wide. A double-width character needs two of them, so it takes the
    // place of the opening bracket and the name keeps its column.
    EXPECT_EQ(screen.rowText(1), framed("中) wide", 22));
    // Surrogates and values above 0x10FFFF are no characters, so the replacement character stands
    // in for them.
    EXPECT_EQ(screen.rowText(3), framed("(\uFFFD) surrogate", 22));
    EXPECT_EQ(screen.rowText(5), framed("(\uFFFD) beyond", 22));
}

TEST(List, TypedShortcutPicksTheFirstEntryInListOrder) {
    // A record's shortcut is the character whose code is its position. The a is code 97: with 100
    // records, record 97 comes before Alpha and wins; with 2 records, Alpha at position 2 is the
    // first. The d is code 100, one past the last of 100 records, so Delta at 101 is picked there,
    // but record 100 when there are 120.
    struct Case {
        std::size_t records;
        char32_t typed;
        std::size_t picked;
    } cases[] = {
        {100, U'a', 97},  {100, U'd', 101}, {100, U'q', 102}, {100, U'1', 49}, {120, U'a', 97},
        {120, U'd', 100}, {120, U'q', 113}, {120, U'A', 65},  {2, U'a', 2},    {2, U'q', 4},
    };
    for (const Case& c : cases) {
        ShortcutList menu(numberedRecords(c.records));
        EXPECT_TRUE(menu.list.handleKey(Key::character(c.typed)));
        EXPECT_EQ(menu.picked, std::vector<std::size_t>{c.picked}) << c.records;
        EXPECT_EQ(menu.list.currentItem(), c.picked);
    }
}

TEST(List, ShortcutsMatchExactly) {
    ShortcutList menu({{"Build", "make all"}, {"Backups", "ssh backup-box"}});
    // The lettered entries have a, d and q in lower case, and two records reach no printable code,
    // so none of these characters belongs to an entry.
    for (char32_t typed : {U'A', U'Q', U'1', U'z'}) {
        EXPECT_FALSE(menu.list.handleKey(Key::character(typed))) << static_cast<int>(typed);
    }
    EXPECT_FALSE(menu.list.handleKey(Key::ctrl('a')));
    EXPECT_TRUE(menu.picked.empty());
    EXPECT_EQ(menu.list.currentItem(), 0u);
}

TEST(List, ControlCharactersAndSpaceNeverPickByShortcut) {
    ShortcutList menu(numberedRecords(160));
    // Any start other than 32 would do: it tells a pick of the current entry by space from a pick
    // of entry 32 by its code.
    menu.list.setCurrentItem(5);
    // Each of these codes is the position of one of the 160 records, 0x85 being 133, so an entry
    // with that shortcut exists and still must not be picked.
    for (unsigned typed : {0x01u, 0x1Fu, 0x7Fu, 0x85u, 0x9Fu})
        EXPECT_FALSE(menu.list.handleKey(Key::character(static_cast<char32_t>(typed)))) << typed;
    EXPECT_TRUE(menu.picked.empty());
    EXPECT_TRUE(menu.list.handleKey(Key::character(U' ')));
    EXPECT_EQ(menu.picked, std::vector<std::size_t>{5}); // the current entry, not entry 32
}

TEST(List, NarrowWindowCutsTheTitleWithAnEllipsis) {
    ShortcutList menu(std::vector<Record>{{"Build", "make all"}});
    menu.list.setTitle("Entries of the list");
    // Eight cells lie between the borders: the title is cut to seven letters and an ellipsis, and
    // after the four shortcut cells a name has four left, "Buil".
    Screen screen(10, 6);
    menu.list.draw(screen, screen.bounds());
    EXPECT_EQ(screen.rowText(0), "╔Entries…╗");
    EXPECT_EQ(screen.rowText(1), "║    Buil║");
    EXPECT_EQ(highlightedCells(screen, 1), 4);
}

TEST(List, RightScrollsCutTextsByTwoAndLeftScrollsBackBeforeMoving) {
    const std::string longName = "abcdefghijklmnopqrstuvwxyz0123456789"; // 36 cells
    ShortcutList menu({{longName, "short"}, {"second", "x"}});
    Screen screen(30, 12); // 24 text columns
    // Draws before the first key and after each Right, so the list has met the window whose width
    // decides whether a name is cut.
    const auto redraw = [&] { menu.list.draw(screen, screen.bounds()); };
    redraw();
    EXPECT_EQ(screen.rowText(1), framed("    " + longName.substr(0, 24), 28));

    int scrolls = 0;
    // Ends at the first Right that moves to the next entry, so scrolls is the number of those that
    // only scrolled. The limit of 20 stops the loop if the list never moves on.
    for (; scrolls < 20; ++scrolls) {
        ASSERT_TRUE(menu.list.handleKey(Key::special(KeyCode::Right)));
        redraw();
        if (menu.list.currentItem() != 0)
            break;
        // Every text moves, the shortcut column stays.
        const auto offset = static_cast<std::size_t>(2 * (scrolls + 1));
        const std::string second = "second";
        EXPECT_EQ(screen.rowText(1), framed("    " + longName.substr(offset, 24), 28));
        // Past the sixth character of "second" the offset is held at its length, because substr
        // throws beyond the end; the row then shows its shortcut column alone.
        EXPECT_EQ(screen.rowText(3),
                  framed(" () " + second.substr(std::min(offset, second.size())), 28));
    }
    EXPECT_EQ(scrolls, 6); // (36 - 24) / 2 scrolls, then Right moves on
    EXPECT_EQ(menu.list.currentItem(), 1u);

    // The scroll offset stayed at 12 when the current entry changed, so six Lefts of two cells
    // bring it to 0 before a seventh moves to entry 0.
    for (int back = 0; back < 6; ++back) {
        ASSERT_TRUE(menu.list.handleKey(Key::special(KeyCode::Left)));
        EXPECT_EQ(menu.list.currentItem(), 1u);
    }
    redraw();
    EXPECT_EQ(screen.rowText(1), framed("    " + longName.substr(0, 24), 28));
    menu.list.handleKey(Key::special(KeyCode::Left));
    EXPECT_EQ(menu.list.currentItem(), 0u);
}

TEST(List, CutSecondaryTextAlsoLetsRightScroll) {
    // The only entry is at position 0 and has no shortcut, and without the lettered entries no
    // shortcut column is drawn, so texts get all 18 inner cells.
    ShortcutList menu({{"name", "a command line far wider than the list"}}, false);
    Screen screen(20, 4);
    menu.list.draw(screen, screen.bounds());
    menu.list.handleKey(Key::special(KeyCode::Right));
    menu.list.draw(screen, screen.bounds());
    // The name fits and the command does not; the scroll of two cells applies to both rows, so
    // "name" shows as "me".
    EXPECT_EQ(screen.rowText(1), framed("me", 18));
    EXPECT_EQ(screen.rowText(2), framed("command line far w", 18));
}

TEST(List, EmptyNameGivesNoHighlight) {
    ShortcutList menu({{"", "echo nameless"}, {"named", "x"}});
    Screen screen(30, 8);
    menu.list.draw(screen, screen.bounds());
    // The highlight covers the name's cells, so an empty name has none although its entry is
    // current.
    EXPECT_EQ(highlightedCells(screen, 1), 0);
    EXPECT_EQ(screen.rowText(2), framed("    echo nameless", 28));
}

TEST(List, ControlCharactersInTextsNeverReachTheScreen) {
    // The literal is split after \x9b because a hex escape takes in as many hex digits as follow:
    // joined, the 3 and the 1 would become part of it. The bytes c2 9b are U+009B, a single
    // control character in UTF-8.
    ShortcutList menu(std::vector<Record>{{"\x1b[2J\abell\x1b]0;title\x07\xc2\x9b"
                                           "31m",
                                           "\r\n\x7f\tx"}});
    Screen screen(40, 8);
    menu.list.draw(screen, screen.bounds());
    // Only the control characters go. The printable rest of each escape sequence stays as plain
    // text, 18 cells in all.
    EXPECT_EQ(screen.rowText(1), framed("    [2Jbell]0;title31m", 38));
    EXPECT_EQ(screen.rowText(2), framed("    x", 38));
    EXPECT_EQ(highlightedCells(screen, 1), 18);
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const char32_t ch = screen.at(x, y).ch;
            // The ranges are the C0 codes, then DEL and the C1 codes; the whole screen is
            // searched, borders and empty rows included.
            EXPECT_FALSE(ch < 0x20 || (ch >= 0x7F && ch <= 0x9F)) << x << "," << y;
        }
    }
}

TEST(List, DoubleWidthNamesTakeTwoCellsEach) {
    ShortcutList menu({{"中文名", "命令"}}, false);
    Screen screen(10, 4); // 8 text columns
    menu.list.draw(screen, screen.bounds());
    EXPECT_EQ(screen.rowText(1), framed("中文名", 8));
    EXPECT_EQ(highlightedCells(screen, 1), 6);
    // The first character covers x 1 and 2; the second of these cells has width 0.
    EXPECT_EQ(screen.at(2, 1).width, 0);

    // Five double-width characters need ten cells and eight are there, so four show. One Right
    // scrolls two cells, exactly one character.
    ShortcutList cut({{"中文名字五", "x"}}, false);
    cut.list.draw(screen, screen.bounds());
    EXPECT_EQ(screen.rowText(1), framed("中文名字", 8));
    ASSERT_TRUE(cut.list.handleKey(Key::special(KeyCode::Right)));
    EXPECT_EQ(cut.list.currentItem(), 0u); // scrolled instead of moving
    cut.list.draw(screen, screen.bounds());
    EXPECT_EQ(screen.rowText(1), framed("文名字五", 8));
}

// Ten entries without texts wider than the list, inner area of four rows.
struct KeyCase {
    const char* what;
    // start is made current before the key is sent; current and picked are what the list must
    // report after it.
    std::size_t start;
    Key key;
    bool handled;
    std::size_t current;
    std::vector<std::size_t> picked;
};

TEST(List, KeyTable) {
    // Four inner rows make a page four entries: PgDn goes from 1 to 5, and from 8 it stops at 9
    // instead of wrapping as Down does. End and PgDn on the last entry still count as handled. No
    // text here is cut, so Right and Left move at once.
    const KeyCase cases[] = {
        {"Down", 3, Key::special(KeyCode::Down), true, 4, {}},
        {"Down wraps", 9, Key::special(KeyCode::Down), true, 0, {}},
        {"Tab", 9, Key::special(KeyCode::Tab), true, 0, {}},
        {"Up", 3, Key::special(KeyCode::Up), true, 2, {}},
        {"Up wraps", 0, Key::special(KeyCode::Up), true, 9, {}},
        {"BackTab wraps", 0, Key::special(KeyCode::BackTab), true, 9, {}},
        {"Right moves", 9, Key::special(KeyCode::Right), true, 0, {}},
        {"Left moves", 0, Key::special(KeyCode::Left), true, 9, {}},
        {"Home", 6, Key::special(KeyCode::Home), true, 0, {}},
        {"End", 2, Key::special(KeyCode::End), true, 9, {}},
        {"End on last", 9, Key::special(KeyCode::End), true, 9, {}},
        {"PgDn by rows", 1, Key::special(KeyCode::PageDown), true, 5, {}},
        {"PgDn stops", 8, Key::special(KeyCode::PageDown), true, 9, {}},
        {"PgDn on last", 9, Key::special(KeyCode::PageDown), true, 9, {}},
        {"PgUp by rows", 6, Key::special(KeyCode::PageUp), true, 2, {}},
        {"PgUp stops", 2, Key::special(KeyCode::PageUp), true, 0, {}},
        {"Enter", 3, Key::special(KeyCode::Enter), true, 3, {3}},
        {"space", 2, Key::character(U' '), true, 2, {2}},
        {"shortcut", 0, Key::character(U'x'), true, 4, {4}},
        {"shortcut wide", 0, Key::character(U'é'), true, 8, {8}},
        {"unknown char", 5, Key::character(U'z'), false, 5, {}},
        {"Escape", 5, Key::special(KeyCode::Escape), false, 5, {}},
        {"Ctrl+X", 5, Key::ctrl('x'), false, 5, {}},
        {"Alt+x", 5, Key{KeyCode::Char, U'x', ModAlt, {}}, false, 5, {}},
        {"Delete", 5, Key::special(KeyCode::Delete), false, 5, {}},
        {"paste", 5, Key::paste("x"), false, 5, {}},
    };
    for (const KeyCase& c : cases) {
        ShortcutList menu({}, false);
        for (std::size_t j = 0; j < 10; ++j) {
            // Entries 4 and 7 share the x, so typing it must pick the earlier one; entry 8 has a
            // shortcut outside ASCII.
            const char32_t shortcut = j == 4 || j == 7 ? U'x' : j == 8 ? U'é' : U'\0';
            menu.addEntry("e" + std::to_string(j), "s", shortcut);
        }
        Screen screen(20, 6);
        menu.list.setCurrentItem(c.start);
        // Drawn before the key so that the list has met its window: PgUp and PgDn depend on the
        // number of rows.
        menu.list.draw(screen, screen.bounds());
        EXPECT_EQ(menu.list.handleKey(c.key), c.handled) << c.what;
        EXPECT_EQ(menu.list.currentItem(), c.current) << c.what;
        EXPECT_EQ(menu.picked, c.picked) << c.what;
    }
}

TEST(List, EntryWithoutActionIsStillPicked) {
    List list;
    // The empty braces leave the entry without an action, so picking it must only make it current
    // and report the key as handled.
    list.addItem("one", "", 0, {});
    list.addItem("two", "", U't', {});
    EXPECT_TRUE(list.handleKey(Key::special(KeyCode::Enter)));
    EXPECT_TRUE(list.handleKey(Key::character(U't')));
    EXPECT_EQ(list.currentItem(), 1u);
}

TEST(List, EmptyListIgnoresEveryKey) {
    List list;
    Screen screen(20, 6);
    list.draw(screen, screen.bounds());
    // Covers each kind of key the list acts on when it has entries. With none there is nothing to
    // move to, so wrapping must not produce a position either.
    const Key keys[] = {Key::special(KeyCode::Down),
                        Key::special(KeyCode::Up),
                        Key::special(KeyCode::Tab),
                        Key::special(KeyCode::BackTab),
                        Key::special(KeyCode::Right),
                        Key::special(KeyCode::Left),
                        Key::special(KeyCode::Home),
                        Key::special(KeyCode::End),
                        Key::special(KeyCode::PageDown),
                        Key::special(KeyCode::PageUp),
                        Key::special(KeyCode::Enter),
                        Key::character(U' '),
                        Key::character(U'a')};
    for (const Key& key : keys) {
        EXPECT_FALSE(list.handleKey(key));
        EXPECT_EQ(list.currentItem(), 0u);
    }
}

TEST(List, AddingEntriesLeavesTheCurrentEntry) {
    ShortcutList menu(numberedRecords(3), false);
    // Moves off entry 0 first, so a list that reset its current entry on adding would be noticed.
    menu.list.handleKey(Key::special(KeyCode::Down));
    menu.addEntry("later", "", U'l');
    EXPECT_EQ(menu.list.currentItem(), 1u);
    EXPECT_EQ(menu.list.itemCount(), 4u);
    EXPECT_EQ(menu.list.item(3).mainText, "later");
    EXPECT_EQ(menu.list.item(3).shortcut, U'l');
}

// The main row of the highlighted entry, or -1.
int highlightedRow(const Screen& screen) {
    // Takes the first row with a highlighted cell. The secondary row is never highlighted, and an
    // entry with an empty name gives -1.
    for (int y = 0; y < screen.height(); ++y) {
        if (highlightedCells(screen, y) > 0)
            return y;
    }
    return -1;
}

TEST(List, ScrollingKeepsBothRowsOfTheCurrentEntryVisible) {
    ShortcutList menu(numberedRecords(20), false);
    Screen screen(20, 7); // five inner rows: two whole entries and a half
    // Sends a key, draws and returns the row of the current entry's name. Row 5 is the last inner
    // row, so a name may be on row 4 at most for its command to fit below it; the command is
    // compared to show that it is really there.
    const auto step = [&](Key key) {
        menu.list.handleKey(key);
        menu.list.draw(screen, screen.bounds());
        const int row = highlightedRow(screen);
        const std::string current = std::to_string(menu.list.currentItem());
        EXPECT_GE(row, 1);
        EXPECT_LE(row, 4); // its secondary row lies inside the frame too
        EXPECT_EQ(screen.rowText(row + 1), framed("    c" + current, 18)) << current;
        return row;
    };
    menu.list.draw(screen, screen.bounds());
    EXPECT_EQ(step(Key::special(KeyCode::Down)), 3); // entry 1 fits below entry 0
    // Entry 2 would have its command on row 6, the border. Scrolling by a whole entry puts entry 1
    // on row 1 and entry 2 on row 3.
    EXPECT_EQ(step(Key::special(KeyCode::Down)), 3); // entry 2: scrolled by one entry
    EXPECT_EQ(screen.rowText(1), framed(" () n1", 18));
    EXPECT_EQ(step(Key::special(KeyCode::Up)), 1);
    EXPECT_EQ(step(Key::special(KeyCode::End)), 3);
    // A page is the five inner rows, so PgUp goes from 19 to 14, which then stands at the top.
    EXPECT_EQ(step(Key::special(KeyCode::PageUp)), 1);
    EXPECT_EQ(menu.list.currentItem(), 14u);
    EXPECT_EQ(step(Key::special(KeyCode::Down)), 3);
    EXPECT_EQ(step(Key::special(KeyCode::Home)), 1);
    EXPECT_EQ(step(Key::special(KeyCode::Up)), 3); // wrapped to the last entry
    // With the last entry on rows 3 and 4 nothing follows it, so the fifth inner row is blank.
    EXPECT_EQ(screen.rowText(5), framed("", 18));
}

// Entries served from records held outside the list, the way the main menu
// serves its command entries: shortcut of entry j is the character whose code
// is j. Every action appends its index within the block to `ran`.
class RecordSource : public ListSource {
  public:
    // Keeps a reference, so the records must outlive the source, and changes to them show in the
    // next read.
    explicit RecordSource(std::vector<Record>& records) : records_(records) {}

    std::size_t count() const override { return records_.size(); }
    std::string_view mainText(std::size_t index) const override { return records_[index].name; }
    std::string_view secondaryText(std::size_t index) const override {
        return records_[index].command;
    }
    // The index counts within the block, so the shortcut does not depend on where the block starts
    // in the list.
    char32_t shortcut(std::size_t index) const override { return static_cast<char32_t>(index); }
    void run(std::size_t index) override { ran.push_back(index); }

    std::vector<std::size_t> ran;

  private:
    std::vector<Record>& records_;
};

// The main menu with its command entries appended as one block.
struct SourceList {
    // The order of these members matters: source binds to records, and the list in menu reads from
    // source. Members are destroyed in reverse, so the list goes before what it reads.
    std::vector<Record> records;
    RecordSource source{records};
    ShortcutList menu{{}, false};

    explicit SourceList(std::vector<Record> initial) : records(std::move(initial)) {
        // The block goes in first and takes the positions from 0, with the lettered entries after
        // it, the same order as in a ShortcutList built from records.
        menu.list.addItems(source);
        menu.addLetteredEntries();
    }
    SourceList(const SourceList&) = delete; // the source points at the records
    SourceList& operator=(const SourceList&) = delete;
};

void expectSameScreens(const Screen& expected, const Screen& actual, const std::string& what) {
    // The loops follow the size of expected, so actual must be at least as large. Whole rows are
    // compared first for a readable message, then the cells, which also catch differences in
    // style.
    for (int y = 0; y < expected.height(); ++y) {
        EXPECT_EQ(actual.rowText(y), expected.rowText(y)) << what << " row " << y;
        for (int x = 0; x < expected.width(); ++x)
            EXPECT_EQ(actual.at(x, y), expected.at(x, y)) << what << " at " << x << "," << y;
    }
}

// Every key moves, scrolls and draws a source block exactly as the same
// entries added one by one.
TEST(ListSource, BlockDrawsAndMovesLikeSingleEntries) {
    std::vector<Record> records = numberedRecords(120);
    // The three Downs at the start of the keys arrive at this entry, so the two Rights and the
    // Left after them scroll instead of moving.
    records[3].name = "a name far wider than the list, so Right scrolls it first";
    ShortcutList single(records);
    SourceList block(records);
    const Key keys[] = {
        Key::special(KeyCode::Down),     Key::special(KeyCode::Down),
        Key::special(KeyCode::Down),     Key::special(KeyCode::Right),
        Key::special(KeyCode::Right),    Key::special(KeyCode::Left),
        Key::special(KeyCode::PageDown), Key::special(KeyCode::End),
        Key::special(KeyCode::Up),       Key::special(KeyCode::Down),
        Key::special(KeyCode::Tab),      Key::special(KeyCode::BackTab),
        Key::special(KeyCode::Home),     Key::special(KeyCode::Up),
        Key::special(KeyCode::PageUp),
    };
    Screen expected(30, 11);
    Screen actual(30, 11);
    single.list.draw(expected, expected.bounds());
    block.menu.list.draw(actual, actual.bounds());
    expectSameScreens(expected, actual, "first frame");
    for (std::size_t k = 0; k < std::size(keys); ++k) {
        // Both lists get the same key within this one comparison, so they stay in step for the
        // checks of position and screen that follow.
        EXPECT_EQ(block.menu.list.handleKey(keys[k]), single.list.handleKey(keys[k])) << k;
        EXPECT_EQ(block.menu.list.currentItem(), single.list.currentItem()) << k;
        single.list.draw(expected, expected.bounds());
        block.menu.list.draw(actual, actual.bounds());
        expectSameScreens(expected, actual, "after key " + std::to_string(k));
    }
    // The keys only move and scroll, so neither list may have run an action.
    EXPECT_TRUE(block.source.ran.empty());
    EXPECT_TRUE(block.menu.picked.empty());
}

TEST(ListSource, ShortcutsAndActionsAcrossTheBlockAndTheFixedEntries) {
    struct Case {
        std::size_t records;
        Key key;
        bool handled;
        std::size_t current;
        // ranInBlock holds indexes within the block and pickedFixed holds positions in the list.
        // The block starts at 0, so an index equals its position here. With 0 records the lettered
        // entries start at 0 and Quebec is entry 2.
        std::vector<std::size_t> ranInBlock;
        std::vector<std::size_t> pickedFixed;
    } cases[] = {
        {100, Key::character(U'a'), true, 97, {97}, {}}, // wins over the later "Alpha"
        {100, Key::character(U'd'), true, 101, {}, {101}},
        {100, Key::character(U'q'), true, 102, {}, {102}},
        {120, Key::character(U'd'), true, 100, {100}, {}},
        {120, Key::character(U'q'), true, 113, {113}, {}},
        {2, Key::character(U'a'), true, 2, {}, {2}},
        {0, Key::character(U'q'), true, 2, {}, {2}},
        {5, Key::special(KeyCode::Enter), true, 0, {0}, {}},
        {5, Key::character(U' '), true, 0, {0}, {}},
        {5, Key::character(U'z'), false, 0, {}, {}},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so ran and picked start empty.
        SourceList block(numberedRecords(c.records));
        EXPECT_EQ(block.menu.list.itemCount(), c.records + 3);
        EXPECT_EQ(block.menu.list.handleKey(c.key), c.handled) << c.records;
        EXPECT_EQ(block.menu.list.currentItem(), c.current) << c.records;
        EXPECT_EQ(block.source.ran, c.ranInBlock) << c.records;
        EXPECT_EQ(block.menu.picked, c.pickedFixed) << c.records;
    }
}

// Blocks between single entries: each position maps to the right entry, and
// a typed shortcut finds the first in list order whichever store holds it.
TEST(ListSource, BlocksAndSingleEntriesInterleaved) {
    std::vector<Record> first = numberedRecords(3);
    // A block without entries must take no position, or the entries after it would be off by one.
    std::vector<Record> empty;
    std::vector<Record> second = numberedRecords(130);
    RecordSource firstSource(first);
    RecordSource emptySource(empty);
    RecordSource secondSource(second);
    ShortcutList menu({}, false);
    menu.addEntry("head", "h", U'x');   // position 0
    menu.list.addItems(firstSource);    // 1 to 3
    menu.list.addItems(emptySource);    // nothing
    menu.addEntry("middle", "m", U'm'); // 4
    menu.addEntry("next", "", 0);       // 5
    menu.list.addItems(secondSource);   // 6 to 135
    menu.addEntry("tail", "t", U'b');   // 136
    ASSERT_EQ(menu.list.itemCount(), 137u);

    // Takes the first and last entry of each filled block and the single entries around them,
    // where a wrong offset would show first.
    struct Entry {
        std::size_t position;
        std::string mainText;
        std::string secondaryText;
        char32_t shortcut;
    } entries[] = {
        {0, "head", "h", U'x'},       {1, "n0", "c0", 0},         {3, "n2", "c2", 2},
        {4, "middle", "m", U'm'},     {5, "next", "", 0},         {6, "n0", "c0", 0},
        {6 + 98, "n98", "c98", U'b'}, {135, "n129", "c129", 129}, {136, "tail", "t", U'b'},
    };
    for (const Entry& e : entries) {
        const ListItemView view = menu.list.item(e.position);
        EXPECT_EQ(view.mainText, e.mainText) << e.position;
        EXPECT_EQ(view.secondaryText, e.secondaryText) << e.position;
        EXPECT_EQ(view.shortcut, e.shortcut) << e.position;
    }

    // x is code 120, so entry 120 of the second block, at position 126, has it too; the single
    // entry at 0 comes earlier.
    EXPECT_TRUE(menu.list.handleKey(Key::character(U'x'))); // head, not entry 120 of the block
    EXPECT_EQ(menu.picked, std::vector<std::size_t>{0});
    EXPECT_TRUE(menu.list.handleKey(Key::character(U'b'))); // block entry 98, not "tail"
    // b is code 98 and the second block starts at 6, hence 104. The action still receives 98, the
    // index within the block.
    EXPECT_EQ(menu.list.currentItem(), 104u);
    EXPECT_EQ(secondSource.ran, std::vector<std::size_t>{98});
    // Position 3 is the third entry of the first block, so its source must be given index 2.
    menu.list.setCurrentItem(3);
    menu.list.handleKey(Key::special(KeyCode::Enter));
    EXPECT_EQ(firstSource.ran, std::vector<std::size_t>{2});
    // Steps out of the block onto the single entry at 4, whose pick is recorded by the menu and
    // not by a source.
    menu.list.handleKey(Key::special(KeyCode::Down));
    menu.list.handleKey(Key::special(KeyCode::Enter));
    EXPECT_EQ(menu.picked, (std::vector<std::size_t>{0, 4}));
}

TEST(ListSource, TextsAreReadWhenDrawn) {
    SourceList block({{"Build", "make all"}, {"Backups", "ssh backup-box"}});
    Screen screen(40, 14);
    block.menu.list.draw(screen, screen.bounds());
    EXPECT_EQ(screen.rowText(1), framed("    Build", 38));

    // The records change behind the list's back, without a call to it; the next draw must show the
    // new texts, so the list may not keep copies of the old ones for drawing.
    block.records[0] = {"Renamed build", "make everything"};
    block.records[1].command = "ssh other-box";
    block.menu.list.draw(screen, screen.bounds());
    EXPECT_EQ(screen.rowText(1), framed("    Renamed build", 38));
    EXPECT_EQ(screen.rowText(2), framed("    make everything", 38));
    EXPECT_EQ(screen.rowText(4), framed("    ssh other-box", 38));
    // The highlight follows the new name as well: 13 cells instead of the five of "Build".
    EXPECT_EQ(highlightedCells(screen, 1), 13);
    EXPECT_EQ(block.menu.list.item(0).mainText, "Renamed build");
}

} // namespace
} // namespace velto::tui
