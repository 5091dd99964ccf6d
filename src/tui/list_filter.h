#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tui/filter_pattern.h"
#include "tui/input_field.h"
#include "tui/list_source.h"

namespace velto::tui {

// The filter of a list: the text typed so far and the entries it shows, best
// match first. The text is read as terms (FilterPattern): an entry is shown
// when every term matches its main or its secondary text; it ranks by the
// terms' scores together, and entries of equal score keep their list order.
// While the text grows, the search goes on from the previous result instead
// of the whole list, and the result of each shorter text on the way is kept,
// so that deleting characters again finds it instead of searching. The sources
// are read on the caller's thread only; a long list is then matched in parts
// on several threads, which see nothing but the filter's views of the texts.
class ListFilter {
  public:
    ListFilter();

    // The longest text: plenty for any search, and a huge paste costs no more than it.
    static constexpr std::size_t maxTextCharacters = 1024;

    // The line the text is edited in.
    InputField& field() { return field_; }
    const std::string& text() const { return field_.text(); }
    // Whether the last edit was cut to maxTextCharacters.
    bool textWasCut() const { return field_.editor().lastEditWasCut(); }

    // Reads the texts of every entry of `blocks` (in list order, `itemCount` in
    // all), once: finding a stored record's texts costs more than matching them.
    // The filter keeps views of them, not copies (see ListSource for how long
    // they must stay valid). A search after entries came or went reads them again.
    void readTexts(const std::vector<ListBlock>& blocks, std::size_t itemCount);

    // Searches the entries of `blocks` (in list order, `itemCount` in all)
    // for the current text. An empty text shows every entry in list order.
    void search(const std::vector<ListBlock>& blocks, std::size_t itemCount);

    std::size_t shownCount(std::size_t itemCount) const {
        return showsAll_ ? itemCount : current_.shown.size();
    }
    // The list position of the shown entry `rank` (0 is the best).
    std::size_t shownItem(std::size_t rank) const {
        return showsAll_ ? rank : current_.shown[rank];
    }

    // The byte offsets of the characters of `mainText` that the text matches.
    std::vector<std::size_t> matchedCharacters(std::string_view mainText) const;

  private:
    struct Matches {
        std::vector<std::uint32_t> positions;
        std::vector<int> scores;
    };

    // The result of one text: the entries it matches in list order, their
    // scores, and the same entries best first.
    struct Result {
        std::string text;
        std::vector<std::uint32_t> matched;
        std::vector<int> scores;
        std::vector<std::uint32_t> shown;

        std::size_t bytes() const;
    };

    void rankByScore();
    // Takes the kept result of `text` back, when there is one; forgets every kept
    // result that is not on the way to `text`.
    bool takeEarlierResult(const std::string& text);
    void forgetOldestResults(std::size_t itemCount);

    InputField field_;
    FilterPattern pattern_{""};
    bool showsAll_ = true;
    Result current_;
    // The results of shorter texts that the current one begins with, the shortest
    // first; together at most as many bytes as two results that hold every entry
    // (24 bytes per entry), the shortest texts' forgotten first.
    std::deque<Result> earlier_;
    std::vector<ListTexts> texts_; // views of every entry's texts, in list order
};

} // namespace velto::tui
