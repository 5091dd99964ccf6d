// Two real processes saving the same command file at once: the lock and the merge lose
// no change of either.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "command_store_fixture.h"
#include "store/command_codec.h"
#include "store/command_store.h"
#include "support/temp_folder.h"

namespace velto::store {
namespace {

constexpr int savesPerProcess = 200;

std::string nameOf(char writer, int i) {
    return std::string(1, writer) + std::to_string(i);
}

// Each third save deletes the record the writer created just before; the others create
// one. The writer's list is what it last wrote or was handed back merged.
[[noreturn]] void saveManyTimes(const std::string& path, char writer) {
    CommandFileSession session;
    LoadedCommands loaded = session.load(path, MissingFile::Fails);
    if (loaded.error)
        std::_Exit(2);
    CommandList list = std::move(loaded.commands);
    for (int i = 0; i < savesPerProcess; ++i) {
        const CommandChange change =
            i % 3 == 2 ? CommandChange::deleteName(nameOf(writer, i - 1))
                       : CommandChange::create(Command{nameOf(writer, i), "echo", "Command"});
        const CommandList intended = applyChange(list, change);
        CommandFileSession::Saved saved = session.save(path, intended, change);
        if (saved.error)
            std::_Exit(3);
        list = saved.merged ? std::move(*saved.merged) : intended;
    }
    std::_Exit(0);
}

TEST(SharedSavePosix, TwoProcessesSavingAtOnceLoseNothing) {
    testing_support::TempFolder folder("velto-two-writers-");
    const std::string path = folder / ".commands.json";
    std::ofstream(path, std::ios::binary) << "[]";

    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0)
            saveManyTimes(path, w == 0 ? 'a' : 'b');
    }
    for (const pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
    }

    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    const DecodedCommands final = decodeCommands(FileText(content.str()));
    ASSERT_FALSE(final.error);
    std::multiset<std::string> names;
    for (const CommandView record : final.commands)
        names.emplace(record.Name);
    for (const char writer : {'a', 'b'}) {
        for (int i = 0; i < savesPerProcess; ++i) {
            const bool deleted = i % 3 == 1 && i + 1 < savesPerProcess;
            const bool created = i % 3 != 2;
            EXPECT_EQ(names.count(nameOf(writer, i)), created && !deleted ? 1u : 0u)
                << nameOf(writer, i);
        }
    }
}

// A lock left by a process that ended without letting it go blocks no later save.
TEST(SharedSavePosix, ALockOfAProcessThatDiedBlocksNothing) {
    testing_support::TempFolder folder("velto-dead-holder-");
    const std::string path = folder / ".commands.json";
    std::ofstream(path, std::ios::binary) << "[]";
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const int fd = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
        ::flock(fd, LOCK_EX);
        std::_Exit(0); // the lock is not let go
    }
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    CommandFileSession session;
    ASSERT_EQ(session.load(path, MissingFile::Fails).error, std::nullopt);
    const CommandList one = {{"a", "b", "c"}};
    const auto saved = session.save(path, one, CommandChange::create(one[0]));
    EXPECT_EQ(saved.error, std::nullopt);
}

// Where the folder cannot be opened to lock it, the save goes on as before.
TEST(SharedSavePosix, WithoutALockTheSaveGoesOn) {
    testing_support::TempFolder folder("velto-no-lock-");
    const std::string path = folder / ".commands.json";
    std::ofstream(path, std::ios::binary) << "[]";
    // Run as nobody where the test runs as root, whom permission bits do not bind.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    const fixtures::Unprivileged nobody;
    CommandFileSession session;
    ASSERT_EQ(session.load(path, MissingFile::Fails).error, std::nullopt);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0300), 0); // written and entered, not listed
    const CommandList one = {{"a", "b", "c"}};
    const auto saved = session.save(path, one, CommandChange::create(one[0]));
    ::chmod(folder.path().c_str(), 0700);
    EXPECT_EQ(saved.error, std::nullopt);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), R"([{"name":"a","command":"b","type":"c"}])");
}

} // namespace
} // namespace velto::store
