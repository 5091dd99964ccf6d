#include "tui/fuzzy_match.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "text/ascii.h"
#include "text/case_fold.h"
#include "text/utf8.h"

namespace velto::tui {
namespace {

constexpr int matchScore = 16;
constexpr int wordStartBonus = 8;
constexpr int consecutiveBonus = 6;
constexpr int nameStartBonus = 10;
// Characters skipped between two matched ones: the first costs more than the
// others, and the whole cost is bounded, so scores stay in a small range.
constexpr int gapStartPenalty = 3;
constexpr int maxGapPenalty = 32;

// The code point at `pos`, advancing past it; ASCII takes the short way.
char32_t next(std::string_view text, std::size_t& pos) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
        ++pos;
        return byte;
    }
    return text::decodeUtf8(text, pos);
}

char32_t nextFolded(std::string_view text, std::size_t& pos) {
    return text::foldCase(next(text, pos));
}

// The start of the character that ends at `pos` (> 0), as reading forward
// would find it, invalid bytes included (they stand alone).
std::size_t previousStart(std::string_view text, std::size_t pos) {
    if (static_cast<unsigned char>(text[pos - 1]) < 0x80)
        return pos - 1;
    const std::size_t lowest = pos >= 4 ? pos - 4 : 0;
    for (std::size_t start = pos - 1;; --start) {
        if (!text::isUtf8Continuation(static_cast<unsigned char>(text[start]))) {
            std::size_t end = start;
            text::decodeUtf8(text, end);
            return end == pos ? start : pos - 1;
        }
        if (start == lowest)
            return pos - 1;
    }
}

enum class CharClass { Boundary, Lower, Upper, Other };

CharClass classOf(char32_t ch) {
    if (ch >= U'a' && ch <= U'z')
        return CharClass::Lower;
    if (ch >= U'A' && ch <= U'Z')
        return CharClass::Upper;
    if (text::isAsciiDigit(ch))
        return CharClass::Other;
    return ch < 0x80 ? CharClass::Boundary : CharClass::Other;
}

// A word starts after a blank or punctuation, at the start of the text, and
// where a lower-case letter is followed by an upper-case one.
bool startsWord(CharClass previous, CharClass current) {
    if (current == CharClass::Boundary)
        return false;
    return previous == CharClass::Boundary ||
           (previous == CharClass::Lower && current == CharClass::Upper);
}

// Scores are ints; sums of a text's characters saturate instead of wrapping.
int saturatedScore(std::int64_t score) {
    return static_cast<int>(std::clamp<std::int64_t>(score, INT_MIN, INT_MAX));
}

// A count no score sum can pass however it is multiplied here.
std::int64_t clampedCount(std::size_t count) {
    return static_cast<std::int64_t>(std::min<std::size_t>(count, INT_MAX));
}

} // namespace

FuzzyPattern::FuzzyPattern(std::string_view filter) {
    for (std::size_t pos = 0; pos < filter.size();) {
        const char32_t ch = nextFolded(filter, pos);
        folded_.push_back(ch);
        // Only "k" and "s" have folding partners outside ASCII (KELVIN SIGN, LONG S).
        const bool asciiOnly = ch < 0x80 && ch != U'k' && ch != U's';
        const auto byte = static_cast<unsigned char>(asciiOnly ? ch : 0);
        // Setting bit 0x20 turns "A"-"Z" into "a"-"z" and no other byte into a letter.
        const unsigned char caseBit = byte >= 'a' && byte <= 'z' ? 0x20 : 0;
        wanted_.push_back(Wanted{ch, byte, caseBit, asciiOnly});
    }
}

// Just past the earliest match of the last character; 0 when there is none.
// A character with no partner outside ASCII is looked for byte by byte: no
// byte of a longer UTF-8 sequence can be taken for it.
std::size_t FuzzyPattern::matchEnd(std::string_view text) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t end = 0;
    for (const Wanted& wanted : wanted_) {
        if (wanted.asciiOnly) {
            while (end < size && (bytes[end] | wanted.caseBit) != wanted.byte)
                ++end;
            if (end == size)
                return 0;
            ++end;
            continue;
        }
        for (;;) {
            if (end == size)
                return 0;
            if (nextFolded(text, end) == wanted.folded)
                break;
        }
    }
    return end;
}

// Walking back from `end`, the latest start of a match: the shortest window
// that ends there.
std::size_t FuzzyPattern::matchStart(std::string_view text, std::size_t end) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t start = end;
    for (auto wanted = wanted_.rbegin(); wanted != wanted_.rend() && start > 0; ++wanted) {
        if (wanted->asciiOnly) {
            do
                --start;
            while (start > 0 && (bytes[start] | wanted->caseBit) != wanted->byte);
            continue;
        }
        for (;;) {
            start = previousStart(text, start);
            std::size_t at = start;
            if (nextFolded(text, at) == wanted->folded || start == 0)
                break;
        }
    }
    return start;
}

