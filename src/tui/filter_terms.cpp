#include "tui/filter_terms.h"

namespace velto::tui {
namespace {

// The words of the filter text: split at spaces, "\ " kept as a space.
std::vector<std::string> words(std::string_view filter) {
    std::vector<std::string> found;
    std::string word;
    for (std::size_t i = 0; i < filter.size(); ++i) {
        if (filter[i] == '\\' && i + 1 < filter.size() && filter[i + 1] == ' ') {
            word += ' ';
            ++i;
        } else if (filter[i] == ' ') {
            if (!word.empty())
                found.push_back(std::move(word));
            word.clear();
        } else {
            word += filter[i];
        }
    }
    if (!word.empty())
        found.push_back(std::move(word));
    return found;
}

// The marks are read in fzf's order: "!" first, then a "$" at the end, then a "'" or
// a "^" at the start.
FilterTerm termOf(const std::string& word) {
    FilterTerm term;
    std::string_view text = word;
    if (text.starts_with('!')) {
        term.excludes = true;
        term.kind = TermKind::Exact;
        text.remove_prefix(1);
    }
    if (text != "$" && text.ends_with('$')) {
        term.kind = TermKind::Suffix;
        text.remove_suffix(1);
    }
    if (text.starts_with('\'')) {
        term.kind = term.excludes ? TermKind::Fuzzy : TermKind::Exact;
        text.remove_prefix(1);
    } else if (text.starts_with('^')) {
        term.kind = term.kind == TermKind::Suffix ? TermKind::Whole : TermKind::Prefix;
        text.remove_prefix(1);
    }
    if (text.empty())
        return FilterTerm{TermKind::Fuzzy, false, word};
    term.text = std::string(text);
    return term;
}

} // namespace

std::vector<FilterTerm> parseFilterTerms(std::string_view filter) {
    std::vector<FilterTerm> terms;
    for (const std::string& word : words(filter))
        terms.push_back(termOf(word));
    return terms;
}

} // namespace velto::tui
