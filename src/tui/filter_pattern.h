#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "tui/filter_terms.h"
#include "tui/fuzzy_match.h"
#include "tui/list_source.h"

namespace velto::tui {

// A filter text as its terms (see parseFilterTerms). An entry is shown when every term
// matches its main or its secondary text and no excluding term matches either; it
// scores the sum of its terms' scores, each the better of its two texts' (ignoring case
// as FuzzyPattern does).
class FilterPattern {
  public:
    explicit FilterPattern(std::string_view filter);

    // No term: every entry is shown.
    bool empty() const { return terms_.empty(); }

    // True when every entry this pattern shows is also shown by `earlier`, so a search
    // may go on from the earlier one's result.
    bool narrows(const FilterPattern& earlier) const;

    // The entry's score, or none when it is not shown.
    std::optional<int> score(const ListTexts& texts) const;

    // The byte offsets of the characters of `mainText` the terms match, in order.
    std::vector<std::size_t> matchedCharacters(std::string_view mainText) const;

    // Bounds of every score, for sorting by counting.
    int lowestScore() const;
    int highestScore() const;

  private:
    struct Term {
        FilterTerm term;
        FuzzyPattern pattern;
    };

    static std::optional<int> termScore(const Term& term, std::string_view text, bool isName,
                                        std::vector<std::size_t>* positions = nullptr);
    template <typename Bound> int sumOfMatchingTerms(const Bound& bound) const;
    static bool termNarrows(const Term& later, const Term& before);

    std::vector<Term> terms_;
};

} // namespace velto::tui
