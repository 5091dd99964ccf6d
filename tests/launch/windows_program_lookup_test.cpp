/*
 * Checks which file findWindowsProgram picks for a name, using a file system and an environment
 * held in memory, so the rules can be tested on any system. Each row of a table gives a name, the
 * variables and the expected result; the test builds the same machine for it, wraps the variables
 * in a lookup function and compares the outcome. Two more tests cover the helpers that split
 * PATHEXT and PATH, whose treatment of empty pieces differs.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "launch/program_lookup.h"
#include "program_lookup_printer.h"
#include "text/ascii.h"

namespace velto::launch {

namespace {

// A Windows file system in memory: paths compare without regard to case and
// separator, relative paths start at the current directory.
class FakeFiles : public FileProbe {
  public:
    // The current directory must be a full path with its drive, because relative paths are
    // completed with it.
    explicit FakeFiles(std::string currentDirectory) : cwd_(std::move(currentDirectory)) {}

    // Returns the object itself so that calls can be chained.
    FakeFiles& file(const std::string& path) {
        files_.insert(normalise(path));
        return *this;
    }
    FakeFiles& folder(const std::string& path) {
        folders_.insert(normalise(path));
        return *this;
    }

    FileKind kind(const std::string& path) const override {
        // Lookups go through the same normalise as the insertions, so any spelling of a path finds
        // its entry.
        const auto key = normalise(path);
        if (folders_.contains(key))
            return FileKind::Directory;
        return files_.contains(key) ? FileKind::File : FileKind::Missing;
    }
    // Permission plays no part here: with the answer fixed at true, the kind of the file and its
    // extension decide.
    bool mayExecute(const std::string&) const override { return true; }
    bool sameFile(const std::string& first, const std::string& second) const override {
        // Two spellings are the same file when their normalised forms are equal, as with
        // C:\work\prog.exe and c:/WORK/prog.exe.
        return normalise(first) == normalise(second);
    }

  private:
    // Turns a path into the one key used for it in both sets: full, with backslashes, without
    // empty or "." parts, and in lower case. With C:\work as the current directory, tools\rel.exe
    // becomes c:\work\tools\rel.exe, .\prog.exe becomes c:\work\prog.exe, and c:/WORK/ becomes
    // c:\work.
    std::string normalise(std::string path) const {
        for (char& c : path)
            if (c == '/')
                c = '\\';
        // Runs after the slashes are replaced, so the test for a backslash behind the drive also
        // covers D:/x.
        const bool onDrive = path.size() >= 2 && path[1] == ':';
        if (!onDrive)
            path = cwd_ + "\\" + path;
        else if (path.size() == 2 || path[2] != '\\')
            path.insert(2, "\\"); // "D:x": the other drives' current directory is their root
        std::vector<std::string> parts;
        std::size_t start = 0;
        // The bound includes the size itself, so a path that ends in a separator yields one last
        // empty part, which is dropped. The step past the end then stops the loop.
        while (start <= path.size()) {
            auto end = path.find('\\', start);
            if (end == std::string::npos)
                end = path.size();
            const std::string part = path.substr(start, end - start);
            if (part == "..")
                parts.pop_back();
            else if (!part.empty() && part != ".")
                parts.push_back(part);
            start = end + 1;
        }
        std::string joined;
        // The separator goes between parts only, so the key begins with the drive.
        for (const auto& part : parts)
            joined += (joined.empty() ? "" : "\\") + part;
        return text::asciiLower(joined);
    }

    std::string cwd_;
    std::set<std::string> files_;
    std::set<std::string> folders_;
};

// One row of the table. A variable missing from environment is unset, which differs from one set
// to an empty string.
struct LookupCase {
    const char* what;
    std::string name;
    std::map<std::string, std::string> environment;
    ProgramLookup expected;
};

// C:\work is the current directory.
FakeFiles machine() {
    FakeFiles files(R"(C:\work)");
    // Several files exist only to compete with each other. ssh.exe.com would win over ssh.exe if
    // extensions were added before the name is tried as written. C:\a\dir.exe is a folder that
    // must be passed over for the file in C:\b. "first" has .exe in one folder and .com in the
    // other, which sets the order of folders against the order of extensions.
    files.file(R"(C:\bin\cmd.com)")
        .file(R"(C:\bin\cmd.exe)")
        .file(R"(C:\bin\ssh.exe)")
        .file(R"(C:\bin\ssh.exe.com)")
        .file(R"(C:\bin\old.bat.exe)")
        .file(R"(C:\bin\bare)")
        .file(R"(C:\bin\both.exe)")
        .file(R"(C:\bin\tool.bat)")
        .file(R"(C:\bin\tool.exe)")
        .folder(R"(C:\a\dir.exe)")
        .file(R"(C:\b\dir.exe)")
        .file(R"(C:\a\first.exe)")
        .file(R"(C:\b\first.com)")
        .file(R"(C:\work\prog.exe)")
        .file(R"(C:\work\both.exe)")
        .file(R"(C:\work\tools\rel.exe)")
        .file(R"(C:\my;tools\semi.exe)")
        .file(R"(D:\x\drive.cmd)");
    return files;
}

const std::string notFound = R"(: executable file not found in %PATH%)";
const std::string relative = R"(: cannot run executable found relative to current directory)";
// Used when the name is a path itself. The name is quoted in the message with its backslashes
// doubled, so C:\nothing\x is expected as "C:\\nothing\\x".
const std::string noFile = R"(: file does not exist)";

ProgramLookup at(const char* path) {
    return ProgramLookup::at(path);
}
ProgramLookup failed(const std::string& text) {
    return ProgramLookup::failed(text);
}

// GoogleTest finds this function through the type's namespace and shows the description of a
// failing row instead of its raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.what;
}

class WindowsProgramLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(WindowsProgramLookup, FindsTheFileWindowsStarts) {
    const LookupCase& c = GetParam();
    const FakeFiles files = machine();
    // Names are matched exactly, case included, so a variable is seen only under the spelling used
    // in the table. The function refers to c instead of copying it, which is enough because it is
    // used only inside this test.
    const auto environment = [&](std::string_view name) -> std::optional<std::string> {
        const auto it = c.environment.find(std::string(name));
        if (it == c.environment.end())
            return std::nullopt;
        return it->second;
    };
    // The path is compared in the spelling it was built from: the PATH folder c:/WORK/ gives
    // c:/WORK/prog.exe, not the lower-case key of the fake files.
    EXPECT_EQ(findWindowsProgram(c.name, files, environment), c.expected);
}

const std::string bin = R"(C:\bin)";
// It is enough that this variable is set. The table gives it once as "1" and otherwise as an empty
// string, and both make the search skip the current directory.
const std::string noDot = "NoDefaultCurrentDirectoryInExePath";

// Unless told to skip it, the search takes the current directory into account for a bare name. A
// hit there is refused unless the first PATH hit is the same file. "prog" is refused with only
// C:\bin in PATH but runs with C:\work, where both hits are C:\work\prog.exe. "both" is refused
// because C:\bin\both.exe comes first and is another file; with the current directory skipped,
// that file is the result. A relative PATH folder, D:x included, is refused too.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsProgramLookup,
    testing::Values(
        LookupCase{"empty name", "", {{"PATH", bin}}, failed("exec: no command")},
        LookupCase{"extension list order: .com before .exe",
                   "cmd",
                   {{"PATH", bin}},
                   at(R"(C:\bin\cmd.com)")},
        LookupCase{"PATHEXT decides the order, lower-cased",
                   "tool",
                   {{"PATH", bin}, {"PATHEXT", ".EXE;.BAT"}},
                   at(R"(C:\bin\tool.exe)")},
        LookupCase{"PATHEXT without dots",
                   "tool",
                   {{"PATH", bin}, {"PATHEXT", "BAT;EXE"}},
                   at(R"(C:\bin\tool.bat)")},
        LookupCase{"earlier folder wins whatever the extension",
                   "first",
                   {{"PATH", R"(C:\b;C:\a)"}},
                   at(R"(C:\b\first.com)")},
        LookupCase{"earlier folder wins, other order",
                   "first",
                   {{"PATH", R"(C:\a;C:\b)"}},
                   at(R"(C:\a\first.exe)")},
        LookupCase{"a name with an extension is tried as written first",
                   "ssh.exe",
                   {{"PATH", bin}},
                   at(R"(C:\bin\ssh.exe)")},
        LookupCase{"then with the extensions added",
                   "old.bat",
                   {{"PATH", bin}},
                   at(R"(C:\bin\old.bat.exe)")},
        LookupCase{"a name without extension is not tried as written",
                   "bare",
                   {{"PATH", bin}},
                   failed(R"(exec: "bare")" + notFound)},
        LookupCase{
            "a folder is no program", "dir", {{"PATH", R"(C:\a;C:\b)"}}, at(R"(C:\b\dir.exe)")},
        LookupCase{"not found", "tail", {{"PATH", bin}}, failed(R"(exec: "tail")" + notFound)},
        LookupCase{"no PATH at all", "cmd", {}, failed(R"(exec: "cmd")" + notFound)},
        LookupCase{"only in the current directory is refused",
                   "prog",
                   {{"PATH", bin}},
                   failed(R"(exec: "prog")" + relative)},
        LookupCase{"NoDefaultCurrentDirectoryInExePath skips the current directory",
                   "prog",
                   {{"PATH", bin}, {noDot, ""}},
                   failed(R"(exec: "prog")" + notFound)},
        LookupCase{"the current directory given by absolute path in PATH runs",
                   "prog",
                   {{"PATH", R"(C:\work)"}},
                   at(R"(C:\work\prog.exe)")},
        LookupCase{"same file written differently",
                   "prog",
                   {{"PATH", R"(c:/WORK/)"}},
                   at(R"(c:/WORK/prog.exe)")},
        LookupCase{"current-directory hit and a different first PATH hit",
                   "both",
                   {{"PATH", R"(C:\bin;C:\work)"}},
                   failed(R"(exec: "both")" + relative)},
        LookupCase{"different file is fine when the current directory is skipped",
                   "both",
                   {{"PATH", R"(C:\bin;C:\work)"}, {noDot, "1"}},
                   at(R"(C:\bin\both.exe)")},
        LookupCase{"relative PATH folder is refused",
                   "rel",
                   {{"PATH", R"(tools;C:\bin)"}, {noDot, ""}},
                   failed(R"(exec: "rel")" + relative)},
        LookupCase{"empty PATH piece is the current directory",
                   "prog",
                   {{"PATH", R"(;C:\bin)"}, {noDot, ""}},
                   failed(R"(exec: "prog")" + relative)},
        LookupCase{"drive-relative PATH folder is relative",
                   "drive",
                   {{"PATH", R"(D:x)"}},
                   failed(R"(exec: "drive")" + relative)},
        LookupCase{"quoted PATH piece holding a semicolon",
                   "semi",
                   {{"PATH", R"("C:\my;tools";C:\bin)"}},
                   at(R"(C:\my;tools\semi.exe)")},
        LookupCase{"dot-backslash names the current directory's program",
                   R"(.\prog)",
                   {{"PATH", bin}},
                   at(R"(.\prog.exe)")},
        LookupCase{"forward slash path", "./prog.exe", {{"PATH", bin}}, at("./prog.exe")},
        LookupCase{
            "absolute path gets the extensions", R"(C:\bin\tool)", {}, at(R"(C:\bin\tool.exe)")},
        LookupCase{"a colon makes a path", R"(D:\x\drive)", {}, at(R"(D:\x\drive.cmd)")},
        LookupCase{"path naming no file, backslashes doubled in the text",
                   R"(C:\nothing\x)",
                   {{"PATH", bin}},
                   failed(R"(exec: "C:\\nothing\\x")" + noFile)},
        LookupCase{"path naming a folder",
                   R"(C:\a\dir.exe)",
                   {},
                   failed(R"(exec: "C:\\a\\dir.exe")" + noFile)},
        LookupCase{"a relative path is not searched in PATH",
                   R"(sub\cmd)",
                   {{"PATH", bin}},
                   failed(R"(exec: "sub\\cmd")" + noFile)}));

} // namespace

namespace {

TEST(ParsePathExt, LowerCasesSplitsAndAddsTheDot) {
    using List = std::vector<std::string>;
    const List standard{".com", ".exe", ".bat", ".cmd"};
    // Empty pieces are dropped, so .exe;;.cmd; gives two extensions, and the order is kept because
    // it decides which file wins. EXE gains its missing dot and .Bat only changes case.
    const std::vector<std::pair<std::string, List>> cases{
        {"", standard},
        {";", standard},
        {".COM;.EXE;.BAT;.CMD;.VBS;.PY", {".com", ".exe", ".bat", ".cmd", ".vbs", ".py"}},
        {"EXE;.Bat", {".exe", ".bat"}},
        {".exe;;.cmd;", {".exe", ".cmd"}},
        {".PS1", {".ps1"}},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(parsePathExt(value), expected) << value;
}

} // namespace

namespace {

TEST(SplitWindowsSearchPath, SplitsAtSemicolonsOutsideQuotes) {
    using List = std::vector<std::string>;
    // Unlike the extension list, empty pieces are kept, since an empty PATH piece stands for the
    // current directory: C:\a;;C:\b; gives four pieces, two of them empty. Only a wholly empty
    // value gives none. Quotes are removed wherever they stand in a piece, and a semicolon between
    // them does not split.
    const std::vector<std::pair<std::string, List>> cases{
        {"", {}},
        {R"(C:\Windows)", {R"(C:\Windows)"}},
        {R"(C:\a;C:\b)", {R"(C:\a)", R"(C:\b)"}},
        {R"(C:\a;;C:\b;)", {R"(C:\a)", "", R"(C:\b)", ""}},
        {R"("C:\my;tools";C:\b)", {R"(C:\my;tools)", R"(C:\b)"}},
        {R"(C:\"Program Files"\x)", {R"(C:\Program Files\x)"}},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(splitWindowsSearchPath(value), expected) << value;
}

} // namespace

} // namespace velto::launch
