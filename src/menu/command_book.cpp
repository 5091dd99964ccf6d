#include "menu/command_book.h"

#include <algorithm>

namespace velto::menu {

CommandBook::CommandBook(const store::CommandList& loaded)
    : loaded_(loaded), deleted_(loaded.size(), false) {}

store::CommandView CommandBook::record(std::size_t slot) const {
    if (slot >= loaded_.size())
        return changed_[created_[slot - loaded_.size()]];
    const auto edited = edited_.find(slot);
    return edited != edited_.end() ? changed_[edited->second] : loaded_[slot];
}

void CommandBook::deleteName(std::string_view name) {
    Deletion deletion{std::string(name), {}};
    for (std::size_t slot = 0; slot < slotCount(); ++slot) {
        if (!deleted_[slot] && record(slot).Name == name) {
            deleted_[slot] = true;
            deletion.slots.push_back(slot);
        }
    }
    if (!deletion.slots.empty())
        deletions_.push_back(std::move(deletion));
}

std::optional<std::string> CommandBook::undoDeletion() {
    if (deletions_.empty())
        return std::nullopt;
    Deletion last = std::move(deletions_.back());
    deletions_.pop_back();
    for (const std::size_t slot : last.slots)
        deleted_[slot] = false;
    return std::move(last.name);
}

void CommandBook::edit(std::size_t slot, store::CommandView record) {
    changed_.push_back(store::Command(record));
    if (slot >= loaded_.size())
        created_[slot - loaded_.size()] = changed_.size() - 1;
    else
        edited_.insert_or_assign(slot, changed_.size() - 1);
    if (!deleted_[slot])
        return;
    deleted_[slot] = false;
    for (Deletion& deletion : deletions_)
        std::erase(deletion.slots, slot);
    std::erase_if(deletions_, [](const Deletion& deletion) { return deletion.slots.empty(); });
}

void CommandBook::create(store::CommandView record) {
    changed_.push_back(store::Command(record));
    created_.push_back(changed_.size() - 1);
    deleted_.push_back(false);
}

// Without edits the loaded records are kept as they are, their texts shared
// with the loaded list; only the created ones are copied in.
CommandBook::Saved CommandBook::saved() const {
    Saved saved;
    saved.slots.reserve(slotCount());
    for (std::size_t slot = 0; slot < slotCount(); ++slot) {
        if (!deleted_[slot])
            saved.slots.push_back(slot);
    }
    if (edited_.empty()) {
        saved.records = loaded_;
        std::size_t slot = 0; // the records are visited in order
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
