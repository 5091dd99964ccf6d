// Saves of a command file that other programs change too: under the lock, the bytes this
// run last read or wrote decide whether its list is written as it is or its one change is
// made to what the file holds now.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "store/command_codec.h"
#include "store/command_file_lock.h"
#include "store/command_store.h"
#include "store/store_results.h"
#include "support/temp_folder.h"

namespace velto::store {
namespace {

const Command A{"A", "cmd-a", "Command"};
const Command B{"B", "cmd-b", "SSH"};
const Command C{"C", "cmd-c", "Command"};
const Command X{"X", "added outside", "Command"};
const Command D{"D", "created here", "Command"};
const Command B2{"B", "cmd-b edited", "SSH"};
// C as an editor changed it: a text of the same length.
const Command C2{"C", "cmd-Z", "Command"};

std::string encoded(const CommandList& list) {
    return std::string(encodeCommands(list).view());
}

// What an editor writes: one member a line, indented, with CRLF line ends.
std::string editorText(const std::vector<Command>& records) {
    std::string text = "[\r\n";
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Command& r = records[i];
        text += "  {\r\n    \"name\": \"" + r.Name + "\",\r\n    \"command\": \"" + r.Command +
                "\",\r\n    \"type\": \"" + r.Type + "\"\r\n  }";
        text += i + 1 < records.size() ? ",\r\n" : "\r\n";
    }
    return text + "]\r\n";
}

CommandList listOf(const std::vector<Command>& records) {
    CommandList list;
    for (const Command& r : records)
        list.push_back(r);
    return list;
}

enum class Outside { Unchanged, AddedAtFront, FirstRemoved, SecondRemoved, ByEditor, SameLength };

const char* nameOf(Outside outside) {
    constexpr const char* names[] = {"unchanged",      "added at the front",    "first removed",
                                     "second removed", "replaced by an editor", "same length"};
    return names[static_cast<int>(outside)];
}

// The file's text after another program changed `known`, the records this run knows.
std::string changedOutside(std::vector<Command> known, Outside outside) {
    switch (outside) {
    case Outside::Unchanged:
        break;
    case Outside::AddedAtFront:
        known.insert(known.begin(), X);
        break;
    case Outside::FirstRemoved:
        known.erase(known.begin());
        break;
    case Outside::SecondRemoved:
        known.erase(known.begin() + 1);
        break;
    case Outside::ByEditor:
        std::replace(known.begin(), known.end(), C, C2);
        return editorText(known);
    case Outside::SameLength:
        std::replace(known.begin(), known.end(), C, C2);
        break;
    }
    return encoded(listOf(known));
}

struct Case {
    const char* operation;
    std::vector<Command> known; // what the file held when this run read or wrote it last
    CommandChange change;
    Outside outside;
    std::vector<Command> expected;
};

const CommandChange restoreB = CommandChange::restore({RestoredRecord{B, A}}); // B stood after A

const std::vector<Case> cases = {
    {"create", {A, B, C}, CommandChange::create(D), Outside::Unchanged, {A, B, C, D}},
    {"create", {A, B, C}, CommandChange::create(D), Outside::AddedAtFront, {X, A, B, C, D}},
    {"create", {A, B, C}, CommandChange::create(D), Outside::FirstRemoved, {B, C, D}},
    {"create", {A, B, C}, CommandChange::create(D), Outside::ByEditor, {A, B, C2, D}},
    {"create", {A, B, C}, CommandChange::create(D), Outside::SameLength, {A, B, C2, D}},
    {"delete", {A, B, C}, CommandChange::deleteName("B"), Outside::Unchanged, {A, C}},
    {"delete", {A, B, C}, CommandChange::deleteName("B"), Outside::AddedAtFront, {X, A, C}},
    {"delete", {A, B, C}, CommandChange::deleteName("B"), Outside::FirstRemoved, {C}},
    {"delete", {A, B, C}, CommandChange::deleteName("B"), Outside::ByEditor, {A, C2}},
    {"delete", {A, B, C}, CommandChange::deleteName("B"), Outside::SameLength, {A, C2}},
    {"edit", {A, B, C}, CommandChange::edit(B, B2), Outside::Unchanged, {A, B2, C}},
    {"edit", {A, B, C}, CommandChange::edit(B, B2), Outside::AddedAtFront, {X, A, B2, C}},
    {"edit", {A, B, C}, CommandChange::edit(B, B2), Outside::FirstRemoved, {B2, C}},
    // The record edited is gone: the edit is not lost, it is appended.
    {"edit", {A, B, C}, CommandChange::edit(B, B2), Outside::SecondRemoved, {A, C, B2}},
    {"edit", {A, B, C}, CommandChange::edit(B, B2), Outside::ByEditor, {A, B2, C2}},
    {"edit", {A, B, C}, CommandChange::edit(B, B2), Outside::SameLength, {A, B2, C2}},
    {"undo", {A, C}, restoreB, Outside::Unchanged, {A, B, C}},
    {"undo", {A, C}, restoreB, Outside::AddedAtFront, {X, A, B, C}},
    // The record it followed is gone: it goes at the end.
    {"undo", {A, C}, restoreB, Outside::FirstRemoved, {C, B}},
    {"undo", {A, C}, restoreB, Outside::ByEditor, {A, B, C2}},
    {"undo", {A, C}, restoreB, Outside::SameLength, {A, B, C2}},
};

class SharedSave : public ::testing::Test {
  protected:
    void writeFile(const std::string& content) const {
        std::ofstream(path_, std::ios::binary) << content;
    }
    std::string readFile() const {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    testing_support::TempFolder folder_{"velto-shared-"};
    std::string path_ = folder_ / ".commands.json";
};

TEST_F(SharedSave, EachOperationOnAFileChangedOutsideOrNot) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + ", " + nameOf(c.outside));
        writeFile(encoded(listOf(c.known)));
        CommandFileSession session;
        ASSERT_EQ(session.load(path_, MissingFile::Fails).error, std::nullopt);
        writeFile(changedOutside(c.known, c.outside));

