/*
 * Runs findPosixProgram on real files through systemFileProbe and compares the whole result, path
 * or error text. The fixture builds a folder tree and makes it the current directory, so a test
 * can mix absolute search folders with relative ones. The tests cover the order of the folders,
 * files that are passed over, hits that are refused because their folder is relative, and names
 * that are paths themselves.
 */
#include <gtest/gtest.h>

#include "launch/process.h"
#include "posix_fixtures.h"
#include "program_lookup_printer.h"

namespace velto::launch {
namespace {

using testing_posix::ScopedCurrentDirectory;
using testing_posix::TempFolder;
using testing_posix::writeFile;
using testing_posix::writeScript;

const std::string relative = ": cannot run executable found relative to current directory";
const std::string notFound = ": executable file not found in $PATH";

// The two folders share names on purpose: "plain" is data in a and a script in b, "dirprog" a
// folder in b and a script in a. The path returned therefore shows which entry was passed over.
class ExecutableSearch : public testing::Test {
  protected:
    ExecutableSearch() {
        std::filesystem::create_directories(folder / "a");
        std::filesystem::create_directories(folder / "b");
        std::filesystem::create_directories(folder / "b/dirprog");
        std::filesystem::create_directories(folder / "sub");
        writeScript(folder / "a/first", "");
        writeScript(folder / "b/first", "");
        writeFile(folder / "a/plain", "data", 0644);
        writeScript(folder / "b/plain", "");
        writeFile(folder / "a/dataonly", "data", 0644);
        writeScript(folder / "a/dirprog", "");
        writeScript(folder / "here", "");
        writeScript(folder / "sub/inner", "");
    }

    std::string a() const { return folder / "a"; }
    std::string b() const { return folder / "b"; }

    TempFolder folder;
    // Declared after folder because it is built from its path; it is also destroyed before folder
    // is.
    ScopedCurrentDirectory inFolder{folder.path()};
};

TEST_F(ExecutableSearch, SearchesThePathFoldersInOrder) {
    EXPECT_EQ(findPosixProgram("first", a() + ":" + b(), systemFileProbe()),
              ProgramLookup::at(a() + "/first"));
    // The slash that ends a search folder is not doubled in the path returned.
    EXPECT_EQ(findPosixProgram("first", b() + "/:" + a(), systemFileProbe()),
              ProgramLookup::at(b() + "/first"));
}

TEST_F(ExecutableSearch, PassesOverFilesThatMayNotBeExecutedAndFolders) {
    EXPECT_EQ(findPosixProgram("plain", a() + ":" + b(), systemFileProbe()),
              ProgramLookup::at(b() + "/plain"));
    EXPECT_EQ(findPosixProgram("dirprog", b() + ":" + a(), systemFileProbe()),
              ProgramLookup::at(a() + "/dirprog"));
    // A file without execute permission as the only match gives the plain "not found" text.
    EXPECT_EQ(findPosixProgram("dataonly", a(), systemFileProbe()),
              ProgramLookup::failed(R"(exec: "dataonly")" + notFound));
}

TEST_F(ExecutableSearch, RefusesWhatIsFoundRelativeToTheCurrentDirectory) {
    // An empty piece means the current directory, so "" and "::" find "here" just as "." does.
    for (const std::string& path :
         std::vector<std::string>{"", ".", "::", a() + "::" + b(), "./", a() + ":."})
        EXPECT_EQ(findPosixProgram("here", path, systemFileProbe()),
                  ProgramLookup::failed(R"(exec: "here")" + relative))
            << path;
    EXPECT_EQ(findPosixProgram("inner", "sub:" + a(), systemFileProbe()),
              ProgramLookup::failed(R"(exec: "inner")" + relative));
    // The same file is accepted once its folder is written as an absolute path.
    EXPECT_EQ(findPosixProgram("here", folder.path().string(), systemFileProbe()),
              ProgramLookup::at(folder / "here"));
    // The hit in a ends the search before "." is reached.
    EXPECT_EQ(findPosixProgram("first", a() + ":.", systemFileProbe()),
              ProgramLookup::at(a() + "/first"));
}

TEST_F(ExecutableSearch, NotFound) {
    EXPECT_EQ(findPosixProgram("tail", a() + ":" + b(), systemFileProbe()),
              ProgramLookup::failed(R"(exec: "tail")" + notFound));
}

TEST_F(ExecutableSearch, ANameWithASlashIsAPath) {
    EXPECT_EQ(findPosixProgram("./here", a(), systemFileProbe()), ProgramLookup::at("./here"));
    EXPECT_EQ(findPosixProgram("sub/inner", a(), systemFileProbe()),
              ProgramLookup::at("sub/inner"));
    // Whether it may be executed is for the start to tell.
    EXPECT_EQ(findPosixProgram("a/plain", "", systemFileProbe()), ProgramLookup::at("a/plain"));
    // In turn: nothing there, a folder, a path leading through a file, and a folder with a slash
    // at its end.
    for (const std::string name : {"./missing", "./sub", "./here/x", "a/"})
        EXPECT_EQ(findPosixProgram(name, a(), systemFileProbe()),
                  ProgramLookup::failed("exec: \"" + name + "\": file does not exist"))
            << name;
}

TEST_F(ExecutableSearch, EmptyNameIsNoCommand) {
    EXPECT_EQ(findPosixProgram("", a(), systemFileProbe()),
              ProgramLookup::failed("exec: no command"));
}

} // namespace
} // namespace velto::launch
