/*
 * Picks the user's shell from the environment and builds the call that runs one line through it.
 * The line is handed over as a single text, leaving its splitting and quoting to the shell.
 */
#include "launch/shell.h"

namespace velto::launch {
namespace {

std::string posixShell(const EnvironmentLookup& environment, const FileProbe& files) {
    const std::optional<std::string> shell = environment("SHELL");
    // The kind is asked too because folders usually carry execute permission, which there means
    // search.
    if (shell && shell->starts_with('/') && files.kind(*shell) == FileKind::File &&
        files.mayExecute(*shell))
        return *shell;
    return "/bin/sh";
}

std::string windowsShell(const EnvironmentLookup& environment, const FileProbe& files) {
    const std::optional<std::string> comSpec = environment("ComSpec");
    if (comSpec && !comSpec->empty() && files.kind(*comSpec) == FileKind::File)
        return *comSpec;
    const std::string systemRoot = environment("SystemRoot").value_or("");
    if (systemRoot.empty())
        return "cmd.exe";
    // A root that already ends in a separator gets no second one: "C:\" gives
    // "C:\System32\cmd.exe".
    const bool separated = systemRoot.ends_with('\\') || systemRoot.ends_with('/');
    return systemRoot + (separated ? "" : "\\") + "System32\\cmd.exe";
}

} // namespace

std::string cmdCommandLine(std::string_view shell, std::string_view line) {
    // For the shell cmd.exe and the line "a b" c this gives "cmd.exe" /d /s /c ""a b" c".
    std::string commandLine = "\"";
    commandLine += shell;
    commandLine += "\" /d /s /c \"";
    commandLine += line;
    commandLine += '"';
    return commandLine;
}

ProgramCall shellCall(std::string_view line, os::HostSystem system,
                      const EnvironmentLookup& environment, const FileProbe& files) {
    if (system == os::HostSystem::Windows) {
        std::string shell = windowsShell(environment, files);
        // Must be built before shell is moved from below.
        std::string commandLine = cmdCommandLine(shell, line);
        // The line stays in the arguments as well, where run looks for NUL bytes.
        return {std::move(shell), {"/d", "/s", "/c", std::string(line)}, std::move(commandLine)};
    }
    return {posixShell(environment, files), {"-c", std::string(line)}, std::nullopt};
}

} // namespace velto::launch
