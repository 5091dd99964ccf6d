#pragma once

#include <set>
#include <string>

#include "store/command.h"

namespace velto::menu {

// The names deleted in this run. Every save writes the loaded records without
// them, so a later deletion or a Create never brings an earlier deletion back.
class DeletedNames {
  public:
    void add(const std::string& name) { names_.insert(name); }
    bool contains(const std::string& name) const { return names_.contains(name); }
    CommandList filter(const CommandList& commands) const;

  private:
    std::set<std::string> names_;
};

} // namespace velto::menu
