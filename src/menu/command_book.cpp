/*
 * Keeps this run's changes as a layer over the loaded list, which itself is not modified. Edited
 * and created records go to changed_, edited_ and created_ hold positions in it, and deleted_
 * flags the slots left out. Operations update this layer and pass their change through merging, so
 * that an adopted list stays current too. saved builds its result from the adopted list if there
 * is one, else from the layer.
 */
#include "menu/command_book.h"

#include <algorithm>

namespace velto::menu {

CommandBook::CommandBook(const store::CommandList& loaded)
    : loaded_(loaded), deleted_(loaded.size(), false) {}

store::CommandView CommandBook::record(std::size_t slot) const {
    // With 3 loaded records, slot 4 is created_[1]. An edit of a created record repoints created_,
    // so edited_ holds loaded slots only.
    if (slot >= loaded_.size())
        return changed_[created_[slot - loaded_.size()]];
    const auto edited = edited_.find(slot);
    return edited != edited_.end() ? changed_[edited->second] : loaded_[slot];
}

// Must run once per operation: a change left out or made twice would put the adopted list out of
// step.
store::CommandChange CommandBook::merging(store::CommandChange change) {
    if (merged_)
        merged_ = store::applyChange(*merged_, change);
    return change;
}

store::CommandChange CommandBook::deleteName(std::string_view name) {
    // The records are collected before any slot is flagged, as saved() would no longer contain
    // them afterwards.
    Deletion deletion{std::string(name), {}, store::recordsNamed(saved().records, name)};
    for (std::size_t slot = 0; slot < slotCount(); ++slot) {
        // Compares the name as last edited. Slots already deleted are skipped, so a slot belongs
        // to one remembered deletion at most.
        if (!deleted_[slot] && record(slot).Name == name) {
            deleted_[slot] = true;
            deletion.slots.push_back(slot);
        }
    }
    if (!deletion.slots.empty())
        deletions_.push_back(std::move(deletion));
    return merging(store::CommandChange::deleteName(std::string(name)));
}

std::optional<CommandBook::Undone> CommandBook::undoDeletion() {
    if (deletions_.empty())
        return std::nullopt;
    Deletion last = std::move(deletions_.back());
    deletions_.pop_back();
    for (const std::size_t slot : last.slots)
        deleted_[slot] = false;
    return Undone{std::move(last.name),
                  merging(store::CommandChange::restore(std::move(last.records)))};
}

store::CommandChange CommandBook::edit(std::size_t slot, store::CommandView before,
                                       store::CommandView after) {
    // Comes before the noSlot return, because a record known only to the merged list has nothing
    // else to update.
    store::CommandChange change = merging(store::CommandChange::edit(before, after));
    if (slot == noSlot)
        return change;
    // An edit appends a new version and repoints the slot; the older version stays, so views of it
    // remain valid.
    changed_.push_back(store::Command(after));
    if (slot >= loaded_.size())
        created_[slot - loaded_.size()] = changed_.size() - 1;
    else
        edited_.insert_or_assign(slot, changed_.size() - 1);
    if (!deleted_[slot])
        return change;
    // The slot is back, so remembered deletions must forget it; otherwise a later undo would also
    // restore the record as it was before the edit.
    deleted_[slot] = false;
    for (Deletion& deletion : deletions_) {
        std::erase(deletion.slots, slot);
        std::erase_if(deletion.records, [&](const store::RestoredRecord& restored) {
            return store::CommandView(restored.record) == before;
        });
    }
    std::erase_if(deletions_, [](const Deletion& deletion) { return deletion.slots.empty(); });
    return change;
}

store::CommandChange CommandBook::create(store::CommandView record) {
    changed_.push_back(store::Command(record));
    created_.push_back(changed_.size() - 1);
    // Extends slotCount() by one, which makes the new record's slot the last.
    deleted_.push_back(false);
    return merging(store::CommandChange::create(record));
}

void CommandBook::adopt(store::CommandList merged) {
    merged_ = std::move(merged);
}

// Without edits the loaded records are kept as they are, their texts shared
// with the loaded list; only the created ones are copied in.
CommandBook::Saved CommandBook::saved() const {
    Saved saved;
    if (merged_) {
        saved.records = *merged_;
        saved.slots.assign(merged_->size(), noSlot);
        return saved;
    }
    // Slots are gathered in ascending order, the order in which both branches below add the
    // records.
    saved.slots.reserve(slotCount());
    for (std::size_t slot = 0; slot < slotCount(); ++slot) {
        if (!deleted_[slot])
            saved.slots.push_back(slot);
    }
    if (edited_.empty()) {
        saved.records = loaded_;
        std::size_t slot = 0; // the records are visited in order
        // The predicate counts its calls, so it relies on one call per record.
        saved.records.keepOnly([&](store::CommandView) { return !deleted_[slot++]; });
        for (std::size_t i = loaded_.size(); i < slotCount(); ++i) {
            if (!deleted_[i])
                saved.records.push_back(record(i));
        }
        return saved;
    }
    saved.records.reserve(saved.slots.size());
    for (const std::size_t slot : saved.slots)
        saved.records.push_back(record(slot));
    return saved;
}

} // namespace velto::menu
