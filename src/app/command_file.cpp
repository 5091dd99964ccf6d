#include "app/command_file.h"

#include "app/exit_paths.h"

#include <filesystem>

#include "os/environment.h"
#include "os/host.h"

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

// The name of the file at `path`, as an included record shows where it comes from.
std::string fileName(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    return name.empty() ? path : name;
}

} // namespace

std::optional<std::string> namedCommandFile(std::optional<std::string> given) {
    if (given)
        return given;
    std::optional<std::string> variable = os::getEnvironmentVariable(commandFileVariable);
    if (variable && variable->empty())
        return std::nullopt;
    return variable;
}

char pathListSeparator() {
    return os::hostSystem == os::HostSystem::Windows ? ';' : ':';
}

std::vector<std::string> splitPathList(std::string_view list, char separator) {
    std::vector<std::string> paths;
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(separator), list.size());
        if (end > 0)
            paths.emplace_back(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return paths;
}

std::vector<std::string> includedFilePaths(const std::vector<std::string>& fromOptions) {
    if (!fromOptions.empty())
        return fromOptions;
    const std::optional<std::string> list = os::getEnvironmentVariable("VELTO_INCLUDE");
    return list ? splitPathList(*list, pathListSeparator()) : std::vector<std::string>{};
}

std::vector<menu::IncludedCommands> CommandFile::loadIncluded() const {
    std::vector<menu::IncludedCommands> included;
    for (const std::string& path : includedPaths_)
        included.push_back({fileName(path), loadedOrEnd(store::getIncludedCommandsAt(path))});
    return included;
}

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
