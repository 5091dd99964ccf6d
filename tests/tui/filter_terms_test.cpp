#include <gtest/gtest.h>

#include "tui/filter_terms.h"

namespace velto::tui {
namespace {

struct TermsCase {
    const char* filter;
    std::vector<FilterTerm> terms;
};

void PrintTo(const TermsCase& c, std::ostream* os) {
    *os << '"' << c.filter << '"';
}

class FilterTerms : public testing::TestWithParam<TermsCase> {};

TEST_P(FilterTerms, FollowFzfsMarks) {
    EXPECT_EQ(parseFilterTerms(GetParam().filter), GetParam().terms);
}

constexpr TermKind fuzzy = TermKind::Fuzzy, exact = TermKind::Exact, prefix = TermKind::Prefix,
                   suffix = TermKind::Suffix, whole = TermKind::Whole;

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterTerms,
    testing::Values(
        TermsCase{"", {}}, TermsCase{"   ", {}}, TermsCase{"ssh", {{fuzzy, false, "ssh"}}},
        // Spaces split; runs of them and spaces at either end count once.
        TermsCase{" ssh   prod ", {{fuzzy, false, "ssh"}, {fuzzy, false, "prod"}}},
        TermsCase{"'prod", {{exact, false, "prod"}}}, TermsCase{"^ssh", {{prefix, false, "ssh"}}},
        TermsCase{".txt$", {{suffix, false, ".txt"}}},
        TermsCase{"^make$", {{whole, false, "make"}}}, TermsCase{"!test", {{exact, true, "test"}}},
        TermsCase{"!^ssh", {{prefix, true, "ssh"}}}, TermsCase{"!.log$", {{suffix, true, ".log"}}},
        TermsCase{"!^all$", {{whole, true, "all"}}},
        // "'" after "!" makes the excluding term fuzzy.
        TermsCase{"!'abc", {{fuzzy, true, "abc"}}},
        // A "$" read first: "'" then makes the term exact, anywhere (fzf's order).
        TermsCase{"'abc$", {{exact, false, "abc"}}},
        // Marks inside a term or doubled are text.
        TermsCase{"a!b^c'd", {{fuzzy, false, "a!b^c'd"}}}, TermsCase{"''x", {{exact, false, "'x"}}},
        TermsCase{"^^x", {{prefix, false, "^x"}}}, TermsCase{"!!x", {{exact, true, "!x"}}},
        TermsCase{"x$$", {{suffix, false, "x$"}}},
        // A lone mark, or marks with nothing to act on, are plain text.
        TermsCase{"!", {{fuzzy, false, "!"}}}, TermsCase{"'", {{fuzzy, false, "'"}}},
        TermsCase{"^", {{fuzzy, false, "^"}}}, TermsCase{"$", {{fuzzy, false, "$"}}},
        TermsCase{"!^ ^$ !'", {{fuzzy, false, "!^"}, {fuzzy, false, "^$"}, {fuzzy, false, "!'"}}},
        // "$" alone after "!" is the text excluded.
        TermsCase{"!$", {{exact, true, "$"}}},
        // A backslash before a space keeps the space in the term; elsewhere it is text.
        TermsCase{"my\\ host", {{fuzzy, false, "my host"}}},
        TermsCase{"'a\\ b$", {{exact, false, "a b"}}}, TermsCase{"\\ ", {{fuzzy, false, " "}}},
        TermsCase{"C:\\dir \\", {{fuzzy, false, "C:\\dir"}, {fuzzy, false, "\\"}}},
        TermsCase{"a\\\\ b", {{fuzzy, false, "a\\ b"}}},
        // No "|" alternatives: it is text.
        TermsCase{"a | b", {{fuzzy, false, "a"}, {fuzzy, false, "|"}, {fuzzy, false, "b"}}}));

} // namespace
} // namespace velto::tui
