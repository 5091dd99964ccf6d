/*
 * Checks which ways clipboardWays offers for a host system, a macOS flag and an environment,
 * without starting a tool. The environment comes in through a lookup function, so the tests answer
 * it from a map or a lambda and the variables of the machine they run on play no part. programsOf
 * reduces the ways to their argument lists, which the table compares in order.
 */
#include <gtest/gtest.h>

#include <map>

#include "menu/clipboard_ways.h"

namespace velto::menu {
namespace {

using Environment = std::map<std::string, std::string, std::less<>>;

std::vector<std::vector<std::string>> programsOf(os::HostSystem system, bool macOs,
                                                 const Environment& environment) {
    const auto lookup = [&environment](std::string_view name) -> std::optional<std::string> {
        // The transparent std::less<> of Environment lets find take the string_view as it is.
        const auto found = environment.find(name);
        if (found == environment.end())
            return std::nullopt;
        return found->second;
    };
    std::vector<std::vector<std::string>> programs;
    for (const ClipboardWay& way : clipboardWays(system, macOs, lookup)) {
        EXPECT_FALSE(way.name.empty());
        programs.push_back(way.program);
    }
    return programs;
}

TEST(ClipboardWays, TheToolThatFitsTheSessionThenNone) {
    using os::HostSystem;
    const std::vector<std::string> wlCopy{"wl-copy"};
    const std::vector<std::string> xclip{"xclip", "-selection", "clipboard"};
    const std::vector<std::string> xsel{"xsel", "--clipboard", "--input"};
    const std::vector<std::string> pbcopy{"pbcopy"};
    // One way with an empty program stands for the clipboard API; an expected {} in the table
    // means no way at all.
    const std::vector<std::string> clipboardApi{};
    // With both set, Wayland wins on POSIX and the X11 tools are not added as a fallback.
    const Environment both{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}};
    const struct {
        HostSystem system;
        bool macOs;
        Environment environment;
        std::vector<std::vector<std::string>> expected;
    } cases[] = {
        {HostSystem::Posix, false, both, {wlCopy}},
        {HostSystem::Posix, false, {{"WAYLAND_DISPLAY", "wayland-0"}}, {wlCopy}},
        {HostSystem::Posix, false, {{"DISPLAY", ":0"}}, {xclip, xsel}},
        // An empty value is no session.
        {HostSystem::Posix, false, {{"WAYLAND_DISPLAY", ""}, {"DISPLAY", ":0"}}, {xclip, xsel}},
        {HostSystem::Posix, false, {{"WAYLAND_DISPLAY", ""}, {"DISPLAY", ""}}, {}},
        // Over SSH without X forwarding: the terminal is the only way.
        {HostSystem::Posix, false, {{"SSH_TTY", "/dev/pts/1"}}, {}},
        {HostSystem::Posix, true, both, {pbcopy}},
        {HostSystem::Posix, true, {}, {pbcopy}},
        {HostSystem::Windows, false, both, {clipboardApi}},
        {HostSystem::Windows, false, {}, {clipboardApi}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(programsOf(c.system, c.macOs, c.environment), c.expected)
            << static_cast<int>(c.system) << " macOS " << c.macOs << " with "
            << c.environment.size() << " variables";
    }
}

TEST(ClipboardWays, ToolsAreNamedByTheirProgramAndGivenTime) {
    const auto displayOnly = [](std::string_view name) -> std::optional<std::string> {
        return name == "DISPLAY" ? std::optional<std::string>(":1") : std::nullopt;
    };
    for (const ClipboardWay& way : clipboardWays(os::HostSystem::Posix, false, displayOnly)) {
        // A failure is worded with the way's name, as in "xclip not found", so the name has to
        // match the program that was tried.
        EXPECT_EQ(way.name, way.program.front());
        EXPECT_GT(way.timeLimit.count(), 0);
    }
    // The API has no program to take a name from, so its name is a fixed text, whatever the
    // environment.
    const auto none = [](std::string_view) { return std::optional<std::string>(); };
    EXPECT_EQ(clipboardWays(os::HostSystem::Windows, false, none).front().name, "the clipboard");
}

} // namespace
} // namespace velto::menu
