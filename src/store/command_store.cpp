#include "store/command_store.h"

#include "platform/command_file_io.h"
#include "platform/environment.h"
#include "store/command_codec.h"
#include "store/fatal.h"

namespace velto {

std::string getCommandsPath() {
    const platform::HomeFolderVariable home = platform::homeFolderVariable();
    const std::optional<std::string> folder = platform::getEnvironmentVariable(home.name);
    if (!folder || folder->empty())
        fatal("Failed to get user home directory. Err:", home.missingText);
    return platform::commandsPathIn(*folder);
}

CommandList getAllCommands() {
    const std::string path = getCommandsPath();
    FileText content;
    if (const auto error = platform::readWholeFile(path, content)) {
        fatal(error->step == platform::FileStep::Open ? "Error opening command file:"
                                                      : "Error reading command file:",
              error->text);
    }
    DecodedCommands decoded = decodeCommands(std::move(content));
    if (decoded.error)
        fatal("Error decoding command file:", *decoded.error);
    return std::move(decoded.commands);
}

void saveAllCommands(const CommandList& newCommands) {
    const FileText text = encodeCommands(newCommands);
    const std::string path = getCommandsPath();
    if (const auto error = platform::checkFileExists(path))
        fatal("Error opening command file:", error->text);
    if (const auto error = platform::replaceFileContent(path, text.view()))
        fatal("Error writing to command file:", error->text);
}

} // namespace velto
