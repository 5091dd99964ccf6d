/*
 * Prepares a full set of signals to reset and an empty mask, then sets the flags without which
 * posix_spawn ignores both.
 */
#include "os/posix/spawn_attributes.h"

#include <csignal>

namespace velto::os {

DefaultSignalsAttributes::DefaultSignalsAttributes(short moreFlags) {
    posix_spawnattr_init(&attributes_);
    sigset_t all;
    sigfillset(&all);
    // The action of SIGKILL and SIGSTOP cannot be changed, so they are left out of the set.
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setflags(&attributes_, static_cast<short>(POSIX_SPAWN_SETSIGDEF |
                                                              POSIX_SPAWN_SETSIGMASK | moreFlags));
}

} // namespace velto::os
