#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace velto::tui {

// A filter text for fuzzy matching: a text matches when the filter's
// characters appear in it in order, ignoring case (Unicode simple case
// folding). Matches score higher for consecutive runs, for characters at the
// start of a word and, in a name, for a match at its very first character.
class FuzzyPattern {
  public:
    explicit FuzzyPattern(std::string_view filter);

    bool empty() const { return folded_.empty(); }

    // True when every text this pattern matches is also matched by `earlier`,
    // so a search may go on from the earlier one's result.
    bool narrows(const FuzzyPattern& earlier) const;

    // The score of `text`, or none when it does not match. With `positions`,
    // the byte offsets of the matched characters are stored there.
    std::optional<int> score(std::string_view text, bool isName,
                             std::vector<std::size_t>* positions = nullptr) const;

    // Where the filter's characters must stand, all next to each other, for `scoreExact`.
    enum class Anchor { Anywhere, Start, End, Whole };
    // The score of the best place in `text` where the filter's characters stand next to
    // each other (ignoring case) as `anchor` says, or none when there is no such place;
    // scored as `score` scores the same characters there.
    std::optional<int> scoreExact(std::string_view text, bool isName, Anchor anchor,
                                  std::vector<std::size_t>* positions = nullptr) const;

    // Bounds of every score this pattern gives, for sorting by counting; a
    // text that is no name cannot reach the highest.
    int lowestScore() const;
    int highestScore(bool isName = true) const;

  private:
    struct Wanted {
        char32_t folded;
        unsigned char byte;    // ASCII only: the byte that matches it,
        unsigned char caseBit; // once this bit is set in the byte compared
        bool asciiOnly;
    };

    std::size_t matchEnd(std::string_view text) const;
    std::size_t matchStart(std::string_view text, std::size_t end) const;
    std::optional<std::size_t> exactEnd(std::string_view text, std::size_t start) const;
    int scoreWindow(std::string_view text, std::size_t start, std::size_t end, bool isName,
                    std::vector<std::size_t>* positions) const;

    std::vector<char32_t> folded_;
    std::vector<Wanted> wanted_;
};

// The bounds of the scores of a pattern of `characters` characters; they saturate at
// the ends of int, so that no length of pattern overflows them.
int lowestScoreFor(std::size_t characters);
int highestScoreFor(std::size_t characters, bool isName = true);

} // namespace velto::tui
