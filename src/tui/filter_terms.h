#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velto::tui {

// How a term of the filter text matches a text, as fzf users know it.
enum class TermKind {
    Fuzzy,  // `term`: its characters in order, not necessarily next to each other
    Exact,  // `'term`: next to each other, anywhere
    Prefix, // `^term`: at the start
    Suffix, // `term$`: at the end
    Whole,  // `^term$`: the whole text
};

struct FilterTerm {
    TermKind kind = TermKind::Fuzzy;
    bool excludes = false; // `!term`: the entries that hold it are left out
    std::string text;

    bool operator==(const FilterTerm&) const = default;
};

// The terms of a filter text, split at spaces, in order. A backslash before a space
// makes it part of the term. `!` first excludes (an exact term, `!'term` a fuzzy one,
// `!^term` and `!term$` anchored ones). A term that is only these marks (a lone `!`,
// `'`, `^` or `$`) is plain text.
std::vector<FilterTerm> parseFilterTerms(std::string_view filter);

} // namespace velto::tui
