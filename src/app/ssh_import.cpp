/*
 * Picks the aliases that need a new record and words the result for the user. Nothing is saved
 * here: the caller gets the list of additions and passes it on to the report.
 */
#include "app/ssh_import.h"

#include <unordered_set>

namespace velto::app {

store::CommandList sshRecordsToAdd(const store::CommandList& saved,
                                   const std::vector<std::string>& aliases) {
    // Holds views, not copies, so the names they point at must stay in place until the loop below
    // is done.
    std::unordered_set<std::string_view> names;
    for (const store::CommandView record : saved)
        names.insert(record.Name);
    store::CommandList added;
    for (const std::string& alias : aliases) {
        // The insertion tells whether the name was new, testing and recording it in one step: with
        // b saved, the aliases a, b, a add a single record for a.
        if (names.insert(alias).second)
            added.push_back({alias, "ssh " + alias, "SSH"}); // the list keeps a copy
    }
    return added;
}

std::string importReport(const store::CommandList& added, const std::string& configPath) {
    if (added.empty())
        return "nothing to add: no Host alias in " + configPath +
               " is missing from the command file\n";
    std::string report;
    for (const store::CommandView record : added)
        report += "added " + std::string(record.Name) + ": " + std::string(record.Command) + '\n';
    return report;
}

} // namespace velto::app
