#pragma once

// Runs the real program as a process of its own, away from any terminal, and keeps
// what it wrote.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_folder.h"

extern char** environ;

namespace velto::app::testing {

struct ProcessResult {
    int status = -1; // the exit status, or 128 + the signal
    std::string out;
    std::string err;
};

// Where the program's standard output goes.
enum class StandardOutput {
    Captured, // a file, read back into ProcessResult::out
    Full,     // /dev/full: every write fails with ENOSPC
    Closed,   // no descriptor 1 at all
};

// Starts velto with `arguments` in `folder`, which is also its HOME, in a session of its
// own (so it has no terminal), with standard input from /dev/null and `environment`
// laid over the test's own (a none value removes the variable).
inline ProcessResult
runVelto(const testing_support::TempFolder& folder, const std::vector<std::string>& arguments,
         const std::map<std::string, std::optional<std::string>>& environment = {},
         StandardOutput output = StandardOutput::Captured) {
    std::map<std::string, std::optional<std::string>> overrides = environment;
    overrides.emplace("HOME", folder.path().string());
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (!overrides.contains(text.substr(0, text.find('='))))
            entries.push_back(text);
    }
    for (const auto& [name, value] : overrides) {
        if (value)
            entries.push_back(name + "=" + *value);
    }
    std::vector<char*> envp;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    std::vector<std::string> argvTexts{VELTO_BINARY};
    argvTexts.insert(argvTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : argvTexts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    const std::string outFile = folder / ".captured-stdout";
    const std::string errFile = folder / ".captured-stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    switch (output) {
    case StandardOutput::Captured:
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        break;
    case StandardOutput::Full:
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
        break;
    case StandardOutput::Closed:
        posix_spawn_file_actions_addclose(&actions, 1);
        break;
    }
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    ProcessResult result;
    if (posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), envp.data()) == 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0) {
        }
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (output == StandardOutput::Captured)
        result.out = testing_support::readFile(outFile);
    result.err = testing_support::readFile(errFile);
    return result;
}

} // namespace velto::app::testing