        // What the run's own list after the change is: for one writer, the expected one.
        const CommandList intended =
            listOf(c.outside == Outside::Unchanged ? c.expected : std::vector<Command>{D});
        const CommandFileSession::Saved saved = session.save(path_, intended, c.change);
        ASSERT_EQ(saved.error, std::nullopt);
        EXPECT_EQ(readFile(), encoded(listOf(c.expected)));
        // Only a merge hands a list back, and then it is what the file holds.
        EXPECT_EQ(saved.merged.has_value(), c.outside != Outside::Unchanged);
        if (saved.merged) {
            EXPECT_TRUE(*saved.merged == listOf(c.expected));
        }
    }
}

// A file as an editor or a first start left it is held in another layout than the one
// written: with nobody else writing, each operation still writes exactly the run's list.
TEST_F(SharedSave, AFileInAnotherLayoutUnchangedOutsideGetsTheRunsOwnList) {
    for (const Case& c : cases) {
        if (c.outside != Outside::Unchanged)
            continue;
        SCOPED_TRACE(c.operation);
        writeFile(editorText(c.known));
        CommandFileSession session;
        ASSERT_EQ(session.load(path_, MissingFile::Fails).error, std::nullopt);
        const CommandFileSession::Saved saved = session.save(path_, listOf(c.expected), c.change);
        ASSERT_EQ(saved.error, std::nullopt);
        EXPECT_EQ(readFile(), encoded(listOf(c.expected)));
        if (saved.merged) {
            EXPECT_TRUE(*saved.merged == listOf(c.expected));
        }
    }
}

TEST_F(SharedSave, AFileBrokenOutsideIsLeftAsItIsWithTheDecodingFailure) {
    for (const CommandChange& change : {CommandChange::create(D), CommandChange::deleteName("B"),
                                        CommandChange::edit(B, B2), restoreB}) {
        writeFile(encoded(listOf({A, B, C})));
        CommandFileSession session;
        ASSERT_EQ(session.load(path_, MissingFile::Fails).error, std::nullopt);
        const std::string broken = R"([{"name":"A","command":"half-wr)";
        writeFile(broken);
        const CommandFileSession::Saved saved = session.save(path_, listOf({A}), change);
        ASSERT_TRUE(saved.error);
        EXPECT_EQ(saved.error->message, "Error decoding command file:");
        EXPECT_EQ(saved.error->errorText, "unexpected end of JSON input");
        EXPECT_EQ(readFile(), broken);
    }
}

