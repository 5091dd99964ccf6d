/*
 * Runs load and save against a real command file on Windows, with attention to file attributes,
 * sharing with other programs and the system's error texts. The fixture makes a folder for the
 * running test, points USERPROFILE at it so that the store finds its path there, and removes the
 * folder afterwards. Several tests hold a handle in an inner block, because the sharing mode of an
 * open handle decides what the store can do, and the block's end releases the file for the checks
 * that follow.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "os/windows/file_handle.h"
#include "os/windows/system_message.h"
#include "os/windows/utf16.h"
#include "store/command_codec.h"
#include "store/command_store.h"
#include "support/files.h"
#include "support/scoped_environment.h"

#include "store_results.h"

namespace velto::store {
namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::ScopedEnvironmentVariable;
using testing_support::utf8;
using testing_support::writeFile;

const CommandList twoRecords = {{"Build", "make all", "Command"},
                                {"Backups", "ssh backup-box", "SSH"}};
constexpr std::string_view twoRecordsText =
    R"([{"name":"Build","command":"make all","type":"Command"},{"name":"Backups","command":"ssh backup-box","type":"SSH"}])";

// Named after the test, so that no two tests share a folder.
fs::path folderOfThisTest() {
    // Google Test sets the current test before it builds the fixture, so the pointer is valid when
    // the fixture's member initializers call this.
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return fs::temp_directory_path() /
           (std::string("velto-store-") + test->test_suite_name() + "-" + test->name());
}

// Another program holding the file open, as an editor does.
os::FileHandle openElsewhere(const fs::path& path, DWORD sharing) {
    // The handle has read and write access, so whoever opens the file later must share both. The
    // sharing argument limits the access that later opener may ask for. A failed open is not
    // reported here.
    return os::FileHandle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, sharing, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

class WindowsCommandStore : public testing::Test {
  protected:
    // Members are initialized before this body, so folder is known. A folder left from an earlier
    // run is no error.
    WindowsCommandStore() { fs::create_directories(folder); }
    ~WindowsCommandStore() override {
        // Windows refuses to delete a read-only file, so the attribute goes first. The error_code
        // overload below keeps a failed removal from throwing out of the destructor.
        if (fs::exists(path))
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::string pathText() const { return utf8(path); }

    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(utf8(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }

    // A save that cannot open the file for writing fails and leaves the file.
    // `othersSharing`: another program holds the file open, allowing only that.
    void expectSaveFailsAtOpen(DWORD errorCode, std::optional<DWORD> othersSharing = {}) const {
        {
            // Held only for the save, so that the checks below can open the file. The caller must
            // have written twoRecordsText before.
            const os::FileHandle other =
                othersSharing ? openElsewhere(path, *othersSharing) : os::FileHandle();
            // An empty list is written as null, so a save that went through would change the text.
            EXPECT_EQ(saveAllCommands({}),
                      (StoreError{"Error writing to command file:",
                                  "open " + pathText() + ": " + os::systemMessage(errorCode)}));
        }
        EXPECT_EQ(readFile(path), twoRecordsText);
        EXPECT_EQ(folderEntries(), std::vector<std::string>{".commands.json"});
    }

    // Declaration order matters: path is built from folder, and home puts folder into the
    // environment.
    fs::path folder = folderOfThisTest();
    fs::path path = folder / ".commands.json";
    ScopedEnvironmentVariable home{"USERPROFILE", utf8(folder)};
};

TEST_F(WindowsCommandStore, ThePathIsInTheProfileFolder) {
    EXPECT_EQ(getCommandsPath().path, pathText());
    // Replaces the fixture's value for the rest of the test; the trailing backslash must not be
    // doubled in the path.
    const ScopedEnvironmentVariable trailing{"USERPROFILE", utf8(folder) + "\\"};
    EXPECT_EQ(getCommandsPath().path, pathText());
}

TEST_F(WindowsCommandStore, LoadFailuresAreReturned) {
    EXPECT_EQ(getAllCommands().error,
              (StoreError{"Error opening command file:",
                          "open " + pathText() + ": " + os::systemMessage(ERROR_FILE_NOT_FOUND)}));
    EXPECT_FALSE(fs::exists(path));

    writeFile(path, "");
    EXPECT_EQ(getAllCommands().error,
              (StoreError{"Error decoding command file:", "unexpected end of JSON input"}));
}

TEST_F(WindowsCommandStore, WithoutAProfileFolderEveryOperationFails) {
    writeFile(path, "[]");
    // The first value stands for an unset variable, the second for one that is set but empty; both
    // must give the same error.
    for (const std::optional<std::string>& value :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        SCOPED_TRACE(value ? "empty" : "unset");
        const ScopedEnvironmentVariable profile{"USERPROFILE", value};
        const StoreError noProfile{"Failed to get user home directory. Err:",
                                   "%userprofile% is not defined"};
        EXPECT_EQ(getCommandsPath().error, noProfile);
        EXPECT_EQ(getAllCommands().error, noProfile);
        EXPECT_EQ(saveAllCommands(twoRecords), noProfile);
    }
    EXPECT_EQ(readFile(path), "[]");
}

TEST_F(WindowsCommandStore, ASaveRoundTripsAndLeavesNoOtherFile) {
    writeFile(path, "[\r\n]\r\n");
    EXPECT_EQ(saveAllCommands(twoRecords), std::nullopt);
    EXPECT_EQ(readFile(path), twoRecordsText);
    EXPECT_EQ(commandsOf(getAllCommands()), twoRecords);
    // The text null is shorter than the one before it, so bytes left over from the longer text
    // would show.
    EXPECT_EQ(saveAllCommands({}), std::nullopt);
    EXPECT_EQ(readFile(path), "null");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{".commands.json"});
}

TEST_F(WindowsCommandStore, ASaveKeepsTheFilesAttributes) {
    writeFile(path, "[]");
    // Windows refuses CREATE_ALWAYS on a hidden file when the requested attributes leave the
    // hidden bit out, so simply recreating the file that way would fail.
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(saveAllCommands(twoRecords), std::nullopt);
    EXPECT_EQ(readFile(path), twoRecordsText);
    EXPECT_NE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

// A name without a dot: wine reports every dot-file hidden, whatever its attributes.
TEST_F(WindowsCommandStore, ASaveKeepsHiddenSystemAndArchiveAndTheCreationTime) {
    const fs::path plain = folder / "commands";
    writeFile(plain, "[]");
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_TRUE(SetFileAttributesW(plain.c_str(), kept));
    FILETIME created{};
    {
        const os::FileHandle file(CreateFileW(plain.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(file.valid());
        // The fields are year, month, day of week, day and then the time, so this is 3 February
        // 2001, 04:05:06.006. The conversion ignores the day of week.
        SYSTEMTIME longAgo{2001, 2, 0, 3, 4, 5, 6, 0};
        ASSERT_TRUE(SystemTimeToFileTime(&longAgo, &created));
        // Null pointers leave the access and write times as they are.
        ASSERT_TRUE(SetFileTime(file.get(), &created, nullptr, nullptr));
    }
    const auto creationTime = [&] {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        EXPECT_TRUE(GetFileAttributesExW(plain.c_str(), GetFileExInfoStandard, &data));
        return data.ftCreationTime;
    };
    // Wine on a file system that keeps no creation time reports another one.
    const FILETIME before = creationTime();
    // If the time just set does not read back, the final comparison is skipped.
    const bool keepsCreationTime = CompareFileTime(&before, &created) == 0;
    EXPECT_EQ(saveAllCommandsAt(utf8(plain), twoRecords), std::nullopt);
    EXPECT_EQ(readFile(plain), twoRecordsText);
    EXPECT_EQ(GetFileAttributesW(plain.c_str()) & kept, kept);
    const FILETIME after = creationTime();
    if (keepsCreationTime) {
        EXPECT_EQ(CompareFileTime(&after, &created), 0);
    }
    // The fixture's destructor resets the attributes of path only.
    SetFileAttributesW(plain.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Beside the command file, its lock: hidden, and left for the next saver.
TEST_F(WindowsCommandStore, TheLockFileIsHiddenAndStays) {
    writeFile(path, "[]");
    CommandFileSession session;
    ASSERT_EQ(session.load(pathText(), MissingFile::Fails).error, std::nullopt);
    // Other tests here find the command file alone after saveAllCommands; a save through a session
    // leaves a lock file as well.
    ASSERT_EQ(session.save(pathText(), twoRecords, CommandChange::create(twoRecords[0])).error,
              std::nullopt);
    const fs::path lock = folder / ".commands.json.lock";
    const DWORD attributes = GetFileAttributesW(lock.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without this check a missing lock would pass
    // as hidden.
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
    SetFileAttributesW(lock.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsCommandStore, ASaveNeverCreatesTheFile) {
    EXPECT_EQ(saveAllCommands(twoRecords),
              (StoreError{"Error opening command file:",
                          "open " + pathText() + ": " + os::systemMessage(ERROR_FILE_NOT_FOUND)}));
    EXPECT_TRUE(folderEntries().empty());
}

TEST_F(WindowsCommandStore, AReadOnlyFileLoadsButASaveFailsAtOpenAndLeavesIt) {
    writeFile(path, twoRecordsText.data());
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(commandsOf(getAllCommands()), twoRecords);
    {
        // Tries to open for writing directly, to learn whether the system enforces the attribute.
        // The probe is closed before the skip, which returns from the test.
        const HANDLE probe = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe != INVALID_HANDLE_VALUE) {
            CloseHandle(probe);
            GTEST_SKIP() << "this system lets the administrator write read-only files";
        }
    }
    expectSaveFailsAtOpen(ERROR_ACCESS_DENIED);
}

TEST_F(WindowsCommandStore, AFileAnotherProgramKeepsFromWritersLoadsButASaveFailsAtOpen) {
    writeFile(path, twoRecordsText.data());
    {
        // This holder also has write access, so the load works only if its own open shares
        // writing. The block must end before the helper below, whose own holder asks for write
        // access and would be refused.
        const os::FileHandle reader = openElsewhere(path, FILE_SHARE_READ);
        ASSERT_TRUE(reader.valid());
        EXPECT_EQ(commandsOf(getAllCommands()), twoRecords);
    }
    expectSaveFailsAtOpen(ERROR_SHARING_VIOLATION, FILE_SHARE_READ);
}

TEST_F(WindowsCommandStore, AFileOpenElsewhereForReadingAndWritingIsStillLoadedAndSaved) {
    // Without FILE_SHARE_DELETE the open file cannot be replaced by another, and the save must
    // succeed all the same.
    for (const DWORD sharing : {DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE},
                                DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE}}) {
        SCOPED_TRACE(sharing);
        writeFile(path, "[]");
        const os::FileHandle editor = openElsewhere(path, sharing);
        ASSERT_TRUE(editor.valid());
        EXPECT_EQ(commandsOf(getAllCommands()), CommandList{});
        EXPECT_EQ(saveAllCommands(twoRecords), std::nullopt);
        EXPECT_EQ(commandsOf(getAllCommands()), twoRecords);
    }
    EXPECT_EQ(readFile(path), twoRecordsText);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{".commands.json"});
}

// Another program holds the file open without letting it be replaced, so the save rewrites
// it in place, and the write fails part-way: the old text must survive. The failing
// write is real where the test runs under a file-size limit (under wine, the build runs
// it so, with VELTO_FILE_SIZE_LIMIT telling the limit): the first part of the new text
// is written, the rest refused.
TEST_F(WindowsCommandStore, AWriteFailingPartWayInPlaceLeavesTheOldText) {
    const char* limitText = std::getenv("VELTO_FILE_SIZE_LIMIT");
    if (limitText == nullptr)
        GTEST_SKIP() << "runs only under a file-size limit";
    const std::size_t limit = std::stoul(limitText);
    const Command record{"a name", "a command line of some length", "Command"};
    // One record alone encodes to 78 bytes and adds 77 to a longer list. With a limit of 4096, old
    // gets 26 records and 2003 bytes while saved gets 105 records and 8086 bytes, so the first
    // fits and the second does not.
    const CommandList old(limit / 2 / encodeCommands({record}).size(), record);
    const CommandList saved(2 * limit / encodeCommands({record}).size(), record);
    writeFile(path, "[]");
    ASSERT_EQ(saveAllCommands(old), std::nullopt);
    const std::string oldText = readFile(path);
    ASSERT_LT(oldText.size(), limit);
    ASSERT_GT(encodeCommands(saved).size(), limit);
    {
        // Leaves out FILE_SHARE_DELETE, which keeps the save from replacing the file.
        const os::FileHandle editor = openElsewhere(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(editor.valid());
        const std::optional<StoreError> error = saveAllCommands(saved);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->message, "Error writing to command file:");
        // The word write shows that opening worked. Only the start is compared, so the system's
        // reason may differ.
        EXPECT_THAT(error->errorText, testing::StartsWith("write " + pathText() + ": "));
    }
    const std::string left = readFile(path);
    // Compared inside EXPECT_TRUE so that a failure prints the two sizes and not the long texts.
    EXPECT_TRUE(left == oldText) << left.size() << " bytes left of " << oldText.size();
    EXPECT_EQ(folderEntries(), std::vector<std::string>{".commands.json"});
}

TEST(WindowsSystemMessage, HasNoTrailingLineBreakAndNamesUnknownCodes) {
    const std::string message = os::systemMessage(ERROR_FILE_NOT_FOUND);
    // Calling back() below needs a non-empty string.
    ASSERT_FALSE(message.empty());
    EXPECT_NE(message.back(), '\n');
    EXPECT_NE(message.back(), '\r');
    EXPECT_EQ(message.find("winapi error"), std::string::npos);
    // The customer bit marks codes the system defines no text for.
    EXPECT_EQ(os::systemMessage(0x20001234), "winapi error #536875572");
}

} // namespace
} // namespace velto::store
