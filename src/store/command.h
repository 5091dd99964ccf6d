#pragma once

#include "store/file_text.h"
#include "store/lifetime_bound.h"
#include "store/record_frame.h"
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>

#include <string>
#include <string_view>
#include <vector>

namespace velto::store {

struct Command;

// One saved command as its list holds it: views of its three texts, which are UTF-8
// byte strings of any length. Like a std::string_view it is cheap to copy and valid only
// while what it views lives: the list it was taken from (or a copy of that list), or the
// Command it was made of. A record kept beyond that is a Command.
struct CommandView {
    std::string_view Name;
    std::string_view Command;
    std::string_view Type;

    bool operator==(const CommandView&) const = default;

    // A copy of the three texts, said as such: `Command(view)`.
    explicit operator struct Command() const;
};

// One saved command that owns its texts: a record kept beyond its list. Wherever a
// CommandView is asked for, it is seen as one of itself.
struct Command {
    std::string Name;
    std::string Command;
    std::string Type;

    bool operator==(const struct Command&) const = default;

    operator CommandView() const VELTO_LIFETIME_BOUND { return {Name, Command, Type}; }
};

inline CommandView::operator struct Command() const {
    return {std::string(Name), std::string(Command), std::string(Type)};
}

// The records of a command list, in file order, read by position.
//
// A list read from the command file keeps the file's text. A record that stands there as
// the writer puts it — the usual case — is only its position in that text, one word of
// memory, and its fields are found again each time it is read. A record of another layout
// or with escapes is packed in place of its own bytes: its decoded texts, which never take
// more room than their written form, each after its length. It too is one word of memory.
// The few records that do not fit in their own bytes, and new texts, are copied, once,
// into an arena that only grows, so the views of a record stay valid as long as the list
// or a copy of it lives. Copies share the text and the arena.
class CommandList {
  public:
    class Iterator {
      public:
        using iterator_concept = std::random_access_iterator_tag;
        using iterator_category = std::input_iterator_tag;
        using value_type = CommandView;
        using reference = CommandView;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const CommandList* list, std::size_t index) : list_(list), index_(index) {}

        CommandView operator*() const { return (*list_)[index_]; }
        CommandView operator[](difference_type n) const { return *(*this + n); }
        Iterator& operator++() { return *this += 1; }
        Iterator operator++(int) {
            Iterator was = *this;
            ++*this;
            return was;
        }
        Iterator& operator--() { return *this -= 1; }
        Iterator operator--(int) {
            Iterator was = *this;
            --*this;
            return was;
        }
        Iterator& operator+=(difference_type n) {
            index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
            return *this;
        }
        Iterator& operator-=(difference_type n) { return *this += -n; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) {
            return a.index_ == b.index_;
        }
        friend auto operator<=>(const Iterator& a, const Iterator& b) {
            return a.index_ <=> b.index_;
        }

      private:
        const CommandList* list_ = nullptr;
        std::size_t index_ = 0;
    };

    CommandList() = default;
    CommandList(std::initializer_list<CommandView> records);
    CommandList(std::size_t count, CommandView record);
    template <std::input_iterator It> CommandList(It first, It last) {
        for (; first != last; ++first)
            push_back(*first);
    }

    // An empty list whose records may be found in `fileText`; for the command file's reader.
    explicit CommandList(FileText fileText);
    // The read text: as read where records stand as the writer puts them, and where a
    // record was packed (pushPacked) only that record's bytes changed.
    std::string_view fileText() const VELTO_LIFETIME_BOUND;
    // Appends the record of the file's text that stands as the writer puts it (record_frame)
    // with plain strings, `length` bytes from `offset`.
    // `asWritten`: the writer would write those bytes unchanged (no text it escapes).
    void pushWritten(std::size_t offset, std::size_t length, bool asWritten) {
        const Entry storedLength = length < lengthLimit ? length : 0;
        entries_.push_back((Entry{offset} << offsetShift) | (storedLength << lengthShift) |
                           (asWritten ? asWrittenBit : 0));
        textBytes_ += length - record_frame::bytes;
    }
    // Appends `record`, read from the `length` bytes of the file's text from `offset` on,
    // which it replaces there with its packed form where that fits, else copies into the
    // arena. Texts of `record` may view those bytes.
    void pushPacked(std::size_t offset, std::size_t length, CommandView record);
    // The record's bytes in the read text when the writer would write them unchanged,
    // else an empty view.
    std::string_view writtenForm(std::size_t index) const VELTO_LIFETIME_BOUND;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // A record views the list's texts, so one is not taken from a list about to end: that
    // does not compile. Name the list, or copy the record with Command(…).
    CommandView operator[](std::size_t index) const& VELTO_LIFETIME_BOUND;
    CommandView front() const& VELTO_LIFETIME_BOUND { return (*this)[0]; }
    CommandView back() const& VELTO_LIFETIME_BOUND { return (*this)[size() - 1]; }
    CommandView operator[](std::size_t index) const&& = delete;
    CommandView front() const&& = delete;
    CommandView back() const&& = delete;
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

    void reserve(std::size_t count) { entries_.reserve(count); }
    // Appends a record with copies of its texts.
    void push_back(CommandView record);
    // Keeps the records for which `keep` is true, in order, without copying a text.
    template <class Predicate> void keepOnly(Predicate keep) {
        std::erase_if(entries_, [&](Entry entry) {
            const CommandView record = recordAt(entry);
            if (keep(record))
                return false;
            textBytes_ -= fieldBytes(record);
            return true;
        });
    }

    // The size of every record's fields together.
    std::size_t textBytes() const { return textBytes_; }

    bool operator==(const CommandList& other) const;

  private:
    class Texts;

    // An entry is the address of a record in the arena with the lowest bit set, or a
    // record in the file's text at the offset from bit 26 up: packed when bit 2 is set,
    // else as written, with its length in bits 3 to 25 (0 when it does not fit) and in
    // bit 1 whether it can be written as it stands.
    using Entry = std::uint64_t;
    static constexpr Entry arenaBit = 1;
    static constexpr Entry asWrittenBit = 2;
    static constexpr Entry packedBit = 4;
    static constexpr int lengthShift = 3;
    static constexpr int offsetShift = 26;
    static constexpr Entry lengthLimit = Entry{1} << (offsetShift - lengthShift);

    CommandView recordAt(Entry entry) const;

    static std::size_t fieldBytes(CommandView record) {
        return record.Name.size() + record.Command.size() + record.Type.size();
    }

    std::shared_ptr<Texts> texts_;
    std::vector<Entry> entries_;
    std::size_t textBytes_ = 0;
};

} // namespace velto::store
