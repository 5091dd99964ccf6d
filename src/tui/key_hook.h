#pragma once

#include <functional>

#include "tui/flex.h"

namespace velto::tui {

// A layout holding one item whose keys pass a hook first: a key the hook
// takes (returns true for) goes no further. The menus add their own keys to a
// list this way.
class KeyHook : public Flex {
  public:
    KeyHook(Widget& item, std::function<bool(const Key&)> hook)
        : Flex(item), hook_(std::move(hook)) {}

    bool handleKey(const Key& key) override { return hook_(key) || Flex::handleKey(key); }

  private:
    std::function<bool(const Key&)> hook_;
};

} // namespace velto::tui
