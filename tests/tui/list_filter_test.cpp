// The filter line of the selectable list: what it shows, how keys act in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "shortcut_list.h"
#include "tui/key_script.h"
#include "tui/list.h"

namespace velto::tui {
namespace {

using namespace script;

using namespace styles;

const Key ctrlF = Key::ctrl('f');
const Key f3{KeyCode::Function, 3, ModNone, {}};

// A few records, then the entries with letters as shortcuts.
struct FilteredMenu : ShortcutList {
    // The records take positions 0 to 3; Alpha, Delta and Quebec follow at 4, 5 and 6. The
    // expected positions in the tests below rest on this order.
    FilteredMenu()
        : ShortcutList({
              {"Build", "make all"},
              {"Backups", "ssh backup-box"},
              {"Logs", "tail -f /var/log/syslog"},
              {"Журнал", "journalctl -b"},
          }) {}

    // A rank counts the entries the filter shows, from the top. Each is turned back into its
    // position in the whole list, so the result tells both which entries show and in what order.
    std::vector<std::size_t> shown() const {
        std::vector<std::size_t> positions;
        for (std::size_t rank = 0; rank < list.shownCount(); ++rank)
            positions.push_back(list.shownItem(rank));
        return positions;
    }
};

TEST(ListFilter, FilterLineMatchesAndColoursAt30By10) {
    FilteredMenu menu;
    // The letters must come in this order but may have others between them: Build and Backups have
    // a b before a u, while in Quebec the u comes first.
    menu.press(keys(ctrlF, "bu"));
    const Screen screen = menu.draw(30, 10);
    const std::vector<std::string> rows = {
        "╔══════════Entries═══════════╗", "║    Build                   ║",
        "║    make all                ║", "║ () Backups                 ║",
        "║    ssh backup-box          ║", "║                            ║",
        "║                            ║", "║                            ║",
        "║                            ║", "╚Filter: bu ═════════════════╝",
    };
    for (std::size_t y = 0; y < rows.size(); ++y)
        EXPECT_EQ(screen.rowText(static_cast<int>(y)), rows[y]) << y;

    // "Build" is current: B and u on the shortcut colour, the rest highlighted; all of it
    // marked as the highlight, which shows in reverse where no colour is sent.
    EXPECT_EQ(screen.at(5, 1).style, (Style{black, yellow, AttrHighlight}));
    EXPECT_EQ(screen.at(6, 1).style, (Style{black, yellow, AttrHighlight}));
    EXPECT_EQ(screen.at(7, 1).style, (Style{black, white, AttrHighlight}));
    // "Backups": B and u in the shortcut colour, the rest plain.
    EXPECT_EQ(screen.at(5, 3).style, (Style{yellow, black, AttrNone}));
    // The a lies between the matched B and u, so it stays plain; the u is the fifth letter, at x
    // 9.
    EXPECT_EQ(screen.at(6, 3).style, (Style{white, black, AttrNone}));
    EXPECT_EQ(screen.at(9, 3).style, (Style{yellow, black, AttrNone}));
    // The label in the title colour, the text as a field, the cursor after it.
    EXPECT_EQ(screen.at(1, 9).style, (Style{white, black, AttrNone}));
    // The label and its blank fill x 1 to 8, so b and u stand at 9 and 10 and the cursor cell at
    // 11 still has the field's colours.
    EXPECT_EQ(screen.at(9, 9).style, (Style{white, blue, AttrNone}));
    EXPECT_EQ(screen.at(11, 9).style, (Style{white, blue, AttrNone}));
    EXPECT_EQ(screen.at(12, 9).style.fg, purple); // the border goes on after the cursor cell
    ASSERT_TRUE(screen.cursor().has_value());
    EXPECT_EQ(*screen.cursor(), (Point{11, 9}));
}

TEST(ListFilter, WhichEntriesShowAndInWhatOrder) {
    // The positions in shown are in rank order. The words of a filter may match in different texts
    // of an entry: "ma bu" finds Build because ma is in "make all" and bu in the name. In the
    // middle-edit case two Lefts put the cursor after q, so the e makes "qebc", which Quebec
    // contains in order. Ctrl+W turns "ma zzz" back into a filter for ma alone.
    struct Case {
        const char* what;
        std::vector<Key> keys;
        std::vector<std::size_t> shown;
    } cases[] = {
        {"open, nothing typed", {ctrlF}, {0, 1, 2, 3, 4, 5, 6}},
        {"F3 opens it too", {f3}, {0, 1, 2, 3, 4, 5, 6}},
        {"a name", keys(ctrlF, "logs"), {2}},
        {"a command line only", keys(ctrlF, "syslog"), {2}},
        {"case folded beyond ASCII", keys(ctrlF, "ЖУРН"), {3}},
        {"entries without a command take part", keys(ctrlF, "quebec"), {6}},
        {"best first, ties in list order", keys(ctrlF, "b"), {0, 1, 3, 6}},
        {"nothing", keys(ctrlF, "zzz"), {}},
        {"Backspace widens again", keys(ctrlF, "logx", backspace), {2}},
        {"Ctrl+U clears", keys(ctrlF, "log", Key::ctrl('u')), {0, 1, 2, 3, 4, 5, 6}},
        {"Ctrl+W deletes a word", keys(ctrlF, Key::paste("ma zzz"), Key::ctrl('w')), {0}},
        {"editing in the middle", keys(ctrlF, "qbc", left, left, "e"), {6}},
        {"a paste", keys(ctrlF, Key::paste("delta")), {5}},
        {"words: every one must match", keys(ctrlF, "ma", space, "bu"), {0}},
        {"words in any order", keys(ctrlF, "ssh", space, "backups"), {1}},
        {"an exact word", keys(ctrlF, "'sys"), {2}},
        {"a word left out", keys(ctrlF, "b", space, "!ssh"), {0, 3, 6}},
        {"a word at the start, one at the end", keys(ctrlF, "^tail", space, "log$"), {2}},
        {"Escape shows every entry", keys(ctrlF, "quebec", escape), {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        // A new menu for each case, so no filter text or current entry carries over.
        FilteredMenu menu;
        menu.press(c.keys);
        EXPECT_EQ(menu.shown(), c.shown) << c.what;
        // The typed texts contain a, d and q, which are shortcuts while the filter is closed; here
        // they must pick nothing.
        EXPECT_TRUE(menu.picked.empty()) << c.what;
    }
}

TEST(ListFilter, KeysAmongTheEntriesShown) {
    // current and picked are positions in the whole list, not ranks. With "b" the entries 0, 1, 3
    // and 6 show, so Down from the first goes to 1, 3, 6 and then wraps to 0. Enter leaves the
    // filter open, and Escape closes it but keeps the current entry, even when nothing matched.
    struct Case {
        const char* what;
        std::vector<Key> keys;
        std::size_t current;
        std::vector<std::size_t> picked;
        bool open;
    } cases[] = {
        {"typing makes the best match current", keys(down, ctrlF, "log"), 2, {}, true},
        {"letters are no shortcuts", keys(ctrlF, "q"), 6, {}, true},
        {"Down", keys(ctrlF, "b", down), 1, {}, true},
        {"Down wraps", keys(ctrlF, "b", down, down, down, down), 0, {}, true},
        {"Up wraps", keys(ctrlF, "b", up), 6, {}, true},
        {"Tab and Shift+Tab", keys(ctrlF, "b", tab, tab, backTab), 1, {}, true},
        {"PgDn stops at the last shown",
         keys(ctrlF, "b", Key::special(KeyCode::PageDown)),
         6,
         {},
         true},
        {"Home moves the text cursor only", keys(ctrlF, "b", down, home), 1, {}, true},
        {"Enter picks", keys(ctrlF, "b", down, enter), 1, {1}, true},
        {"space is text", keys(ctrlF, "quebec", space), 6, {}, true},
        {"space separates words; Enter picks",
         keys(ctrlF, "ssh", space, "box", space, enter),
         1,
         {1},
         true},
        {"Enter with nothing shown", keys(ctrlF, "zzz", enter), 0, {}, true},
        {"Escape keeps the current entry", keys(ctrlF, "b", up, escape), 6, {}, false},
        {"Escape after no match", keys(down, ctrlF, "zzz", escape), 1, {}, false},
        {"shortcuts again after Escape", keys(ctrlF, escape, "q"), 6, {6}, false},
    };
    for (const Case& c : cases) {
        FilteredMenu menu;
        // Six inner rows: PgDn from the first of the four entries shown for "b" would go past the
        // end, so it stops at entry 6.
        Screen screen(30, 8);
        menu.list.draw(screen, screen.bounds());
        // Draws after each key, as the list would be used on a screen, so a key acts on a list
        // already drawn in its latest state.
        for (const Key& key : c.keys) {
            menu.list.handleKey(key);
            menu.list.draw(screen, screen.bounds());
        }
        EXPECT_EQ(menu.list.currentItem(), c.current) << c.what;
        EXPECT_EQ(menu.picked, c.picked) << c.what;
        EXPECT_EQ(menu.list.filterOpen(), c.open) << c.what;
    }
}

TEST(ListFilter, NoMatchLeavesTheListAreaEmpty) {
    FilteredMenu menu;
    menu.press(keys(ctrlF, "zzz"));
    const Screen screen = menu.draw(24, 6);
    for (int y = 1; y < 5; ++y)
        EXPECT_EQ(screen.rowText(y), "║                      ║") << y;
    EXPECT_EQ(screen.rowText(5), "╚Filter: zzz ══════════╝");
    // currentItem() still returns a position when nothing matches, since Escape goes back to it;
    // this is the call that tells that no current entry is on show.
    EXPECT_FALSE(menu.list.shownCurrentItem().has_value());
}

TEST(ListFilter, LongTextScrollsInsideTheBorder) {
    FilteredMenu menu;
    menu.press(keys(ctrlF, "abcdefghijklmnop"));
    const Screen screen = menu.draw(20, 4);
    // Twenty cells less two corners, the eight of the label and one for the cursor leave nine, so
    // the last nine of the sixteen letters show.
    EXPECT_EQ(screen.rowText(3), "╚Filter: hijklmnop ╝");
    EXPECT_EQ(*screen.cursor(), (Point{18, 3}));
}

// A huge paste is cut to the limit, and the label says so until the next edit.
TEST(ListFilter, AHugePasteIsCutAndTheBorderSaysSo) {
    FilteredMenu menu;
    // The limit keeps the first 1024 characters, so the "bu" at the end never gets in; were it the
    // tail that was kept, the rows below would end in bu.
    menu.press({ctrlF, Key::paste(std::string(10 << 20, 'x') + "bu")});
    EXPECT_TRUE(menu.shown().empty());
    // Drawn wide enough, the whole text shows: 1024 characters and the cursor cell.
    std::string wholeLine = "╚Filter (cut to 1024): " + std::string(1024, 'x') + " ";
    // The corner, the 22 cells of the label, 1024 characters and the cursor cell make 1048; 51
    // border cells and the last corner fill the 1100.
    for (int border = 0; border < 51; ++border)
        wholeLine += "═";
    EXPECT_EQ(menu.draw(1100, 4).rowText(3), wholeLine + "╝");
    // The same sum in a narrow window: 30 less two corners, 22 for the label and one for the
    // cursor leaves five characters.
    EXPECT_EQ(menu.draw(30, 4).rowText(3), "╚Filter (cut to 1024): xxxxx ╝");
    menu.press({Key::character(U'y')}); // no room: still cut
    EXPECT_EQ(menu.draw(30, 4).rowText(3), "╚Filter (cut to 1024): xxxxx ╝");
    // This edit is not cut, so the plain label returns; the cell after its blank is the cursor on
    // an empty text.
    menu.press({Key::ctrl('u')});
    EXPECT_EQ(menu.draw(30, 4).rowText(3), "╚Filter:  ═══════════════════╝");
    menu.press({Key::paste("bu")});
    EXPECT_EQ(menu.draw(30, 4).rowText(3), "╚Filter: bu ═════════════════╝");
    EXPECT_EQ(menu.shown(), (std::vector<std::size_t>{0, 1}));
}

TEST(ListFilter, ShortcutsKeepTheirOwnPositionsLabels) {
    FilteredMenu menu;
    // Delta is now at rank 0 but still shows the (d) it has at position 5: the label comes from
    // the entry, not from the row it is drawn in.
    menu.press(keys(ctrlF, "delta"));
    const Screen screen = menu.draw(30, 4);
    EXPECT_EQ(screen.rowText(1), "║(d) Delta                   ║");
}

// Entries made up from their position; long enough to be searched in parts.
class NumberedSource final : public ListSource {
  public:
    // Multiplying by 7919, which shares no factor with 100000, scatters the digits and gives no
    // name twice below 100000 entries: entry 13 is "host-2947". Every third entry has "ssh node"
    // and its index as second text, the others "make", so many entries have equal second texts.
    explicit NumberedSource(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            mains_.push_back("host-" + std::to_string(i * 7919 % 100000));
            secondaries_.push_back(i % 3 == 0 ? "ssh node" + std::to_string(i) : "make");
        }
    }
    std::size_t count() const override { return mains_.size(); }
    // The view points into the vector, which does not change after construction; the source must
    // outlive the list that reads it.
    std::string_view mainText(std::size_t index) const override { return mains_[index]; }
    std::string_view secondaryText(std::size_t index) const override { return secondaries_[index]; }
    char32_t shortcut(std::size_t) const override { return 0; }
    void run(std::size_t) override {}

  private:
    std::vector<std::string> mains_;
    std::vector<std::string> secondaries_;
};

// What the filter must show for `text`: every matching entry, by score, ties in list order.
std::vector<std::size_t> expectedRanking(const ListSource& source, const std::string& text) {
    // A plain search over the whole source, one entry after another, as the reference for the
    // list's own result.
    const FuzzyPattern pattern(text);
    std::vector<std::pair<int, std::size_t>> ranked;
    for (std::size_t i = 0; i < source.count(); ++i) {
        const auto main = pattern.score(source.mainText(i), true);
        const auto secondary = pattern.score(source.secondaryText(i), false);
        // An entry counts with the better of its two scores. INT_MIN stands for a text that did
        // not match and so loses to the other; the check before it drops entries where both
        // failed. The negated score makes an ascending sort put the best first: 30 becomes -30 and
        // precedes -10.
        if (main || secondary)
            ranked.emplace_back(-std::max(main.value_or(INT_MIN), secondary.value_or(INT_MIN)), i);
    }
    // The pairs were added in list order and the comparison looks at the score alone, so only a
    // stable sort keeps ties in list order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::size_t> positions;
    for (const auto& entry : ranked)
        positions.push_back(entry.second);
    return positions;
}

TEST(ListFilter, LongListsSearchedInPartsRankLikeOneSearch) {
    NumberedSource source(70000);
    List list;
    // The filter takes typed keys from here on: the list gets the focus and Ctrl+F opens it before
    // the first character is sent.
    list.addItems(source);
    list.setFocus(true);
    list.handleKey(Key::ctrl('f'));
    std::string typed;
    const auto shown = [&list] {
        std::vector<std::size_t> positions;
        for (std::size_t rank = 0; rank < list.shownCount(); ++rank)
            positions.push_back(list.shownItem(rank));
        return positions;
    };
    for (const char* step : {"h", "7", "n", "e"}) { // growing: each narrows the previous
        // Sends one character and adds the same one to typed, so the reference search uses exactly
        // the text in the filter.
        list.handleKey(Key::character(static_cast<char32_t>(*step)));
        typed += step;
        EXPECT_EQ(shown(), expectedRanking(source, typed)) << typed;
    }
    list.handleKey(Key::special(KeyCode::Backspace)); // widening searches everything again
    EXPECT_EQ(shown(), expectedRanking(source, "h7n")) << "h7n";
}

// Counts every read of its texts in a plain counter, as a source that keeps
// state may: a read from another thread is a data race (ThreadSanitizer shows it).
class CountingSource final : public ListSource {
  public:
    // Wraps a NumberedSource, which is final and cannot be derived from, so both sources give the
    // same texts for the same index.
    explicit CountingSource(std::size_t count) : numbered_(count) {}
    std::size_t count() const override { return numbered_.count(); }
    std::string_view mainText(std::size_t index) const override {
        ++reads_;
        return numbered_.mainText(index);
    }
    std::string_view secondaryText(std::size_t index) const override {
        ++reads_;
        return numbered_.secondaryText(index);
    }
    char32_t shortcut(std::size_t) const override { return 0; }
    void run(std::size_t) override {}
    std::size_t reads() const { return reads_; }

  private:
    NumberedSource numbered_;
    // Mutable because the text functions are const; deliberately not atomic, so that reads from
    // two threads at once count as a race.
    mutable std::size_t reads_ = 0;
};

TEST(ListFilter, ReadsTheTextsOfALongListOnceOnItsOwnThread) {
    CountingSource source(100000);
    List list;
    list.addItems(source);
    list.setFocus(true);
    list.handleKey(Key::ctrl('f'));
    // Both texts of every entry, once, when the filter opens.
    EXPECT_EQ(source.reads(), 2 * source.count());
    std::string typed;
    for (const char* step : {"h", "7", "n"}) {
        list.handleKey(Key::character(static_cast<char32_t>(*step)));
        typed += step;
        // Typing reads nothing more from the source, so the list has to search what it took in
        // when the filter opened.
        EXPECT_EQ(source.reads(), 2 * source.count()) << typed;
    }
    list.handleKey(Key::special(KeyCode::Backspace));
    EXPECT_EQ(source.reads(), 2 * source.count()) << "after Backspace";
    std::vector<std::size_t> shown;
    for (std::size_t rank = 0; rank < list.shownCount(); ++rank)
        shown.push_back(list.shownItem(rank));
    // expectedRanking reads the source itself and raises the counter, so this comparison has to
    // come after the last check of reads().
    EXPECT_EQ(shown, expectedRanking(source, "h7"));
}

} // namespace
} // namespace velto::tui

namespace velto::tui {
namespace {

// Typing, deleting and typing again, at the end and inside the text: every step shows
// what a search of the whole list for that text shows, whether its result was kept on
// the way or not.
TEST(ListFilter, DeletingCharactersShowsWhatASearchForTheTextShows) {
    NumberedSource source(40000);
    List list;
    list.addItems(source);
    list.setFocus(true);
    list.handleKey(Key::ctrl('f'));
    // These local keys hide the ones of the same names from the script namespace.
    const Key backspace = Key::special(KeyCode::Backspace);
    const Key left = Key::special(KeyCode::Left);
    const Key end = Key::special(KeyCode::End);
    const auto typed = [](char c) { return Key::character(static_cast<char32_t>(c)); };
    const struct Step {
        // The key to send and the whole filter text after it. Left and End move the cursor and
        // leave the text alone: from "h2e", Left and Backspace remove the 2 and give "he", a text
        // that was not typed on the way there. Deleting the 7 of "e !7" takes back an exclusion,
        // so entries with a 7 may return.
        Key key;
        std::string text;
    } steps[] = {
        {typed('h'), "h"},   {typed('7'), "h7"},   {typed('n'), "h7n"}, {backspace, "h7"},
        {backspace, "h"},    {typed('2'), "h2"},   {typed('e'), "h2e"}, {left, "h2e"},
        {backspace, "he"},   {end, "he"},          {backspace, "h"},    {backspace, ""},
        {typed('e'), "e"},   {typed('h'), "eh"},   {backspace, "e"},    {typed(' '), "e "},
        {typed('!'), "e !"}, {typed('7'), "e !7"}, {backspace, "e !"},  {backspace, "e "},
        {typed('7'), "e 7"}, {backspace, "e "},
    };
    // What a filter that only had the text typed into it shows.
    const auto typedAfresh = [&source, &typed](const std::string& text) {
        // A new list for each text has no results from earlier steps to fall back on, so a stale
        // one in the list under test shows up as a difference.
        List fresh;
        fresh.addItems(source);
        fresh.setFocus(true);
        fresh.handleKey(Key::ctrl('f'));
        for (const char c : text)
            fresh.handleKey(typed(c));
        std::vector<std::size_t> shown;
        for (std::size_t rank = 0; rank < fresh.shownCount(); ++rank)
            shown.push_back(fresh.shownItem(rank));
        return shown;
    };
    for (const Step& step : steps) {
        list.handleKey(step.key);
        std::vector<std::size_t> shown;
        for (std::size_t rank = 0; rank < list.shownCount(); ++rank)
            shown.push_back(list.shownItem(rank));
        // An empty filter shows the whole list, so its size is enough. A text without blanks is
        // compared with the reference search. One with blanks goes to a fresh list, because its
        // words may match in different texts of an entry, while expectedRanking scores each text
        // against the whole pattern.
        if (step.text.empty())
            EXPECT_EQ(shown.size(), source.count());
        else if (step.text.find(' ') == std::string::npos)
            EXPECT_EQ(shown, expectedRanking(source, step.text)) << step.text;
        else
            EXPECT_EQ(shown, typedAfresh(step.text)) << step.text;
    }
}

} // namespace
} // namespace velto::tui
