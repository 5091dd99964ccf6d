#include "store/command_store.h"

#include "os/environment.h"
#include "os/host.h"
#include "store/command_codec.h"
#include "store/command_file_io.h"
#include "store/commands_path.h"
#include "store/whole_file.h"

namespace velto::store {

namespace {

constexpr bool onWindows = os::hostSystem == os::HostSystem::Windows;

constexpr std::string_view openingFailed = "Error opening command file:";
constexpr std::string_view readingFailed = "Error reading command file:";
constexpr std::string_view decodingFailed = "Error decoding command file:";
constexpr std::string_view writingFailed = "Error writing to command file:";

StoreError storeError(std::string_view message, std::string errorText) {
    return {std::string(message), std::move(errorText)};
}

// Nothing at the path may count as the empty list; any other failure is the load's.
enum class MissingFile { Fails, IsEmpty };

LoadedCommands load(const std::string& path, MissingFile missing) {
    FileText content;
    if (auto error = readWholeFile(path, content)) {
        if (error->step == FileStep::Open && missing == MissingFile::IsEmpty && fileIsMissing(path))
            return {};
        return {{},
                storeError(error->step == FileStep::Open ? openingFailed : readingFailed,
                           std::move(error->text))};
    }
    DecodedCommands decoded = decodeCommands(std::move(content));
    if (decoded.error)
        return {{}, storeError(decodingFailed, std::move(*decoded.error))};
    return {std::move(decoded.commands), std::nullopt};
}

std::optional<StoreError> saveText(const std::string& path, const FileText& text) {
    if (auto error = checkFileExists(path))
        return storeError(openingFailed, std::move(error->text));
    if (auto error = replaceFileContent(path, text.view()))
        return storeError(writingFailed, std::move(error->text));
    return std::nullopt;
}

} // namespace

std::string_view homeFolderVariable() {
    return onWindows ? "USERPROFILE" : "HOME";
}

CommandsPath getCommandsPath() {
    const std::optional<std::string> folder = os::getEnvironmentVariable(homeFolderVariable());
    if (!folder || folder->empty()) {
        return {{},
                storeError("Failed to get user home directory. Err:",
                           onWindows ? "%userprofile% is not defined" : "$HOME is not defined")};
    }
    return {onWindows ? windowsCommandsPath(*folder) : posixCommandsPath(*folder), std::nullopt};
}

LoadedCommands getAllCommands() {
    CommandsPath path = getCommandsPath();
    if (path.error)
        return {{}, std::move(path.error)};
    return getAllCommandsAt(path.path);
}

std::optional<StoreError> saveAllCommands(const CommandList& newCommands) {
    // The text is encoded before the path is worked out, as the save has always done.
    const FileText text = encodeCommands(newCommands);
    CommandsPath path = getCommandsPath();
    if (path.error)
        return std::move(path.error);
    return saveText(path.path, text);
}

LoadedCommands getAllCommandsAt(const std::string& path) {
    return load(path, MissingFile::Fails);
}

std::optional<StoreError> saveAllCommandsAt(const std::string& path,
                                            const CommandList& newCommands) {
    return saveText(path, encodeCommands(newCommands));
}

LoadedCommands getAllCommandsIfPresentAt(const std::string& path) {
    return load(path, MissingFile::IsEmpty);
}

std::optional<StoreError> saveOrCreateAllCommands(const std::string& path,
                                                  const CommandList& newCommands) {
    const FileText text = encodeCommands(newCommands);
    if (!fileIsMissing(path))
        return saveText(path, text);
    if (auto error = createFileWithContent(path, text.view()))
        return storeError(error->step == FileStep::Open ? openingFailed : writingFailed,
                          std::move(error->text));
    return std::nullopt;
}

} // namespace velto::store