bool FuzzyPattern::narrows(const FuzzyPattern& earlier) const {
    std::size_t at = 0;
    for (const char32_t ch : earlier.folded_) {
        while (at < folded_.size() && folded_[at] != ch)
            ++at;
        if (at == folded_.size())
            return false;
        ++at;
    }
    return true;
}

int FuzzyPattern::lowestScore() const {
    return lowestScoreFor(folded_.size());
}

int FuzzyPattern::highestScore(bool isName) const {
    return highestScoreFor(folded_.size(), isName);
}

int lowestScoreFor(std::size_t characters) {
    return saturatedScore(std::int64_t{matchScore} * clampedCount(characters) - maxGapPenalty);
}

int highestScoreFor(std::size_t characters, bool isName) {
    constexpr int perCharacter = matchScore + std::max(wordStartBonus, consecutiveBonus);
    return saturatedScore(std::int64_t{perCharacter} * clampedCount(characters) +
                          (isName ? nameStartBonus : 0));
}

// The shortest window that ends where a match ends first, scored by matching
// forward inside it.
std::optional<int> FuzzyPattern::score(std::string_view text, bool isName,
                                       std::vector<std::size_t>* positions) const {
    if (positions != nullptr)
        positions->clear();
    if (folded_.empty())
        return 0;
    const std::size_t end = matchEnd(text);
    if (end == 0)
        return std::nullopt;
    return scoreWindow(text, matchStart(text, end), end, isName, positions);
}

// Just past the filter's characters when they stand next to each other from `start`.
std::optional<std::size_t> FuzzyPattern::exactEnd(std::string_view text, std::size_t start) const {
    std::size_t pos = start;
    for (const char32_t wanted : folded_) {
        if (pos == text.size() || nextFolded(text, pos) != wanted)
            return std::nullopt;
    }
    return pos;
}

std::optional<int> FuzzyPattern::scoreExact(std::string_view text, bool isName, Anchor anchor,
                                            std::vector<std::size_t>* positions) const {
    if (positions != nullptr)
        positions->clear();
    if (folded_.empty())
        return 0;
    const bool atStart = anchor == Anchor::Start || anchor == Anchor::Whole;
    const bool atEnd = anchor == Anchor::End || anchor == Anchor::Whole;
    std::optional<int> best;
    std::size_t bestStart = 0, bestEnd = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::optional<std::size_t> end = exactEnd(text, start);
        if (end && (!atEnd || *end == text.size())) {
            const int score = scoreWindow(text, start, *end, isName, nullptr);
            if (!best || score > *best)
                best = score, bestStart = start, bestEnd = *end;
        }
        if (atStart)
            break;
        next(text, start);
    }
    if (best && positions != nullptr)
        scoreWindow(text, bestStart, bestEnd, isName, positions);
    return best;
}

// Matches the filter's characters forward inside [start, end), where they all are.
int FuzzyPattern::scoreWindow(std::string_view text, std::size_t start, std::size_t end,
                              bool isName, std::vector<std::size_t>* positions) const {
    CharClass previous = CharClass::Boundary;
    if (start > 0) {
        std::size_t at = previousStart(text, start);
        previous = classOf(next(text, at));
    }
    std::int64_t total = 0;
    int gap = 0;
    int runBonus = 0; // a run of consecutive matches keeps the bonus of its first character
    bool lastMatched = false;
    std::size_t wanted = 0;
    for (std::size_t pos = start; pos < end;) {
        const std::size_t at = pos;
        const char32_t ch = next(text, pos);
        const CharClass current = classOf(ch);
        if (wanted < folded_.size() && text::foldCase(ch) == folded_[wanted]) {
            int bonus = startsWord(previous, current) ? wordStartBonus : 0;
            if (lastMatched)
                bonus = std::max({bonus, runBonus, consecutiveBonus});
            else
                runBonus = bonus;
            total += matchScore + bonus;
            if (isName && at == 0)
                total += nameStartBonus;
            if (positions != nullptr)
                positions->push_back(at);
            lastMatched = true;
            ++wanted;
        } else {
            if (wanted > 0 && gap < maxGapPenalty)
                gap += lastMatched ? gapStartPenalty : 1;
            lastMatched = false;
        }
        previous = current;
    }
    // Text that is not valid UTF-8 may match fewer characters here than above.
    return saturatedScore(std::clamp<std::int64_t>(total - std::min(gap, maxGapPenalty),
                                                   lowestScore(), highestScore()));
}

} // namespace velto::tui
