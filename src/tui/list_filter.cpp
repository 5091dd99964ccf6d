#include "tui/list_filter.h"

#include "os/parallel.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <numeric>
#include <thread>

namespace velto::tui {
namespace {

// Wide enough for any text; the list gives it the cells there are.
constexpr int unlimitedWidth = INT_MAX / 2;

// Long lists are searched in parts on several threads, each part big enough
// to be worth a thread's start. Every part only reads the filter's own views
// of the texts, never a source.
constexpr std::size_t entriesPerPart = 32768;
constexpr std::size_t mostParts = 8;

std::size_t partsFor(std::size_t candidates) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(candidates / entriesPerPart, 1, std::min(cores, mostParts));
}

// Runs `work(part, begin, end)` for `parts` parts of the range [0, count).
template <typename Work> void inParts(std::size_t count, std::size_t parts, const Work& work) {
    os::runInParts(parts, [&](std::size_t part) {
        work(part, count * part / parts, count * (part + 1) / parts);
    });
}

} // namespace

ListFilter::ListFilter() : field_("Filter", unlimitedWidth) {
    field_.limitCharacters(maxTextCharacters);
}

void ListFilter::readTexts(const std::vector<ListBlock>& blocks, std::size_t itemCount) {
    texts_.clear();
    texts_.reserve(itemCount);
    for (auto block = blocks.begin(); block != blocks.end(); ++block) {
        const auto next = std::next(block);
        const std::size_t end = next != blocks.end() ? next->first : itemCount;
        for (std::size_t position = block->first; position < end; ++position)
            texts_.push_back(block->source->texts(position - block->first));
    }
}

std::size_t ListFilter::Result::bytes() const {
    return text.size() + matched.size() * sizeof matched[0] + scores.size() * sizeof scores[0] +
           shown.size() * sizeof shown[0];
}

bool ListFilter::takeEarlierResult(const std::string& text) {
    while (!earlier_.empty() && !text.starts_with(earlier_.back().text))
        earlier_.pop_back();
    if (earlier_.empty() || earlier_.back().text != text)
        return false;
    current_ = std::move(earlier_.back());
    earlier_.pop_back();
    return true;
}

void ListFilter::forgetOldestResults(std::size_t itemCount) {
    // The first character's result often holds nearly every entry.
    const std::size_t mostBytes = 2 * itemCount * (2 * sizeof(std::uint32_t) + sizeof(int));
    std::size_t bytes = 0;
    for (const Result& result : earlier_)
        bytes += result.bytes();
    while (bytes > mostBytes) {
        bytes -= earlier_.front().bytes();
        earlier_.pop_front();
    }
}

void ListFilter::search(const std::vector<ListBlock>& blocks, std::size_t itemCount) {
    const std::string& text = field_.text();
    FilterPattern pattern(text);
    const bool entriesChanged = texts_.size() != itemCount;
    if (entriesChanged) {
        readTexts(blocks, itemCount);
        earlier_.clear();
    }
    const bool narrowing = !entriesChanged && !showsAll_ && pattern.narrows(pattern_);
    const bool grows =
        narrowing && text.size() > current_.text.size() && text.starts_with(current_.text);
    pattern_ = std::move(pattern);
    showsAll_ = pattern_.empty();
    if (showsAll_) {
        current_ = Result();
        earlier_.clear();
        return;
    }
    if (grows)
        earlier_.push_back(std::move(current_));
    else if (takeEarlierResult(text))
        return;
    // The candidates: the previous matches while the text grows, else every entry.
    const std::vector<std::uint32_t>* const previous = grows       ? &earlier_.back().matched
                                                       : narrowing ? &current_.matched
                                                                   : nullptr;
    const std::size_t candidates = previous ? previous->size() : itemCount;
    const auto positionOf = [&](std::size_t candidate) {
        return previous ? std::size_t{(*previous)[candidate]} : candidate;
    };
    const std::size_t parts = partsFor(candidates);
    std::vector<Matches> found(parts);
    inParts(candidates, parts, [&](std::size_t part, std::size_t begin, std::size_t end) {
        Matches& out = found[part];
        out.positions.reserve(end - begin);
        out.scores.reserve(end - begin);
        for (std::size_t candidate = begin; candidate < end; ++candidate) {
            const std::size_t position = positionOf(candidate);
            if (const std::optional<int> score = pattern_.score(texts_[position])) {
                out.positions.push_back(static_cast<std::uint32_t>(position));
                out.scores.push_back(*score);
            }
        }
    });

    Result next;
    next.text = text;
    for (const Matches& part : found) {
        next.matched.insert(next.matched.end(), part.positions.begin(), part.positions.end());
        next.scores.insert(next.scores.end(), part.scores.begin(), part.scores.end());
    }
    current_ = std::move(next);
    rankByScore();
    forgetOldestResults(itemCount);
}

// Highest score first; equal scores keep list order. A counting sort costs one pass
// over the matches and one over the range of scores, so it serves when the matches
// outnumber the scores; fewer matches are sorted as they are.
void ListFilter::rankByScore() {
    const auto range = static_cast<std::size_t>(std::int64_t{pattern_.highestScore()} -
                                                pattern_.lowestScore() + 1);
    const std::vector<std::uint32_t>& matched = current_.matched;
    const std::vector<int>& scores = current_.scores;
    std::vector<std::uint32_t>& shown = current_.shown;
    if (range > matched.size()) {
        std::vector<std::size_t> order(matched.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return scores[a] > scores[b]; });
        shown.resize(matched.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            shown[i] = matched[order[i]];
        return;
    }
    std::vector<std::size_t> startOf(range + 1, 0);
    for (const int score : scores)
        ++startOf[static_cast<std::size_t>(pattern_.highestScore() - score) + 1];
    for (std::size_t i = 1; i <= range; ++i)
        startOf[i] += startOf[i - 1];
    shown.resize(matched.size());
    for (std::size_t i = 0; i < matched.size(); ++i) {
        const auto bucket = static_cast<std::size_t>(pattern_.highestScore() - scores[i]);
        shown[startOf[bucket]++] = matched[i];
    }
}

std::vector<std::size_t> ListFilter::matchedCharacters(std::string_view mainText) const {
    if (showsAll_)
        return {};
    return pattern_.matchedCharacters(mainText);
}

} // namespace velto::tui
