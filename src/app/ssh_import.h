#pragma once

#include <string>
#include <vector>

#include "store/command.h"

namespace velto::app {

// The records an import adds for `aliases`, in their order: {alias, "ssh alias", "SSH"}
// for each alias that no record of `saved` (nor an earlier alias) has as its name.
store::CommandList sshRecordsToAdd(const store::CommandList& saved,
                                   const std::vector<std::string>& aliases);

// What the import prints: one line "added NAME: ssh NAME" per record, or a line saying
// that `configPath` held no alias the command file lacks.
std::string importReport(const store::CommandList& added, const std::string& configPath);

} // namespace velto::app
