#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/command.h"

namespace velto::store {

// A record that an undo brings back, and the record it followed when it was taken out:
// none when it stood first.
struct RestoredRecord {
    Command record;
    std::optional<Command> after;

    bool operator==(const RestoredRecord&) const = default;
};

// One change a run makes to the command file, told by the records it touches rather
// than by their positions, so that it can be made again to a file someone else changed
// meanwhile.
struct CommandChange {
    enum class Kind { Create, DeleteName, Edit, Restore };

    Kind kind = Kind::Create;
    Command record;                       // Create: the new record; Edit: the one edited
    Command edited;                       // Edit: what replaces it
    std::string name;                     // DeleteName
    std::vector<RestoredRecord> restored; // Restore, in list order

    static CommandChange create(CommandView record);
    static CommandChange deleteName(std::string name);
    static CommandChange edit(CommandView before, CommandView after);
    static CommandChange restore(std::vector<RestoredRecord> restored);
};

// `current` with `change` made to it. Create appends the record; a deletion leaves out
// every record named exactly so; an edit replaces the first record equal in all three
// fields to the one edited, and appends the edited record when there is none; a restore
// puts each record back after the record it followed (first found), at the front when
// it stood first, and at the end when that record is gone.
CommandList applyChange(const CommandList& current, const CommandChange& change);

// The records named exactly `name` in `list`, each with the record before it there:
// what a deletion of that name takes out and what an undo of it puts back.
std::vector<RestoredRecord> recordsNamed(const CommandList& list, std::string_view name);

} // namespace velto::store
