#pragma once

#include <vector>

#include "launch/program_lookup.h"
#include "menu/clipboard.h"
#include "os/host.h"

namespace velto::menu {

// The ways to the clipboard that fit the session, in the order they are tried:
// Windows: the clipboard API. macOS: pbcopy. Elsewhere: wl-copy when WAYLAND_DISPLAY
// is set, else xclip, then xsel, when DISPLAY is set; none without either (the
// terminal is then the only way). A variable set to the empty text counts as unset.
std::vector<ClipboardWay> clipboardWays(os::HostSystem system, bool macOs,
                                        const launch::EnvironmentLookup& environment);

} // namespace velto::menu
