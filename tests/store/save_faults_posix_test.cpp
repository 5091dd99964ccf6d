// Saves that meet a hostile world: a full disk or a size limit half-way, a file that
// became a directory or a dangling link, and a process killed at any moment. Whatever
// happens, the command file holds the old list or the new one, never a mix.

#include "command_store_fixture.h"

#include "store/command_codec.h"

#include <chrono>
#include <cstring>
#include <random>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>

namespace velto::store {
namespace {

using namespace velto::store::fixtures;
namespace fs = std::filesystem;

// A small tmpfs mounted over a folder in a mount namespace of this test process alone, so
// it goes away with the process even if the test does not finish.
class SmallDisk {
  public:
    SmallDisk(const fs::path& folder, std::size_t bytes) : folder_(folder) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", "none", MS_REC | MS_PRIVATE, nullptr) != 0)
            return;
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }

  private:
    fs::path folder_;
    bool mounted_ = false;
};

// Far more than the limits below: about 350 KB.
const CommandList largeList(5000, Command{"a name", "a command line of some length", "Command"});

TEST_F(CommandStore, FailingWritePartWayLeavesTheOldContent) {
    struct Case {
        const char* what;
        bool diskFull; // else the file size limit
        bool folderTakesNoNewFile;
        std::string errorText;
    };
    const Case cases[] = {
        {"disk full", true, false, "write " + path + ": No space left on device"},
        {"disk full, rewritten in place", true, true,
         "write " + path + ": No space left on device"},
        {"size limit", false, false, "write " + path + ": File too large"},
        {"size limit, rewritten in place", false, true, "write " + path + ": File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<SmallDisk> disk;
        if (c.diskFull) {
            disk.emplace(folder, 64 * 1024);
            if (!disk->mounted()) {
                std::printf("skipped \"%s\": no tmpfs may be mounted here\n", c.what);
                continue;
            }
        }
        writeFile(twoRecordsText, 0666);
        if (c.folderTakesNoNewFile)
            fs::permissions(folder, fs::perms(0555));
        {
            std::optional<Unprivileged> nobody;
            if (c.folderTakesNoNewFile)
                nobody.emplace();
            std::optional<FileSizeLimit> limit;
            if (!c.diskFull)
                limit.emplace(4096);
            EXPECT_EQ(saveAllCommands(largeList),
                      (StoreError{"Error writing to command file:", c.errorText}));
        }
        fs::permissions(folder, fs::perms(0755));
        const std::string left = readFile();
        EXPECT_TRUE(left == twoRecordsText) << left.size() << " bytes: " << left.substr(0, 100);
        EXPECT_EQ(entries(folder), std::vector<std::string>{".commands.json"});
        // The same save succeeds once there is room.
        if (c.diskFull) {
            disk.reset();
            writeFile(twoRecordsText);
            EXPECT_EQ(saveAllCommands(largeList), std::nullopt);
            EXPECT_EQ(commandsOf(getAllCommands()), largeList);
        }
    }
}

TEST_F(CommandStore, FileReplacedByADirectoryFailsTheSaveAndStaysADirectory) {
    writeFile(twoRecordsText);
    fs::remove(path);
    fs::create_directory(path);
    EXPECT_EQ(saveAllCommands(twoRecords),
              (StoreError{"Error writing to command file:", "open " + path + ": Is a directory"}));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(fs::is_empty(path));
    EXPECT_EQ(entries(folder), std::vector<std::string>{".commands.json"});
}

TEST_F(CommandStore, LinkToAMissingFileFailsTheSaveAndCreatesNothing) {
    fs::create_symlink("gone.json", path);
    EXPECT_EQ(saveAllCommands(twoRecords),
              (StoreError{"Error opening command file:",
                          "open " + path + ": No such file or directory"}));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
    EXPECT_FALSE(fs::exists(folder / "gone.json"));
    EXPECT_EQ(entries(folder), std::vector<std::string>{".commands.json"});
}

// A child saves two lists by turns until a signal ends it; many times, at random moments.
// Whatever the moment, the file holds one of the lists, and a signal that can be caught
// leaves no temporary file behind. On Linux the temporary file has no name until it is
// complete, so even SIGKILL leaves one only when it strikes in the instant between naming
// it and renaming it.
TEST_F(CommandStore, ProcessEndedWhileSavingLeavesTheOldOrTheNewList) {
    const CommandList first(1500, Command{"first", "a command line of the first list", "Command"});
    const CommandList second(2500, Command{"second", "ssh second-box", "SSH"});
    // Kills fall within a few saves' time, however fast saves are here (a checker like
    // valgrind slows them down many times).
    writeFile(std::string(encodeCommands(first).view()));
    const auto timed = std::chrono::steady_clock::now();
    ASSERT_EQ(saveAllCommands(first), std::nullopt);
    const auto saveMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(
                                      std::chrono::steady_clock::now() - timed)
                                      .count();
    const unsigned window = static_cast<unsigned>(std::max<long long>(4 * saveMicroseconds, 2000));
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (const int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        int sawFirst = 0, sawSecond = 0;
        std::size_t leftovers = 0;
        for (int round = 0; round < 200; ++round) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                for (unsigned i = 0;; ++i) {
                    if (saveAllCommands(i % 2 == 0 ? second : first))
                        std::_Exit(1);
                }
            }
            ::usleep(static_cast<useconds_t>(random() % window));
            ASSERT_EQ(::kill(child, signal), 0);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status))
                << "the saving child ended by itself in round " << round;

            const DecodedCommands loaded = decodeCommands(FileText(readFile()));
            ASSERT_FALSE(loaded.error) << "round " << round << ": " << *loaded.error;
            ASSERT_TRUE(loaded.commands == first || loaded.commands == second)
                << "round " << round << ": a list of " << loaded.commands.size() << " records";
            (loaded.commands == first ? sawFirst : sawSecond) += 1;
            for (const std::string& name : entries(folder)) {
                if (name != ".commands.json") {
                    fs::remove(folder / name);
                    ++leftovers;
                }
            }
        }
        // Both lists were caught in the file, so the signals fell among the saves.
        EXPECT_GT(sawFirst, 0);
        EXPECT_GT(sawSecond, 0);
        if (signal == SIGTERM)
            EXPECT_EQ(leftovers, 0u);
#if defined(__linux__)
        else
            EXPECT_LE(leftovers, 10u);
#endif
        RecordProperty(std::string("leftover_temporary_files_") + sigabbrev_np(signal),
                       static_cast<int>(leftovers));
    }
}

} // namespace
} // namespace velto::store
