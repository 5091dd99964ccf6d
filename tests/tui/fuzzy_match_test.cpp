/*
 * Pins down how a typed filter is matched against a text and how the matches are ranked. A
 * FuzzyPattern is built once from the filter; its score method then gives an empty optional for no
 * match or a number to compare by, and on request the positions that matched. The score bounds
 * have to enclose the scores that the ranking cases produce, and narrows compares two patterns
 * without a text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "tui/fuzzy_match.h"

namespace velto::tui {
namespace {

// Folding maps one character to one character: the Kelvin sign U+212A counts as k, while ß does
// not become two letters, so straße misses STRASSE. Repeated letters need repeated matches, which
// is why bb fails on Build. The literal with invalid bytes is split before A because a hex escape
// would take that letter as another digit.
TEST(FuzzyPattern, MatchesCharactersInOrderIgnoringCase) {
    struct Case {
        const char* filter;
        const char* text;
        bool matches;
    } cases[] = {
        {"bld", "Build", true},
        {"BLD", "build", true},
        {"dlb", "Build", false},
        {"bb", "Build", false},
        {"mk al", "make all", true},
        {"", "anything", true},
        {"x", "", false},
        {"é", "CAFÉ", true},
        {"ΣΑΣ", "σας", true}, // final sigma folds like sigma
        {"kelvin", "\u212Aelvin", true},
        {"ss", "\u017Fs", true},      // LONG S
        {"straße", "STRASSE", false}, // full folding is not simple folding
        {"журн", "Журнал", true},
        {"a",
         "\xff\xfe"
         "A",
         true}, // invalid bytes stand for themselves
        {"\xef\xbf\xbd", "\xff", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FuzzyPattern(c.filter).score(c.text, true).has_value(), c.matches)
            << c.filter << " in " << c.text;
}

// Positions are byte offsets: the six Cyrillic letters take 12 bytes and the blank one, so the l
// of log is at 13. In "a xab" the earliest b is at 4, and the nearest a before it is at 3, not 0.
TEST(FuzzyPattern, MatchedCharactersAreTheTightestRunAtTheEarliestEnd) {
    struct Case {
        const char* filter;
        const char* text;
        std::vector<std::size_t> positions;
    } cases[] = {
        {"ab", "a xab", {3, 4}}, {"bld", "Build", {0, 3, 4}},
        {"é", "aÉé", {1}},       {"lg", "Журнал log", {13, 15}},
        {"", "x", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::size_t> positions;
        ASSERT_TRUE(FuzzyPattern(c.filter).score(c.text, true, &positions)) << c.text;
        EXPECT_EQ(positions, c.positions) << c.filter << " in " << c.text;
    }
}

// Texts listed from the best to the worst match of the filter.
TEST(FuzzyPattern, ScoresFavourRunsWordStartsAndTheStartOfTheName) {
    struct Case {
        const char* filter;
        std::vector<const char*> bestFirst;
    } cases[] = {
        {"log", {"logs", "app logs", "a-l-o-g", "blog"}},
        {"db", {"db-main", "dev-backup", "prod db", "admin-box"}},
        {"wb", {"webBuild", "wellbeing"}},
        {"srv", {"srv", "server"}},
    };
    for (const Case& c : cases) {
        const FuzzyPattern pattern(c.filter);
        // Comparing neighbours is enough, since a strict order between each pair carries over to
        // the whole list.
        for (std::size_t i = 1; i < c.bestFirst.size(); ++i) {
            // The optionals are dereferenced unchecked, so every text added to the table must
            // match its filter.
            EXPECT_GT(*pattern.score(c.bestFirst[i - 1], true),
                      *pattern.score(c.bestFirst[i], true))
                << c.filter << ": " << c.bestFirst[i - 1] << " over " << c.bestFirst[i];
        }
        for (const char* text : c.bestFirst) {
            const int score = *pattern.score(text, true);
            EXPECT_GE(score, pattern.lowestScore()) << text;
            EXPECT_LE(score, pattern.highestScore()) << text;
        }
    }
    // Only a name gets the bonus for its first character.
    EXPECT_GT(*FuzzyPattern("a").score("abc", true), *FuzzyPattern("a").score("abc", false));
}

// One pattern narrows another when the other's characters occur in it in order, ignoring case:
// xaYb contains a and then b, so whatever it matches AB matches too.
TEST(FuzzyPattern, GrowingTextNarrowsTheEarlierOne) {
    EXPECT_TRUE(FuzzyPattern("ab").narrows(FuzzyPattern("a")));
    EXPECT_TRUE(FuzzyPattern("xaYb").narrows(FuzzyPattern("AB")));
    EXPECT_TRUE(FuzzyPattern("a").narrows(FuzzyPattern("")));
    EXPECT_FALSE(FuzzyPattern("a").narrows(FuzzyPattern("ab")));
    EXPECT_FALSE(FuzzyPattern("ba").narrows(FuzzyPattern("ab")));
}

TEST(FuzzyPattern, ScoreBoundsSaturateForAnyLength) {
    // 89.5 million characters would overflow a product in int.
    for (const std::size_t characters : {std::size_t{0}, std::size_t{1}, std::size_t{1024},
                                         std::size_t{89'500'000}, std::size_t{1} << 40, SIZE_MAX}) {
        SCOPED_TRACE(characters);
        EXPECT_LE(lowestScoreFor(characters), highestScoreFor(characters, false));
        EXPECT_LE(highestScoreFor(characters, false), highestScoreFor(characters, true));
    }
    EXPECT_EQ(highestScoreFor(89'500'000), INT_MAX);
    EXPECT_EQ(highestScoreFor(SIZE_MAX, false), INT_MAX);
    // Here the lower bound hits the ceiling as well, so lowest <= highest holds as an equality.
    EXPECT_EQ(lowestScoreFor(SIZE_MAX), INT_MAX);
    EXPECT_EQ(highestScoreFor(2), 58);
    EXPECT_EQ(lowestScoreFor(2), 0);
    const FuzzyPattern pattern("ab");
    EXPECT_EQ(pattern.highestScore(), highestScoreFor(2));
    EXPECT_EQ(pattern.lowestScore(), lowestScoreFor(2));
}

} // namespace
} // namespace velto::tui
