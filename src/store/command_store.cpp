#include "store/command_store.h"

#include "os/environment.h"
#include "os/host.h"
#include "store/command_codec.h"
#include "store/command_file_io.h"
#include "store/commands_path.h"
#include "store/fatal.h"

namespace velto::store {

namespace {

constexpr bool onWindows = os::hostSystem == os::HostSystem::Windows;

// The text is encoded before the path is worked out, as the save has always done.
void saveText(const std::string& path, const FileText& text) {
    if (const auto error = checkFileExists(path))
        fatal("Error opening command file:", error->text);
    if (const auto error = replaceFileContent(path, text.view()))
        fatal("Error writing to command file:", error->text);
}

} // namespace

std::string_view homeFolderVariable() {
    return onWindows ? "USERPROFILE" : "HOME";
}

std::string getCommandsPath() {
    const std::optional<std::string> folder = os::getEnvironmentVariable(homeFolderVariable());
    if (!folder || folder->empty()) {
        fatal("Failed to get user home directory. Err:",
              onWindows ? "%userprofile% is not defined" : "$HOME is not defined");
    }
    return onWindows ? windowsCommandsPath(*folder) : posixCommandsPath(*folder);
}

CommandList getAllCommands() {
    return getAllCommandsAt(getCommandsPath());
}

void saveAllCommands(const CommandList& newCommands) {
    const FileText text = encodeCommands(newCommands);
    saveText(getCommandsPath(), text);
}

CommandList getAllCommandsAt(const std::string& path) {
    FileText content;
    if (const auto error = readWholeFile(path, content)) {
        fatal(error->step == FileStep::Open ? "Error opening command file:"
                                            : "Error reading command file:",
              error->text);
    }
    DecodedCommands decoded = decodeCommands(std::move(content));
    if (decoded.error)
        fatal("Error decoding command file:", *decoded.error);
    return std::move(decoded.commands);
}

void saveAllCommandsAt(const std::string& path, const CommandList& newCommands) {
    saveText(path, encodeCommands(newCommands));
}

bool commandFileExists(const std::string& path) {
    return !fileIsMissing(path);
}

void saveOrCreateAllCommands(const std::string& path, const CommandList& newCommands) {
    const FileText text = encodeCommands(newCommands);
    if (!fileIsMissing(path)) {
        saveText(path, text);
        return;
    }
    if (const auto error = createFileWithContent(path, text.view()))
        fatal(error->step == FileStep::Open ? "Error opening command file:"
                                            : "Error writing to command file:",
              error->text);
}

} // namespace velto::store
