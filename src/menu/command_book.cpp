#include "menu/command_book.h"

#include <algorithm>

namespace velto::menu {

CommandBook::CommandBook(const store::CommandList& loaded)
    : loaded_(loaded), deleted_(loaded.size(), false) {}

const store::Command& CommandBook::record(std::size_t slot) const {
    if (slot >= loaded_.size())
        return created_[slot - loaded_.size()];
    const auto edited = edited_.find(slot);
    return edited != edited_.end() ? edited->second : loaded_[slot];
}

void CommandBook::deleteName(const std::string& name) {
    Deletion deletion{name, {}};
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

void CommandBook::edit(std::size_t slot, store::Command record) {
    if (slot >= loaded_.size())
        created_[slot - loaded_.size()] = std::move(record);
    else
        edited_.insert_or_assign(slot, std::move(record));
    if (!deleted_[slot])
        return;
    deleted_[slot] = false;
    for (Deletion& deletion : deletions_)
        std::erase(deletion.slots, slot);
    std::erase_if(deletions_, [](const Deletion& deletion) { return deletion.slots.empty(); });
}

void CommandBook::create(store::Command record) {
    created_.push_back(std::move(record));
    deleted_.push_back(false);
}

CommandBook::Saved CommandBook::saved() const {
    Saved saved;
    saved.records.reserve(slotCount());
    saved.slots.reserve(slotCount());
    for (std::size_t slot = 0; slot < slotCount(); ++slot) {
        if (!deleted_[slot]) {
            saved.records.push_back(record(slot));
            saved.slots.push_back(slot);
        }
    }
    return saved;
}

} // namespace velto::menu
