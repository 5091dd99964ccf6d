/*
 * Folds the ways a child can end into one number for the caller to exit with.
 */
#include "launch/exit_status.h"

namespace velto::launch {

int exitStatusOf(const ChildOutcome& outcome) {
    using Ending = ChildOutcome::Ending;
    switch (outcome.ending) {
    case Ending::Exited:
        return static_cast<int>(outcome.exitCode);
    case Ending::Signalled:
        // The code holds the signal's number here: signal 9 gives 137.
        return 128 + static_cast<int>(outcome.exitCode);
    case Ending::NotFound:
        return 127;
    case Ending::NotStarted:
        // Leaves the switch for the 126 below.
        break;
    }
    return 126;
}

} // namespace velto::launch
