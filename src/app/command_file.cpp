/*
 * Puts CommandFile's operations on top of the store and turns the store's errors into the
 * program's end. Each operation uses the named path if there is one, else the home folder's file,
 * and hands the store's error to `endOn` before any result goes back, so callers have no error to
 * check.
 */
#include "app/command_file.h"

#include "app/exit_paths.h"
#include "os/environment.h"
#include "store/command_store.h"

namespace velto::app {
namespace {

void endOn(const std::optional<store::StoreError>& error) {
    if (error)
        endWithFatalLine(error->message, error->errorText);
}

// The error is looked at first: `endOn` comes back only when there is none, so a list from a
// failed load never reaches the caller.
store::CommandList loadedOrEnd(store::LoadedCommands loaded) {
    endOn(loaded.error);
    return std::move(loaded.commands);
}

} // namespace

std::optional<std::string> namedCommandFile(std::optional<std::string> given) {
    if (given)
        return given;
    std::optional<std::string> variable = os::getEnvironmentVariable(commandFileVariable);
    // A variable set to nothing counts as not set; an empty `given`, in contrast, is passed on as
    // it is.
    if (variable && variable->empty())
        return std::nullopt;
    return variable;
}

store::CommandList CommandFile::load() const {
    return loadedOrEnd(path_ ? store::getAllCommandsAt(*path_) : store::getAllCommands());
}

void CommandFile::save(const store::CommandList& commands) const {
    endOn(path_ ? store::saveAllCommandsAt(*path_, commands) : store::saveAllCommands(commands));
}

std::string CommandFile::path() const {
    if (path_)
        return *path_;
    store::CommandsPath home = store::getCommandsPath();
    endOn(home.error);
    return std::move(home.path);
}

store::CommandList CommandFile::loadIfPresent() const {
    return loadedOrEnd(store::getAllCommandsIfPresentAt(path()));
}

void CommandFile::saveOrCreate(const store::CommandList& commands) const {
    endOn(store::saveOrCreateAllCommands(path(), commands));
}

} // namespace velto::app
