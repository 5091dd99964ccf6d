#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/command.h"
#include "store/lifetime_bound.h"

namespace velto::menu {

// What this run has done to the loaded records: deletions, each of which can
// be taken back, edits and created records. Every save writes saved(), so no
// later save undoes an earlier change: the file holds the loaded records with
// every edit, minus every name deleted, plus every record created, in order.
//
// Records are counted in slots: the loaded ones by their position, then the
// created ones in the order they were made.
class CommandBook {
  public:
    // `loaded` must outlive the book and keep its records.
    explicit CommandBook(const store::CommandList& loaded);

    std::size_t slotCount() const { return deleted_.size(); }
    // The record of a slot, as last edited; its texts live as long as the book.
    store::CommandView record(std::size_t slot) const VELTO_LIFETIME_BOUND;

    // Leaves out every record named exactly `name` (byte for byte). A
    // deletion that leaves out nothing more is not remembered.
    void deleteName(std::string_view name);
    // Brings back the records of the latest deletion not yet taken back, at
    // their positions, and returns its name; none when there is none.
    std::optional<std::string> undoDeletion();

    // Replaces a slot's record, whose texts are copied; a deleted record comes
    // back with the edit.
    void edit(std::size_t slot, store::CommandView record);
    void create(store::CommandView record);

    // What the file is to hold now, and the slot of each of its records.
    struct Saved {
        store::CommandList records;
        std::vector<std::size_t> slots;
    };
    Saved saved() const;

  private:
    struct Deletion {
        std::string name;
        std::vector<std::size_t> slots;
    };

    const store::CommandList& loaded_;
    // Every edited and created record, in the order they were made. Records added at
    // the end leave those before where they are, and so the views of them valid.
    std::deque<store::Command> changed_;
    std::map<std::size_t, std::size_t> edited_; // slot -> record of changed_
    std::vector<std::size_t> created_;          // records of changed_
    std::vector<bool> deleted_;                 // by slot
    std::vector<Deletion> deletions_;           // not yet taken back, oldest first
};

} // namespace velto::menu
