/*
 * Loads and saves whole command files, reporting failures as a message and an error text for the
 * caller to act on. Loading takes raw bytes through the decoder to a list; saving encodes a list
 * and replaces or creates the file. The session's save and updateCommandFileAt take the file's
 * lock first and keep it until they return, while the plain load and save functions take none. A
 * session also remembers the bytes it last read or wrote, and compares them with the file to
 * choose between writing the given list and reapplying the change.
 */
#include "store/command_store.h"

#include "os/environment.h"
#include "os/host.h"
#include "store/command_codec.h"
#include "store/command_file_io.h"
#include "store/command_file_lock.h"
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

LoadedCommands decode(FileText content) {
    DecodedCommands decoded = decodeCommands(std::move(content));
    if (decoded.error)
        return {{}, storeError(decodingFailed, std::move(*decoded.error))};
    return {std::move(decoded.commands), std::nullopt};
}

// Only a failure at the open step gets the opening message; a failure at any other step is worded
// as a read failure.
StoreError readError(FileError error) {
    return storeError(error.step == FileStep::Open ? openingFailed : readingFailed,
                      std::move(error.text));
}

LoadedCommands load(const std::string& path, MissingFile missing) {
    FileText content;
    if (auto error = readWholeFile(path, content)) {
        // All three conditions must hold before a failure counts as an empty list: a file that
        // exists but cannot be opened, or a broken link, stays an error, so a caller never
        // mistakes unreadable records for none.
        if (error->step == FileStep::Open && missing == MissingFile::IsEmpty && fileIsMissing(path))
            return {};
        return {{}, readError(std::move(*error))};
    }
    return decode(std::move(content));
}

std::optional<StoreError> writeText(const std::string& path, const FileText& text) {
    if (auto error = replaceFileContent(path, text.view()))
        return storeError(writingFailed, std::move(error->text));
    return std::nullopt;
}

std::optional<StoreError> saveText(const std::string& path, const FileText& text) {
    // Checking first makes a missing file an opening error; left to the replacement, it would be
    // reported as a writing error.
    if (auto error = checkFileExists(path))
        return storeError(openingFailed, std::move(error->text));
    return writeText(path, text);
}

std::optional<StoreError> createOrSaveText(const std::string& path, const FileText& text) {
    if (!fileIsMissing(path))
        return saveText(path, text);
    // Creation refuses a path where something has appeared since the check above, so that file is
    // not overwritten and the caller gets an opening error.
    if (auto error = createFileWithContent(path, text.view()))
        return storeError(error->step == FileStep::Open ? openingFailed : writingFailed,
                          std::move(error->text));
    return std::nullopt;
}

// A save that waited for another saver's lock as long as it may.
StoreError lockTimedOut(const std::string& path) {
    return storeError(
        writingFailed,
        fileError(FileStep::Write, path, "another program keeps the file locked").text);
}

// An empty list that only keeps the text `list` was read from, shared with it.
CommandList textOf(const CommandList& list) {
    CommandList text = list;
    // Dropping the records leaves the text in place, which is all that a later comparison needs.
    text.keepOnly([](CommandView) { return false; });
    return text;
}

} // namespace

std::string_view homeFolderVariable() {
    return onWindows ? "USERPROFILE" : "HOME";
}

