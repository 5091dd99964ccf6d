#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/command.h"
#include "store/command_change.h"
#include "store/lifetime_bound.h"

namespace velto::menu {

// What this run has done to the loaded records: deletions, each of which can
// be taken back, edits and created records. Every save writes saved(), so no
// later save undoes an earlier change: the file holds the loaded records with
// every edit, minus every name deleted, plus every record created, in order.
// Each operation also returns itself as a change to the file, which the save
// makes to what the file holds when another program changed it meanwhile;
// from the list so merged (adopt) every later change goes on.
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

    // The slot of a record that only the merged list holds.
    static constexpr std::size_t noSlot = static_cast<std::size_t>(-1);

    // Leaves out every record named exactly `name` (byte for byte). A
    // deletion that leaves out nothing more is not remembered.
    store::CommandChange deleteName(std::string_view name);
    // Brings back the records of the latest deletion not yet taken back, at
    // their positions.
    struct Undone {
        std::string name;
        store::CommandChange change;
    };
    // None when there is nothing to take back.
    std::optional<Undone> undoDeletion();

    // Replaces the record `before` (a slot's record, or with noSlot one of the
    // merged list) by `after`, whose texts are copied; a deleted record comes
    // back with the edit.
    store::CommandChange edit(std::size_t slot, store::CommandView before,
                              store::CommandView after);
    store::CommandChange create(store::CommandView record);

    // The file held more than this run knew of: `merged` is what it holds now,
    // this run's changes made to it.
    void adopt(store::CommandList merged);

    // What the file is to hold now, and the slot of each of its records
    // (noSlot for each once a merged list was adopted).
    struct Saved {
        store::CommandList records;
        std::vector<std::size_t> slots;
    };
    Saved saved() const;

  private:
    struct Deletion {
        std::string name;
        std::vector<std::size_t> slots;
        // The records taken out of the file and the records before them there.
        std::vector<store::RestoredRecord> records;
    };

    // Makes `change` to the merged list, if there is one, and returns it.
    store::CommandChange merging(store::CommandChange change);

    const store::CommandList& loaded_;
    // Every edited and created record, in the order they were made. Records added at
    // the end leave those before where they are, and so the views of them valid.
    std::deque<store::Command> changed_;
    std::map<std::size_t, std::size_t> edited_; // slot -> record of changed_
    std::vector<std::size_t> created_;          // records of changed_
    std::vector<bool> deleted_;                 // by slot
    std::vector<Deletion> deletions_;           // not yet taken back, oldest first
    std::optional<store::CommandList> merged_;  // the file's list once it was merged
};

} // namespace velto::menu
