/*
 * Runs load and save against a real command file in the temporary home folder that the fixture
 * makes and HOME points to. Tests set up the file, its mode or its folder, call the store, and
 * check both the returned StoreError and what is on disk. Listing the folder after a save shows
 * that no helper file stays behind. Where permission bits matter, the store is called inside an
 * Unprivileged block, since root would pass them by.
 */
#include "command_store_fixture.h"

namespace velto::store {
namespace {

using namespace velto::store::fixtures;
namespace fs = std::filesystem;

TEST_F(CommandStore, PathIsInTheHomeFolder) {
    ::setenv("HOME", (folder.string() + "//./").c_str(), 1);
    EXPECT_EQ(getCommandsPath().path, path);
    EXPECT_EQ(getCommandsPath().error, std::nullopt);
}

TEST_F(CommandStore, LoadsTheListInFileOrder) {
    // Keys match in any case, the unknown key x is skipped, and white space around the list is
    // allowed.
    writeFile("\n[ {\"name\": \"Build\", \"command\": \"make all\", \"type\": \"Command\"},\n"
              "  {\"NAME\": \"Backups\", \"command\": \"ssh backup-box\", \"type\": \"SSH\", "
              "\"x\": 1} ]\n");
    EXPECT_EQ(commandsOf(getAllCommands()), twoRecords);
}

TEST_F(CommandStore, LoadFailuresAreReturnedAndLeaveTheFile) {
    struct Case {
        const char* what;
        std::optional<std::string> content; // none: the file is missing
        std::string message;
        std::string errorText;
    };
    // The byte-order mark starts with 0xEF, which the message shows as the single character
    // U+00EF. In the last row the first list is complete, yet no commands are returned.
    const Case cases[] = {
        {"missing file", std::nullopt,
         "Error opening command file:", "open " + path + ": No such file or directory"},
        {"empty file", "", "Error decoding command file:", "unexpected end of JSON input"},
        {"byte-order mark", "\xEF\xBB\xBF[]",
         "Error decoding command file:", "invalid character 'ï' looking for beginning of value"},
        {"number as name", R"([{"name":1}])", "Error decoding command file:",
         "json: cannot unmarshal number into field \"name\" of record 1, which must be a string "
         "or null"},
        {"second list", "[][]",
         "Error decoding command file:", "invalid character '[' after top-level value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous row's file; removing a missing file is no error.
        fs::remove(path);
        if (c.content)
            writeFile(*c.content);
        const LoadedCommands loaded = getAllCommands();
        EXPECT_EQ(loaded.error, (StoreError{c.message, c.errorText}));
        EXPECT_TRUE(loaded.commands.empty());
        EXPECT_EQ(fs::exists(path), c.content.has_value());
        if (c.content) {
            EXPECT_EQ(readFile(), *c.content);
        }
    }
}

TEST_F(CommandStore, ReadFailureIsReturned) {
    // A folder can be opened for reading, but reading it fails, which leads to the read error
    // instead of the open one.
    fs::create_directory(path);
    EXPECT_EQ(getAllCommands().error,
              (StoreError{"Error reading command file:", "read " + path + ": Is a directory"}));
}

TEST_F(CommandStore, MissingOrEmptyHomeFailsEveryOperation) {
    writeFile(twoRecordsText);
    const StoreError noHome{"Failed to get user home directory. Err:", "$HOME is not defined"};
    for (const bool unset : {true, false}) {
        SCOPED_TRACE(unset ? "unset" : "empty");
        if (unset)
            ::unsetenv("HOME");
        else
            ::setenv("HOME", "", 1);
        EXPECT_EQ(getCommandsPath().error, noHome);
        EXPECT_EQ(getAllCommands().error, noHome);
        // An empty list is written as null, so a save that went through would show in the file
        // below.
        EXPECT_EQ(saveAllCommands({}), noHome);
    }
    EXPECT_EQ(readFile(), twoRecordsText);
}

TEST_F(CommandStore, SaveWritesTheExactTextAndKeepsThePermissions) {
    // 0640 differs from the 0644 that writeFile gives by default, so a new file with common
    // permissions would be noticed.
    writeFile("[]", 0640);
    EXPECT_EQ(saveAllCommands(twoRecords), std::nullopt);
    EXPECT_EQ(readFile(), twoRecordsText);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
    EXPECT_EQ(entries(folder), std::vector<std::string>{".commands.json"});

    EXPECT_EQ(saveAllCommands({}), std::nullopt);
    EXPECT_EQ(readFile(), "null");
    EXPECT_EQ(commandsOf(getAllCommands()), CommandList{});
}

TEST_F(CommandStore, SaveNeverCreatesARemovedFile) {
    writeFile(twoRecordsText);
    fs::remove(path);
    EXPECT_EQ(saveAllCommands(twoRecords),
              (StoreError{"Error opening command file:",
                          "open " + path + ": No such file or directory"}));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(entries(folder).empty());
}

TEST_F(CommandStore, ReadOnlyFileLoadsButFailsToSaveAndKeepsItsContent) {
    writeFile(twoRecordsText, 0444);
    {
        const Unprivileged nobody;
        EXPECT_EQ(commandsOf(getAllCommands()), twoRecords);
        // An ordinary user running this test owns the folder and could put a new file in the old
        // one's place. The file's own read-only mode must still stop the save.
        EXPECT_EQ(
            saveAllCommands({{"new", "x", "Command"}}),
            (StoreError{"Error writing to command file:", "open " + path + ": Permission denied"}));
    }
    EXPECT_EQ(readFile(), twoRecordsText);
    EXPECT_EQ(entries(folder), std::vector<std::string>{".commands.json"});
}

TEST_F(CommandStore, WriteFailingPartWayLeavesTheOldContent) {
    writeFile(twoRecordsText);
    // One record takes 76 bytes, so 5000 of them with commas and brackets make 385001, far over
    // the 4096 allowed below.
    const CommandList large(5000, Command{"a name", "a command line of some length", "Command"});
    {
        const FileSizeLimit limit(4096);
        EXPECT_EQ(saveAllCommands(large), (StoreError{"Error writing to command file:",
                                                      "write " + path + ": File too large"}));
    }
    EXPECT_EQ(readFile(), twoRecordsText);
    EXPECT_EQ(entries(folder), std::vector<std::string>{".commands.json"});
}

TEST_F(CommandStore, SymlinkedFileStaysALinkAndItsTargetIsReplaced) {
    fs::create_directory(folder / "real");
    const fs::path target = folder / "real" / "commands.json";
    std::ofstream(target, std::ios::binary) << "[]";
    // The link's target is relative, so it has to be resolved from the link's folder and not from
    // the working directory.
    fs::create_symlink(fs::path("real") / "commands.json", path);

    EXPECT_EQ(saveAllCommands(twoRecords), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
    EXPECT_EQ(fs::read_symlink(path), fs::path("real") / "commands.json");
    EXPECT_EQ(readFile(), twoRecordsText);
    EXPECT_EQ(entries(folder / "real"), std::vector<std::string>{"commands.json"});
    EXPECT_EQ(entries(folder), (std::vector<std::string>{".commands.json", "real"}));
}

TEST_F(CommandStore, FileThatCannotBeReplacedIsRewrittenInPlace) {
    struct Case {
        const char* what;
        int folderMode;
        bool needsSecondUser; // the file belongs to root and "nobody" saves
    };
    // The file's mode 0666 lets anyone write to it, but its folder stops a replacement. Without
    // write permission no new file can be made there; with the sticky bit one can, but only the
    // owner of the file or folder, or root, may rename over the old file.
    const Case cases[] = {
        {"folder takes no new file", 0555, false},
        {"another user's file in a sticky folder", 01777, true},
    };
    for (const Case& c : cases) {
        if (c.needsSecondUser && ::geteuid() != 0)
            continue;
        SCOPED_TRACE(c.what);
        // Comes before the folder's mode is changed, since creating the file needs a writable
        // folder.
        writeFile("[]", 0666);
        fs::permissions(folder, fs::perms(c.folderMode));
        {
            const Unprivileged nobody;
            EXPECT_EQ(saveAllCommands(twoRecords), std::nullopt);
        }
        EXPECT_EQ(readFile(), twoRecordsText);
        EXPECT_EQ(entries(folder), std::vector<std::string>{".commands.json"});
        fs::permissions(folder, fs::perms(0755));
    }
}

} // namespace
} // namespace velto::store