CommandsPath getCommandsPath() {
    const std::optional<std::string> folder = os::getEnvironmentVariable(homeFolderVariable());
    // A variable that is set but empty counts as undefined; otherwise the path would be the bare
    // file name, relative to the current folder.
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

LoadedCommands getIncludedCommandsAt(const std::string& path) {
    LoadedCommands loaded = load(path, MissingFile::Fails);
    if (loaded.error) {
        // "Error opening command file:" becomes "Error opening included file <path>:".
        std::string& message = loaded.error->message;
        // In "Error opening command file:" the search finds position 14, so "Error opening " is
        // kept and the rest replaced. The opening, reading and decoding messages, the ones a load
        // can give, all contain the searched words, so rewording them must keep "command file:".
        message = message.substr(0, message.find("command file:")) + "included file " + path + ':';
    }
    return loaded;
}

LoadedCommands getAllCommandsIfPresentAt(const std::string& path) {
    return load(path, MissingFile::IsEmpty);
}

std::optional<StoreError> saveOrCreateAllCommands(const std::string& path,
                                                  const CommandList& newCommands) {
    return createOrSaveText(path, encodeCommands(newCommands));
}

LoadedCommands CommandFileSession::load(const std::string& path, MissingFile missing) {
    LoadedCommands loaded = store::load(path, missing);
    // A failed load leaves the remembered bytes as they were.
    if (!loaded.error)
        known_ = textOf(loaded.commands);
    return loaded;
}

CommandFileSession::Saved CommandFileSession::save(const std::string& path,
                                                   const CommandList& intended,
                                                   const CommandChange& change) {
    // Encoded before the lock is taken, so other savers do not wait for this work; the merge below
    // replaces it when the file has changed.
    FileText text = encodeCommands(intended);
    const HeldLock lock = waitForCommandFileLock(path);
    if (lock.timedOut)
        return {lockTimedOut(path), std::nullopt};
    // The file must already exist: this save never creates one, even if the session's load
    // accepted a missing file as empty.
    OpenedFile file = openForReading(path);
    if (file.error)
        return {readError(std::move(*file.error)), std::nullopt};
    // Bytes, not times: an edit of the same length within the same second counts.
    Comparison unchanged{false, std::nullopt};
    // Without remembered bytes the result stays "not the same", so the change is applied to what
    // the file holds now rather than `intended` being written over it.
    if (known_)
        unchanged = compareWhole(*file.reader, known_->fileText());
    if (unchanged.error)
        return {readError(std::move(*unchanged.error)), std::nullopt};
    Saved saved;
    if (!unchanged.same) {
        FileText current;
        // Reads through the reader already open, so the text decoded comes from the same file that
        // was compared.
        if (auto error = readAll(*file.reader, path, current))
            return {readError(std::move(*error)), std::nullopt};
        LoadedCommands now = decode(std::move(current));
        // Returning here keeps content that does not decode from being replaced.
        if (now.error)
            return {std::move(now.error), std::nullopt};
        CommandList merged = applyChange(now.commands, change);
        text = encodeCommands(merged);
        saved.merged = std::move(merged);
    }
    // Closed before the replacement, because Windows can refuse to rename over a file that is
    // still open.
    file.reader.reset();
    if (auto error = writeText(path, text))
        return {std::move(error), std::nullopt};
    // Remembered only once the write has succeeded; after a failure the old bytes remain, and the
    // next save compares the file with those again.
    known_ = CommandList(std::move(text));
    return saved;
}

std::optional<StoreError> updateCommandFileAt(const std::string& path, MissingFile missing,
                                              const CommandFileUpdate& update) {
    const HeldLock lock = waitForCommandFileLock(path);
    if (lock.timedOut)
        return lockTimedOut(path);
    LoadedCommands current = load(path, missing);
    if (current.error)
        return std::move(current.error);
    // Runs with the lock held, so a slow `update` keeps other savers waiting.
    const std::optional<CommandList> updated = update(current.commands);
    if (!updated)
        return std::nullopt;
    const FileText text = encodeCommands(*updated);
    // The file may be created only when its absence was accepted on reading; otherwise one that
    // has vanished since then is an opening error.
    return missing == MissingFile::IsEmpty ? createOrSaveText(path, text) : saveText(path, text);
}

std::optional<StoreError> applyToCommandFileAt(const std::string& path, MissingFile missing,
                                               const CommandChange& change) {
    return updateCommandFileAt(path, missing, [&](const CommandList& current) {
        // A list is returned in every case, so the file is written even when the change alters
        // nothing.
        return std::optional<CommandList>(applyChange(current, change));
    });
}

} // namespace velto::store
