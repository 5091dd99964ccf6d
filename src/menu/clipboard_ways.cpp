#include "menu/clipboard_ways.h"

namespace velto::menu {
namespace {

// The tools hand the text on to a process of their own and end: two seconds is long
// for them, yet short enough to wait for with the menu held.
constexpr std::chrono::milliseconds toolTimeLimit{2000};

ClipboardWay tool(std::vector<std::string> program) {
    std::string name = program.front();
    return ClipboardWay{std::move(name), std::move(program), toolTimeLimit};
}

bool isSet(const launch::EnvironmentLookup& environment, std::string_view name) {
    const std::optional<std::string> value = environment(name);
    return value && !value->empty();
}

} // namespace

std::vector<ClipboardWay> clipboardWays(os::HostSystem system, bool macOs,
                                        const launch::EnvironmentLookup& environment) {
    if (system == os::HostSystem::Windows)
        return {ClipboardWay{"the clipboard", {}, {}}};
    if (macOs)
        return {tool({"pbcopy"})};
    if (isSet(environment, "WAYLAND_DISPLAY"))
        return {tool({"wl-copy"})};
    if (isSet(environment, "DISPLAY"))
        return {tool({"xclip", "-selection", "clipboard"}),
                tool({"xsel", "--clipboard", "--input"})};
    return {};
}

} // namespace velto::menu
