/*
 * Describes a change to a command list as a value and applies it to produce a new list, leaving
 * the current one untouched. The CommandChange factories fill in the fields their kind uses, and
 * applyChange picks the operation by that kind. Creating and deleting work on a cheap copy of the
 * list, while editing and restoring go through a vector of owned records. recordsNamed captures
 * records with their predecessors, the form that restoring takes.
 */
#include "store/command_change.h"

#include <algorithm>
#include <iterator>

namespace velto::store {
namespace {

// The position of the first record equal in all three fields to `record`.
std::optional<std::size_t> findRecord(const std::vector<Command>& list, CommandView record) {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const Command& r) { return CommandView(r) == record; });
    if (found == list.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - list.begin());
}

// CommandList can only append and filter; a vector also allows replacing and inserting in the
// middle.
std::vector<Command> owned(const CommandList& list) {
    std::vector<Command> records;
    records.reserve(list.size());
    for (const CommandView record : list)
        records.emplace_back(record);
    return records;
}

// The new list has no file text, so every record is copied into a fresh arena and its writtenForm
// is empty.
CommandList listOf(const std::vector<Command>& records) {
    CommandList list;
    list.reserve(records.size());
    for (const Command& record : records)
        list.push_back(record);
    return list;
}

// Records go back one at a time, so a later one can follow an earlier one. With A, C left of A,
// X1, X2, C, X1 goes in after A at 1, then X2 finds X1 and goes in at 2.
CommandList restore(const CommandList& current, const std::vector<RestoredRecord>& restored) {
    std::vector<Command> records = owned(current);
    for (const RestoredRecord& back : restored) {
        // The end is the place for a record whose predecessor is no longer in the list; one that
        // had no predecessor goes to the front.
        std::size_t at = records.size();
        if (!back.after)
            at = 0;
        else if (const auto before = findRecord(records, *back.after))
            at = *before + 1;
        records.insert(records.begin() + static_cast<std::ptrdiff_t>(at), back.record);
    }
    return listOf(records);
}

// Of several equal records only the first is replaced. If `before` is no longer there, the edited
// record is appended, so the edit is not lost.
CommandList edit(const CommandList& current, CommandView before, CommandView after) {
    std::vector<Command> records = owned(current);
    if (const auto found = findRecord(records, before))
        records[*found] = Command(after);
    else
        records.emplace_back(after);
    return listOf(records);
}

} // namespace

CommandChange CommandChange::create(CommandView record) {
    CommandChange change;
    change.kind = Kind::Create;
    change.record = Command(record);
    return change;
}

CommandChange CommandChange::deleteName(std::string name) {
    CommandChange change;
    change.kind = Kind::DeleteName;
    change.name = std::move(name);
    return change;
}

CommandChange CommandChange::edit(CommandView before, CommandView after) {
    CommandChange change;
    change.kind = Kind::Edit;
    change.record = Command(before);
    change.edited = Command(after);
    return change;
}

CommandChange CommandChange::restore(std::vector<RestoredRecord> restored) {
    CommandChange change;
    change.kind = Kind::Restore;
    change.restored = std::move(restored);
    return change;
}

CommandList applyChange(const CommandList& current, const CommandChange& change) {
    switch (change.kind) {
    case CommandChange::Kind::Create: {
        // The copy shares texts and arena and duplicates only the entries, so `current` does not
        // gain the new record.
        CommandList list = current;
        list.push_back(change.record);
        return list;
    }
    case CommandChange::Kind::DeleteName: {
        CommandList list = current;
        // Removes every record with this exact name, not just the first.
        list.keepOnly([&](CommandView record) { return record.Name != change.name; });
        return list;
    }
    case CommandChange::Kind::Edit:
        return edit(current, change.record, change.edited);
    case CommandChange::Kind::Restore:
        return restore(current, change.restored);
    }
    return current;
}

// Call this before deleting the name: each predecessor is taken from the list as given. A
// predecessor may bear the same name, which restore handles as long as the order is kept.
std::vector<RestoredRecord> recordsNamed(const CommandList& list, std::string_view name) {
    std::vector<RestoredRecord> named;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].Name != name)
            continue;
        RestoredRecord record{Command(list[i]), std::nullopt};
        if (i > 0)
            record.after = Command(list[i - 1]);
        named.push_back(std::move(record));
    }
    return named;
}

} // namespace velto::store
