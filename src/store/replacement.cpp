/*
 * Picks the next step after each failed one: the replacement comes first, then the rename, and
 * when both fail, either an error or a rewrite in place.
 */
#include "store/replacement.h"

namespace velto::store {

bool refusesReplacement(unsigned long code) {
    using namespace replacement_codes;
    return code == accessDenied || code == sharingViolation || code == unableToRemoveReplaced;
}

std::optional<FileError> putReplacement(ReplacementSteps& steps) {
    using namespace replacement_codes;
    const std::optional<unsigned long> replaced = steps.replace();
    if (!replaced) {
        steps.restoreTraits();
        return std::nullopt;
    }
    const std::optional<unsigned long> moved = steps.moveOver();
    if (!moved) {
        steps.restoreTraits();
        return std::nullopt;
    }
    const bool oldMayBeGone =
        *replaced == unableToMoveReplacement || *replaced == unableToMoveReplacement2;
    // This returns before deleteNewFile and reports the replacement's code; past it the rename's
    // code alone chooses between rewriting and failing.
    if (oldMayBeGone && !steps.targetExists())
        return steps.failure(*replaced);
    steps.deleteNewFile();
    if (refusesReplacement(*moved))
        return steps.rewriteInPlace();
    return steps.failure(*moved);
}

} // namespace velto::store
