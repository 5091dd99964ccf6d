/*
 * Scores list entries against a parsed filter and tells whether a newer filter can only shrink an
 * older one's result. The constructor pairs each term with a FuzzyPattern; termScore then picks
 * fuzzy or anchored matching by the term's kind, for both score and matchedCharacters. Excluding
 * terms only reject, so they add no points, no matched characters and nothing to the bounds.
 */
#include "tui/filter_pattern.h"

#include <algorithm>

namespace velto::tui {
namespace {

FuzzyPattern::Anchor anchorOf(TermKind kind) {
    switch (kind) {
    case TermKind::Prefix:
        return FuzzyPattern::Anchor::Start;
    case TermKind::Suffix:
        return FuzzyPattern::Anchor::End;
    case TermKind::Whole:
        return FuzzyPattern::Anchor::Whole;
    // Exact lands here; Fuzzy does not, as termScore handles it first.
    default:
        return FuzzyPattern::Anchor::Anywhere;
    }
}

} // namespace

FilterPattern::FilterPattern(std::string_view filter) {
    for (FilterTerm& term : parseFilterTerms(filter)) {
        // Built before the term is moved from, since it reads term.text.
        FuzzyPattern pattern(term.text);
        terms_.push_back(Term{std::move(term), std::move(pattern)});
    }
}

std::optional<int> FilterPattern::termScore(const Term& term, std::string_view text, bool isName,
                                            std::vector<std::size_t>* positions) {
    if (term.term.kind == TermKind::Fuzzy)
        return term.pattern.score(text, isName, positions);
    return term.pattern.scoreExact(text, isName, anchorOf(term.term.kind), positions);
}

std::optional<int> FilterPattern::score(const ListTexts& texts) const {
    int total = 0;
    for (const Term& term : terms_) {
        const std::optional<int> main = termScore(term, texts.main, true);
        if (term.term.excludes) {
            // A match in either text hides the entry at once; otherwise the term leaves the total
            // unchanged.
            if (main || termScore(term, texts.secondary, false))
                return std::nullopt;
            continue;
        }
        // A secondary text that cannot score higher need not be searched.
        if (main && *main >= term.pattern.highestScore(false)) {
            // With a ceiling of 30 for secondary texts, a main score of 40 is final, while 20
            // still needs the other text scored.
            total += *main;
            continue;
        }
        const std::optional<int> secondary = termScore(term, texts.secondary, false);
        if (!main && !secondary)
            return std::nullopt;
        total += main && secondary ? std::max(*main, *secondary) : main ? *main : *secondary;
    }
    return total;
}

std::vector<std::size_t> FilterPattern::matchedCharacters(std::string_view mainText) const {
    std::vector<std::size_t> all, one;
    for (const Term& term : terms_) {
        if (!term.term.excludes && termScore(term, mainText, true, &one))
            all.insert(all.end(), one.begin(), one.end());
    }
    // Terms can match the same character, and unique removes only neighbours: {2, 3} and {0, 2}
    // sort to 0, 2, 2, 3 and end as 0, 2, 3.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

// Only the terms that must match add to a score.
template <typename Bound> int FilterPattern::sumOfMatchingTerms(const Bound& bound) const {
    // Stays 0 with no terms or only excluding ones, which is also what score() then returns for
    // the entries shown.
    int sum = 0;
    for (const Term& term : terms_) {
        if (!term.term.excludes)
            sum += bound(term.pattern);
    }
    return sum;
}

int FilterPattern::lowestScore() const {
    return sumOfMatchingTerms([](const FuzzyPattern& p) { return p.lowestScore(); });
}

int FilterPattern::highestScore() const {
    return sumOfMatchingTerms([](const FuzzyPattern& p) { return p.highestScore(); });
}

// A term narrows an earlier one of its kind when it asks for more of the same: its
// characters include the earlier's in order (fuzzy), or its text holds the earlier's
// where the kind looks. An excluding term only narrows the same term.
bool FilterPattern::termNarrows(const Term& later, const Term& before) {
    const FilterTerm& term = later.term;
    const FilterTerm& earlier = before.term;
    if (term.kind != earlier.kind || term.excludes != earlier.excludes)
        return false;
    // "!ab" hides less than "!a", so a longer excluded text does not narrow.
    if (term.excludes)
        return term.text == earlier.text;
    switch (term.kind) {
    case TermKind::Fuzzy:
        return later.pattern.narrows(before.pattern);
    case TermKind::Exact:
        return term.text.find(earlier.text) != std::string::npos;
    case TermKind::Prefix:
        return term.text.starts_with(earlier.text);
    case TermKind::Suffix:
        return term.text.ends_with(earlier.text);
    case TermKind::Whole:
        return term.text == earlier.text;
    }
    return false;
}

bool FilterPattern::narrows(const FilterPattern& earlier) const {
    if (earlier.terms_.size() > terms_.size())
        return false;
    // Terms are compared by position, and extra later terms can only hide more: "foo bar" narrows
    // "foo", but "bar foo" gives false although it shows no more.
    for (std::size_t i = 0; i < earlier.terms_.size(); ++i) {
        if (!termNarrows(terms_[i], earlier.terms_[i]))
            return false;
    }
    return true;
}

} // namespace velto::tui
