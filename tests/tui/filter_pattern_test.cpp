/*
 * Runs filters over a fixed list of entries and checks which names come back and in which order,
 * which characters a pattern marks in a text, and when one pattern narrows another. The helper
 * shown does the first part: it builds a FilterPattern, scores each entry's name and command
 * together and sorts the hits by score, so an expected list tests ranking along with matching.
 */
#include <gtest/gtest.h>

#include "tui/filter_pattern.h"

namespace velto::tui {
namespace {

struct Entry {
    const char* name;
    const char* command;
};

// The order counts, since equal scores keep it in shown.
const Entry entries[] = {
    {"prod web", "ssh web1.prod"},
    {"staging", "ssh stage-box"},
    {"Disk usage", "df -h /"},
    {"Logs", "tail -f /var/log/syslog.log"},
    {"Build", "make all"},
    {"Production DB", "ssh -t db.prod psql"},
    {"Shout!", "echo hi! | tr a-z A-Z"},
    {"my host", "ssh my-host"},
};

// The names of the entries shown, best first, ties in list order.
std::vector<std::string> shown(const std::string& filter) {
    const FilterPattern pattern(filter);
    std::vector<std::pair<int, std::string>> found;
    for (const Entry& entry : entries) {
        // The condition asks whether there is a score, not what it is, so a score of 0 still
        // counts as a match.
        if (const std::optional<int> score = pattern.score({entry.name, entry.command})) {
            EXPECT_GE(*score, pattern.lowestScore()) << filter << ": " << entry.name;
            EXPECT_LE(*score, pattern.highestScore()) << filter << ": " << entry.name;
            found.emplace_back(*score, entry.name);
        }
    }
    // std::sort could swap entries of equal score, as the comparison looks at nothing else.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> names;
    for (const auto& [score, name] : found)
        names.push_back(name);
    return names;
}

using Names = std::vector<std::string>;

TEST(FilterPattern, EveryTermMustMatchTheNameOrTheCommandLine) {
    EXPECT_EQ(shown("ssh prod"), (Names{"prod web", "Production DB"}));
    EXPECT_EQ(shown("prod ssh"), (Names{"prod web", "Production DB"}));
    EXPECT_EQ(shown("ssh prod psql"), (Names{"Production DB"}));
    EXPECT_EQ(shown("ssh nothing"), Names{});
    // Fuzzy terms keep their order within a term only.
    EXPECT_EQ(shown("dsk usg"), (Names{"Disk usage"}));
}

TEST(FilterPattern, ExactAnchoredAndExcludingTermsAsInFzf) {
    EXPECT_EQ(shown("'stage"), (Names{"staging"}));
    EXPECT_EQ(shown("'sthg"), Names{});
    EXPECT_EQ(shown("^prod"), (Names{"prod web", "Production DB"}));
    EXPECT_EQ(shown("^ssh"), (Names{"prod web", "staging", "Production DB", "my host"}));
    EXPECT_EQ(shown(".log$"), (Names{"Logs"}));
    EXPECT_EQ(shown("^build$"), (Names{"Build"}));
    EXPECT_EQ(shown("^buil$"), Names{});
    EXPECT_EQ(shown("ssh !prod"), (Names{"staging", "my host"}));
    // "!'" makes a fuzzy exclusion: the letters of "dskusg" are scattered through "Disk usage",
    // which therefore drops out.
    EXPECT_EQ(shown("!ssh !'dskusg"), (Names{"Logs", "Build", "Shout!"}));
    EXPECT_EQ(shown("ssh !^prod"), (Names{"staging", "my host"}));
    // A lone mark is text: only "Shout!" holds a "!".
    EXPECT_EQ(shown("!"), (Names{"Shout!"}));
    EXPECT_EQ(shown("! |"), (Names{"Shout!"}));
    EXPECT_EQ(shown("^"), Names{});
    EXPECT_EQ(shown("'my\\ host$"), (Names{"my host"}));
}

TEST(FilterPattern, ExactTermsIgnoreCaseAndScoreTheirBestPlace) {
    EXPECT_EQ(shown("'PROD"), (Names{"prod web", "Production DB"}));
    const FilterPattern pattern("'web");
    // At the start of a word the match counts more than inside one.
    EXPECT_GT(*pattern.score({"web", ""}), *pattern.score({"cobweb", ""}));
    std::vector<std::size_t> positions;
    // "web" stands at 3 to 5 and at 7 to 9; the second place starts a word and wins.
    EXPECT_EQ(pattern.matchedCharacters("cobweb web"), (std::vector<std::size_t>{7, 8, 9}));
}

TEST(FilterPattern, MatchedCharactersOfEveryTermInOrder) {
    EXPECT_EQ(FilterPattern("web ^pr !x").matchedCharacters("prod web"),
              (std::vector<std::size_t>{0, 1, 5, 6, 7}));
    // Both terms match index 0, which is listed once.
    EXPECT_EQ(FilterPattern("p pr").matchedCharacters("prod"), (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(FilterPattern("!prod").matchedCharacters("prod").empty());
}

TEST(FilterPattern, NarrowsOnlyWhenEveryEarlierTermAsksForLess) {
    struct Case {
        const char* earlier;
        const char* later;
        bool narrows;
    };
    // Adding letters to an excluding term shows more, not less: "!ab" lets in an entry with "a"
    // but no "ab". Growing a term at its anchored end also breaks the relation, as "abc" ends in
    // "abc" but not in "ab". In the last row the backslash is plain text until the space after it
    // turns the term into "ssh p".
    const Case cases[] = {
        {"", "a", true},           {"ssh", "ssh ", true},       {"ssh", "ssh p", true},
        {"ssh p", "ssh pr", true}, {"sh", "ssh", true},         {"'ab", "'abc", true},
        {"'bc", "'abc", true},     {"^ab", "^abc", true},       {"^bc", "^abc", false},
        {"bc$", "abc$", true},     {"ab$", "abc$", false},      {"!a", "!ab", false},
        {"!a", "!a b", true},      {"ab", "ab$", false},        {"!", "!x", false},
        {"ssh p", "ssh", false},   {"ssh\\", "ssh\\ p", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterPattern(c.later).narrows(FilterPattern(c.earlier)), c.narrows)
            << c.earlier << " -> " << c.later;
}

} // namespace
} // namespace velto::tui
