#pragma once

#include <set>
#include <string>
#include <string_view>

#include "store/command.h"

namespace velto::menu {

// The names deleted in this run. Every save writes the loaded records without
// them, so a later deletion or a Create never brings an earlier deletion back.
class DeletedNames {
  public:
    void add(std::string_view name) { names_.emplace(name); }
    bool contains(std::string_view name) const { return names_.contains(name); }
    CommandList filter(const CommandList& commands) const;

  private:
    std::set<std::string, std::less<>> names_;
};

} // namespace velto::menu
