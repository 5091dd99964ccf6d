#pragma once

#include <spawn.h>

namespace velto::os {

// Attributes under which posix_spawn starts a child with every signal at its default
// action and none blocked, whatever this program had set up for itself; `moreFlags`
// adds to them (POSIX_SPAWN_SETSID: a session of its own).
class DefaultSignalsAttributes {
  public:
    explicit DefaultSignalsAttributes(short moreFlags = 0);
    ~DefaultSignalsAttributes() { posix_spawnattr_destroy(&attributes_); }
    DefaultSignalsAttributes(const DefaultSignalsAttributes&) = delete;
    DefaultSignalsAttributes& operator=(const DefaultSignalsAttributes&) = delete;

    const posix_spawnattr_t* get() const { return &attributes_; }

  private:
    posix_spawnattr_t attributes_{};
};

} // namespace velto::os
