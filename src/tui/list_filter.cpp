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

void ListFilter::search(const std::vector<ListBlock>& blocks, std::size_t itemCount) {
    FilterPattern pattern(field_.text());
    const bool entriesChanged = texts_.size() != itemCount;
    if (entriesChanged)
        readTexts(blocks, itemCount);
    const bool narrowing = !entriesChanged && !showsAll_ && pattern.narrows(pattern_);
    pattern_ = std::move(pattern);
    showsAll_ = pattern_.empty();
    if (showsAll_) {
        matched_.clear();
        scores_.clear();
        shown_.clear();
        return;
    }
    // The candidates: the previous matches while the text grows, else every entry.
    const std::size_t candidates = narrowing ? matched_.size() : itemCount;
    const auto positionOf = [&](std::size_t candidate) {
        return narrowing ? std::size_t{matched_[candidate]} : candidate;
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

    matched_.clear();
    scores_.clear();
    for (const Matches& part : found) {
        matched_.insert(matched_.end(), part.positions.begin(), part.positions.end());
        scores_.insert(scores_.end(), part.scores.begin(), part.scores.end());
    }
    rankByScore();
}

// Highest score first; equal scores keep list order. A counting sort costs one pass
// over the matches and one over the range of scores, so it serves when the matches
// outnumber the scores; fewer matches are sorted as they are.
void ListFilter::rankByScore() {
    const auto range = static_cast<std::size_t>(std::int64_t{pattern_.highestScore()} -
                                                pattern_.lowestScore() + 1);
    if (range > matched_.size()) {
        std::vector<std::size_t> order(matched_.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return scores_[a] > scores_[b]; });
        shown_.resize(matched_.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            shown_[i] = matched_[order[i]];
        return;
    }
    std::vector<std::size_t> startOf(range + 1, 0);
    for (const int score : scores_)
        ++startOf[static_cast<std::size_t>(pattern_.highestScore() - score) + 1];
    for (std::size_t i = 1; i <= range; ++i)
        startOf[i] += startOf[i - 1];
    shown_.resize(matched_.size());
    for (std::size_t i = 0; i < matched_.size(); ++i) {
        const auto bucket = static_cast<std::size_t>(pattern_.highestScore() - scores_[i]);
        shown_[startOf[bucket]++] = matched_[i];
    }
}

std::vector<std::size_t> ListFilter::matchedCharacters(std::string_view mainText) const {
    if (showsAll_)
        return {};
    return pattern_.matchedCharacters(mainText);
}

} // namespace velto::tui
