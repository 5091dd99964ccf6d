/*
 * Drives a DropDown with key sequences and checks its open state, highlight, current option and
 * the calls of its change function, then draws it into a small Screen and compares text and cell
 * styles. Fixture supplies a focused drop-down with an empty record, and the table keyCases feeds
 * one parameterized test through it. The field and the open list are painted by separate calls,
 * draw and then drawOverlay, which both get the rectangle of the field.
 */
#include <gtest/gtest.h>

#include <utility>

#include "form_styles.h"
#include "key_script.h"
#include "tui/drop_down.h"

namespace velto::tui {
namespace {

using namespace script;

using Pick = std::pair<std::string, int>;

// A drop-down with "Command" current, recording every run of its change function.
struct Fixture {
    explicit Fixture(std::vector<std::string> options = {"Command", "SSH"})
        : dropDown("Type", std::move(options)) {
        // The function holds this, so a Fixture must stay at the address where it was built.
        dropDown.setChangedFunc(
            [this](const std::string& text, int index) { picks.emplace_back(text, index); });
        dropDown.setCurrentOption(0);
        // Making "Command" current has just run the change function; without this line each
        // expected list would have to begin with {"Command", 0}.
        picks.clear();
        dropDown.setFocus(true);
    }
    void press(const std::vector<Key>& sequence) {
        for (const Key& key : sequence)
            dropDown.handleKey(key);
    }