// After a merge, the file holds what this run wrote: the next save writes its list as it
// is, and a change from outside after that is merged with the merged list.
TEST_F(SharedSave, LaterSavesStartFromTheMergedList) {
    writeFile(encoded(listOf({A, B})));
    CommandFileSession session;
    ASSERT_EQ(session.load(path_, MissingFile::Fails).error, std::nullopt);
    writeFile(encoded(listOf({X, A, B})));
    const auto merged = session.save(path_, listOf({A, B, D}), CommandChange::create(D));
    ASSERT_TRUE(merged.merged);

    const auto unchanged = session.save(path_, listOf({X, A, D}), CommandChange::deleteName("B"));
    EXPECT_EQ(unchanged.error, std::nullopt);
    EXPECT_FALSE(unchanged.merged);
    EXPECT_EQ(readFile(), encoded(listOf({X, A, D})));

    writeFile(encoded(listOf({X, D})));
    const auto again = session.save(path_, listOf({X, A, D, C}), CommandChange::create(C));
    EXPECT_TRUE(again.merged);
    EXPECT_EQ(readFile(), encoded(listOf({X, D, C})));
}

TEST_F(SharedSave, AMissingFileIsStillNotCreated) {
    writeFile(encoded(listOf({A})));
    CommandFileSession session;
    ASSERT_EQ(session.load(path_, MissingFile::Fails).error, std::nullopt);
    std::filesystem::remove(path_);
    const auto saved = session.save(path_, listOf({A, D}), CommandChange::create(D));
    ASSERT_TRUE(saved.error);
    EXPECT_EQ(saved.error->message, "Error opening command file:");
    EXPECT_FALSE(std::filesystem::exists(path_));
}

// Another holder of the lock, here a second lock of this process, makes a save wait;
// once it is let go the save goes on.
TEST_F(SharedSave, TheLockKeepsSaversApartAndIsLetGoWithItsHolder) {
    writeFile(encoded(listOf({A})));
    LockAttempt first = tryLockCommandFile(path_);
    ASSERT_EQ(first.outcome, LockAttempt::Outcome::Held);
    EXPECT_EQ(tryLockCommandFile(path_).outcome, LockAttempt::Outcome::Busy);
    EXPECT_TRUE(waitForCommandFileLock(path_, std::chrono::milliseconds(30)).timedOut);
    first.lock.reset();
    const HeldLock second = waitForCommandFileLock(path_, std::chrono::milliseconds(30));
    EXPECT_FALSE(second.timedOut);
    EXPECT_TRUE(second.lock);
}

// A file with a second name is rewritten where it is, so both names see the new list.
TEST_F(SharedSave, EveryNameOfALinkedFileSeesTheSave) {
    writeFile(encoded(listOf({A})));
    const std::string other = folder_ / "team-link.json";
    std::filesystem::create_hard_link(path_, other);
    ASSERT_EQ(saveAllCommandsAt(path_, listOf({A, D})), std::nullopt);
    std::ifstream in(other, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), encoded(listOf({A, D})));
    EXPECT_EQ(readFile(), encoded(listOf({A, D})));
}

TEST_F(SharedSave, UpdatesReadWhatTheFileHoldsUnderTheLock) {
    // A missing file is created when asked to.
    ASSERT_EQ(applyToCommandFileAt(path_, MissingFile::IsEmpty, CommandChange::create(A)),
              std::nullopt);
    EXPECT_EQ(readFile(), encoded(listOf({A})));
    writeFile(encoded(listOf({X, A})));
    ASSERT_EQ(applyToCommandFileAt(path_, MissingFile::Fails, CommandChange::create(D)),
              std::nullopt);
    EXPECT_EQ(readFile(), encoded(listOf({X, A, D})));
    // Nothing to write leaves the file's bytes alone.
    const std::string text = editorText({X});
    writeFile(text);
    ASSERT_EQ(updateCommandFileAt(path_, MissingFile::Fails,
                                  [](const CommandList&) { return std::optional<CommandList>(); }),
              std::nullopt);
    EXPECT_EQ(readFile(), text);
    writeFile("nul");
    const auto error = applyToCommandFileAt(path_, MissingFile::Fails, CommandChange::create(D));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "Error decoding command file:");
    EXPECT_EQ(readFile(), "nul");
}

} // namespace
} // namespace velto::store
