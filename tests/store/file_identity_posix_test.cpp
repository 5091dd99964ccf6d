// What a command file is beyond its bytes: its kind, owner, group, access control list
// and extended attributes. A save keeps all of them; a file that is not a regular file
// is refused at once instead of blocking or exhausting memory.

#include "command_store_fixture.h"

#include <gmock/gmock.h>

#include "store/command_codec.h"

#include <csignal>
#include <sys/sysmacros.h>
#include <sys/xattr.h>

namespace velto::store {
namespace {

using namespace velto::store::fixtures;
namespace fs = std::filesystem;

// The output of a command run through the shell, or none when it failed.
std::optional<std::string> commandOutput(const std::string& command) {
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr)
        return std::nullopt;
    std::string out;
    char buffer[512];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, got);
    return ::pclose(pipe) == 0 ? std::optional(out) : std::nullopt;
}

std::string attribute(const std::string& path, const char* name) {
    char value[256];
    const ssize_t got = ::getxattr(path.c_str(), name, value, sizeof value);
    return got < 0 ? std::string("<none>") : std::string(value, static_cast<std::size_t>(got));
}

// A watchdog: a call that blocks ends the tests with SIGALRM instead of hanging them.
class Watchdog {
  public:
    explicit Watchdog(unsigned seconds) {
        std::signal(SIGALRM, SIG_DFL);
        ::alarm(seconds);
    }
    ~Watchdog() { ::alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

TEST_F(CommandStore, SpecialFilesAreRefusedAtOnce) {
    struct Case {
        const char* what;
        bool fifo; // else a link to a device that reads as endless zeros
        bool saving;
    };
    const Case cases[] = {
        {"FIFO at start", true, false},
        {"link to a zero device at start", false, false},
        {"FIFO swapped in before a save", true, true},
        {"link to a zero device swapped in before a save", false, true},
    };
    // The device is a node of its own in the test's folder, so that a save that went
    // wrong could only ever replace that one, never the system's /dev/zero.
    const fs::path zero = folder / "zero";
    const bool haveDevice = ::mknod(zero.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.fifo && !haveDevice) {
            std::printf("skipped \"%s\": no device node may be made here\n", c.what);
            continue;
        }
        fs::remove(path);
        if (c.fifo)
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        else
            fs::create_symlink(zero, path);
        {
            const Watchdog watchdog(10);
            const StoreError refused{"Error opening command file:",
                                     "open " + path + ": not a regular file"};
            EXPECT_EQ(c.saving ? saveAllCommands(twoRecords) : getAllCommands().error, refused);
        }
        EXPECT_EQ(fs::symlink_status(path).type(),
                  c.fifo ? fs::file_type::fifo : fs::file_type::symlink);
        EXPECT_TRUE(fs::is_character_file(zero) || !haveDevice);
        std::vector<std::string> expected{".commands.json"};
        if (haveDevice)
            expected.push_back("zero");
        EXPECT_EQ(entries(folder), expected);
    }
}

#if !defined(__SANITIZE_ADDRESS__)
// Sanitizers end a process on an allocation this large instead of failing it.
TEST_F(CommandStore, FileLargerThanMemoryIsAReadFailure) {
    writeFile(twoRecordsText);
    fs::resize_file(path, std::uintmax_t(1) << 43); // sparse: 8 TiB of zeros
    EXPECT_EQ(getAllCommands().error, (StoreError{"Error reading command file:",
                                                  "read " + path + ": Cannot allocate memory"}));
}
#endif

TEST_F(CommandStore, SaveKeepsAccessControlListAndExtendedAttributes) {
    writeFile(twoRecordsText, 0640);
    if (!commandOutput("setfacl -m u:nobody:rw- " + path) ||
        ::setxattr(path.c_str(), "user.origin", "dotfiles", 8, 0) != 0)
        GTEST_SKIP() << "this file system keeps no access control lists or user attributes";
    const std::optional<std::string> acl = commandOutput("getfacl -c " + path);
    ASSERT_TRUE(acl);
    ASSERT_THAT(*acl, testing::HasSubstr("user:nobody:rw-"));
    const auto mode = fs::status(path).permissions();

    EXPECT_EQ(saveAllCommands(twoRecords), std::nullopt);
    EXPECT_EQ(saveAllCommands({}), std::nullopt); // starts from what the first one left

    EXPECT_EQ(commandOutput("getfacl -c " + path), acl);
    EXPECT_EQ(attribute(path, "user.origin"), "dotfiles");
    EXPECT_EQ(fs::status(path).permissions(), mode);
    EXPECT_EQ(readFile(), encodeCommands({}).view());
    EXPECT_EQ(entries(folder), std::vector<std::string>{".commands.json"});
}

// A user who may write a file of another owner or group cannot give a new file that
// owner or group: the file is rewritten where it is, keeping who it belongs to.
TEST_F(CommandStore, SaveByAnotherUserKeepsOwnerGroupAndRights) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to set up files of other users";
    struct Case {
        const char* what;
        uid_t owner;
        gid_t group;
    };
    const Case cases[] = {
        {"another owner", 1, 1},
        {"the saver's own file, another group", 65534, 0},
    };
    fs::permissions(folder, fs::perms(0777)); // the saver may create files here
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(twoRecordsText, 0666);
        ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        {
            const Unprivileged nobody;
            EXPECT_EQ(saveAllCommands({}), std::nullopt);
        }
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, c.owner);
        EXPECT_EQ(after.st_gid, c.group);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(readFile(), encodeCommands({}).view());
        EXPECT_EQ(entries(folder), std::vector<std::string>{".commands.json"});
    }
}

} // namespace
} // namespace velto::store