    DropDown dropDown;
    std::vector<Pick> picks;
};

TEST(DropDown, MakingTheFirstOptionCurrentRunsTheChangeFunctionOnce) {
    DropDown dropDown("Type", {"Command", "SSH"});
    std::vector<Pick> picks;
    dropDown.setChangedFunc(
        [&](const std::string& text, int index) { picks.emplace_back(text, index); });
    EXPECT_EQ(dropDown.currentOption(), -1);
    dropDown.setCurrentOption(0);
    EXPECT_EQ(picks, (std::vector<Pick>{{"Command", 0}}));
    EXPECT_EQ(dropDown.currentOption(), 0);
    dropDown.setCurrentOption(2); // no such option
    EXPECT_EQ(picks.size(), 1u);
    // Seven cells are the length of "Command", the longest option; the label "Type" is not
    // counted.
    EXPECT_EQ(dropDown.width(), 7);
}

// One row of the key table. highlighted is compared only while open is true, so rows that end
// closed put 0 there; picks lists the runs of the change function in order.
struct KeyCase {
    const char* name;
    std::vector<Key> sequence;
    bool open;
    int highlighted;
    int current;
    std::vector<Pick> picks;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class DropDownKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(DropDownKeys, OpenSearchMoveAndPick) {
    const KeyCase& c = GetParam();
    // Three options begin with "s", so a longer search has to tell them apart: "s" stops at SSH
    // (1), "she" at Shell (2) and "sc" at Script (3).
    Fixture f({"Command", "SSH", "Shell", "Script"});
    f.press(c.sequence);
    EXPECT_EQ(f.dropDown.isOpen(), c.open);
    if (c.open) {
        EXPECT_EQ(f.dropDown.highlightedOption(), c.highlighted);
    }
    EXPECT_EQ(f.dropDown.currentOption(), c.current);
    EXPECT_EQ(f.picks, c.picks);
}

// In ArrowsEndTheSearch "s" highlights 1, Down moves to 2 and drops the search text, so "c" starts
// anew and finds Command, 0; a search still running would be "sc" and give 3.
const KeyCase keyCases[] = {
    {"EnterOpensOnTheCurrentOption", keys(enter), true, 0, 0, {}},
    {"SpaceOpens", keys(space), true, 0, 0, {}},
    {"DownOpens", keys(down), true, 0, 0, {}},
    {"UpDoesNotOpen", keys(up), false, 0, 0, {}},
    {"LeftAndRightDoNotOpen", keys(left, right), false, 0, 0, {}},
    {"TypingOpensAndSearches", keys("s"), true, 1, 0, {}},
    {"SearchIgnoresCase", keys("S"), true, 1, 0, {}},
    {"SearchExtends", keys("sc"), true, 3, 0, {}},
    {"SearchExtendsFurther", keys("she"), true, 2, 0, {}},
    {"SearchWithoutMatchKeepsHighlight", keys("sx"), true, 1, 0, {}},
    {"BackspaceShortensSearch", keys("sc", backspace), true, 1, 0, {}},
    {"DownMovesHighlight", keys(enter, down), true, 1, 0, {}},
    {"DownWrapsToFirst", keys(enter, repeat(down, 4)), true, 0, 0, {}},
    {"UpWrapsToLast", keys(enter, up), true, 3, 0, {}},
    {"EndAndHome", keys(enter, end), true, 3, 0, {}},
    {"HomeGoesToFirst", keys(enter, end, home), true, 0, 0, {}},
    {"ArrowsEndTheSearch", keys("s", down, "c"), true, 0, 0, {}},
    {"EnterPicks", keys(enter, down, enter), false, 0, 1, {{"SSH", 1}}},
    {"SpacePicks", keys("sc", space), false, 0, 3, {{"Script", 3}}},
    {"PickingTheCurrentOptionRunsTheChangeFunction",
     keys(enter, enter),
     false,
     0,
     0,
     {{"Command", 0}}},
    {"EscapeKeepsTheOldOption", keys(enter, down, escape), false, 0, 0, {}},
    {"ReopeningHighlightsTheCurrentOption", keys("sh", enter, enter), true, 2, 2, {{"Shell", 2}}},
    {"OpenListTakesTab", keys(enter, tab, backTab, down), true, 1, 0, {}},
    {"SshThenCommand",
     keys(enter, down, enter, enter, up, enter),
     false,
     0,
     0,
     {{"SSH", 1}, {"Command", 0}}},
};

// The name becomes part of the test name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Keys, DropDownKeys, testing::ValuesIn(keyCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DropDown, ClosedListLeavesFocusKeysToTheForm) {
    Fixture f;
    // False hands the key back to the caller; the same Escape returns true while the list is open.
    for (const Key& key : {tab, backTab, escape, up, left, right, Key::ctrl('a')})
        EXPECT_FALSE(f.dropDown.handleKey(key)) << testing::PrintToString(key.code);
    EXPECT_FALSE(f.dropDown.isOpen());
}

TEST(DropDown, OpenListTakesEveryKeyAndEscapeOnlyCloses) {
    Fixture f;
    f.press(keys(enter));
    for (const Key& key : {tab, backTab, left, Key::ctrl('a'), Key::paste("x")})
        EXPECT_TRUE(f.dropDown.handleKey(key)) << testing::PrintToString(key.code);
    EXPECT_TRUE(f.dropDown.isOpen());
    EXPECT_TRUE(f.dropDown.handleKey(escape));
    EXPECT_FALSE(f.dropDown.isOpen());
}

TEST(DropDown, LosingTheFocusClosesTheList) {
    Fixture f;
    f.press(keys(enter, down));
    f.dropDown.setFocus(false);
    EXPECT_FALSE(f.dropDown.isOpen());
    EXPECT_TRUE(f.picks.empty());
}

using namespace styles;

TEST(DropDown, ClosedFieldShowsTheCurrentOption) {
    Fixture f;
    Screen screen(10, 3);
    // The field covers columns 1 to 7, so column 8 shows whether drawing strays past its right
    // edge.
    const Rect place{1, 0, f.dropDown.width(), 1};
    f.dropDown.draw(screen, place);
    EXPECT_EQ(screen.rowText(0), " Command  ");
    EXPECT_EQ(screen.at(1, 0).style, blueOnWhite);
    f.dropDown.setFocus(false);
    f.dropDown.draw(screen, place);
    EXPECT_EQ(screen.at(1, 0).style, whiteOnBlue);
    EXPECT_EQ(screen.at(7, 0).style, whiteOnBlue);
    EXPECT_EQ(screen.at(8, 0).style, Style{});
}

TEST(DropDown, OpenListIsDrawnBelowTheFieldInGreen) {
    Fixture f;
    f.press(keys(enter, down));
    Screen screen(10, 4);
    const Rect place{1, 0, f.dropDown.width(), 1};
    f.dropDown.draw(screen, place);
    f.dropDown.drawOverlay(screen, place);
    // Row 0 still reads "Command" although SSH is highlighted: moving the highlight changes
    // nothing until a pick.
    EXPECT_EQ(screen.rowText(0), " Command  ");
    EXPECT_EQ(screen.rowText(1), " Command  ");
    EXPECT_EQ(screen.rowText(2), " SSH      ");
    EXPECT_EQ(screen.rowText(3), "          ");
    EXPECT_EQ(screen.at(1, 1).style, blackOnGreen);
    EXPECT_EQ(screen.at(7, 1).style, blackOnGreen);
    EXPECT_EQ(screen.at(1, 2).style, blackOnWhite);
    EXPECT_EQ(screen.at(7, 2).style, blackOnWhite); // the highlight covers the whole row
    EXPECT_EQ(screen.at(8, 2).style, Style{});
}

TEST(DropDown, ClosedListDrawsNoOverlay) {
    Fixture f;
    Screen screen(10, 3);
    f.dropDown.drawOverlay(screen, Rect{1, 0, 7, 1});
    EXPECT_EQ(screen.rowText(1), "          ");
}

} // namespace
} // namespace velto::tui
