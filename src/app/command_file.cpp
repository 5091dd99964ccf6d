#include "app/command_file.h"

#include "app/exit_paths.h"

namespace velto::app {
namespace {

void endOn(const std::optional<store::StoreError>& error) {
    if (error)
        endWithFatalLine(error->message, error->errorText);
}

store::CommandList loadedOrEnd(store::LoadedCommands loaded) {
    endOn(loaded.error);
    return std::move(loaded.commands);
}

} // namespace

store::CommandList CommandFile::load() const {
    return loadedOrEnd(session_.load(path(), store::MissingFile::Fails));
}

std::optional<store::CommandList> CommandFile::save(const store::CommandList& intended,
                                                    const store::CommandChange& change) const {
    store::CommandFileSession::Saved saved = session_.save(path(), intended, change);
    endOn(saved.error);
    return std::move(saved.merged);
}

std::string CommandFile::path() const {
    if (path_)
        return *path_;
    store::CommandsPath home = store::getCommandsPath();
    endOn(home.error);
    return std::move(home.path);
}

void CommandFile::update(store::MissingFile missing, const store::CommandFileUpdate& update) const {
    endOn(store::updateCommandFileAt(path(), missing, update));
}

} // namespace velto::app
