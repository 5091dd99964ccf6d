#include <gtest/gtest.h>

#include <map>

#include "store/ssh_config.h"

namespace velto::store {
namespace {

TEST(SshConfigLine, KeywordsIgnoreCaseAndTakeEqualsSignsQuotesAndComments) {
    struct Case {
        std::string line;
        std::string keyword;
        std::vector<std::string> arguments;
    };
    const std::vector<Case> cases{
        {"Host web1 web2", "host", {"web1", "web2"}},
        {"  HOST\tdb  ", "host", {"db"}},
        {"host=db", "host", {"db"}},
        {"Host = db", "host", {"db"}},
        {"hOsT   =   a b", "host", {"a", "b"}},
        {"Host \"my box\" other", "host", {"my box", "other"}},
        {"Host a\"b c\"d", "host", {"ab cd"}},
        {"Host web # the web server", "host", {"web"}},
        {"Host web#1", "host", {"web#1"}},
        {"Host web\r", "host", {"web"}},
        {"# Host commented", "", {}},
        {"   ", "", {}},
        {"", "", {}},
        {"Include conf.d/*.conf ~/.ssh/extra", "include", {"conf.d/*.conf", "~/.ssh/extra"}},
    };
    for (const auto& c : cases) {
        const SshConfigLine line = splitSshConfigLine(c.line);
        EXPECT_EQ(line.keyword, c.keyword) << c.line;
        EXPECT_EQ(line.arguments, c.arguments) << c.line;
    }
}

TEST(SshConfigAlias, OnlyPatternsNamingOneReachableHostCount) {
    for (const char* plain : {"web", "db.example.org", "10.0.0.1", "host_2", "ünïcode"})
        EXPECT_TRUE(isPlainHostAlias(plain)) << plain;
    for (const char* pattern : {"*", "*.internal", "web?", "!bastion", "-oProxyCommand=x", "my box",
                                "tab\there", "", "del\x7f"})
        EXPECT_FALSE(isPlainHostAlias(pattern)) << pattern;
}

TEST(SshConfigGlob, StarsAndQuestionMarks) {
    const std::vector<std::tuple<std::string, std::string, bool>> cases{
        {"*.conf", "a.conf", true},
        {"*.conf", "a.conf.bak", false},
        {"*", "", true},
        {"?", "", false},
        {"a?c", "abc", true},
        {"a*b*c", "axxbyyc", true},
        {"a*b*c", "axxbyy", false},
        {"*a", "bbba", true},
        {"conf", "conf", true},
        {"conf", "Conf", false},
        {"**x", "x", true},
    };
    for (const auto& [pattern, name, expected] : cases)
        EXPECT_EQ(matchesGlob(pattern, name), expected) << pattern << " " << name;
}

TEST(SshConfigInclude, RelativePathsLieInTheSshFolder) {
    const SshConfigFolders posix{"/home/u", "/home/u/.ssh", '/'};
    EXPECT_EQ(includedPath("conf.d/*", posix), "/home/u/.ssh/conf.d/*");
    EXPECT_EQ(includedPath("~/other", posix), "/home/u/other");
    EXPECT_EQ(includedPath("/etc/ssh/x", posix), "/etc/ssh/x");
    const SshConfigFolders windows{"C:\\Users\\u", "C:\\Users\\u\\.ssh", '\\'};
    EXPECT_EQ(includedPath("conf.d\\*", windows), "C:\\Users\\u\\.ssh\\conf.d\\*");
    EXPECT_EQ(includedPath("~/x", windows), "C:\\Users\\u\\x");
    EXPECT_EQ(includedPath("D:\\cfg", windows), "D:\\cfg");
}

// Files held in memory; a glob expands over the names that match it whole.
class MemoryFiles : public SshConfigFiles {
  public:
    explicit MemoryFiles(std::map<std::string, std::string> files) : files_(std::move(files)) {}
    std::optional<std::string> read(const std::string& path) const override {
        const auto it = files_.find(path);
        if (it == files_.end())
            return std::nullopt;
        return it->second;
    }
    std::vector<std::string> expand(const std::string& pattern) const override {
        std::vector<std::string> paths;
        for (const auto& [path, content] : files_) {
            if (matchesGlob(pattern, path))
                paths.push_back(path);
        }
        return paths;
    }

  private:
    std::map<std::string, std::string> files_;
};

TEST(SshHostAliases, FollowsIncludesInFileOrderAndTakesEachAliasOnce) {
    const SshConfigFolders folders{"/h", "/h/.ssh", '/'};
    const MemoryFiles files({
        {"/h/.ssh/conf.d/b.conf", "Host beta web1\n"},
        {"/h/.ssh/conf.d/a.conf", "Host alpha\nInclude ../deeper\n"},
        // Relative to the ssh folder, not to the including file.
        {"/h/.ssh/../deeper", "Host deep"},
        {"/h/extra", "host=extra"},
    });
    const std::string config = "Host web1 web2\n"
                               "  HostName example.org\n"
                               "Host *.internal !bastion bastion\n"
                               "Include conf.d/*.conf ~/extra missing/*\n"
                               "Host last\n";
    EXPECT_EQ(sshHostAliases(config, folders, files),
              (std::vector<std::string>{"web1", "web2", "bastion", "alpha", "deep", "beta", "extra",
                                        "last"}));
}

TEST(SshHostAliases, AnIncludeLoopStopsAtTheDepthSshAllows) {
    const SshConfigFolders folders{"/h", "/h/.ssh", '/'};
    const MemoryFiles files(
        std::map<std::string, std::string>{{"/h/.ssh/loop", "Host looped\nInclude loop\n"}});
    EXPECT_EQ(sshHostAliases("Include loop\n", folders, files),
              (std::vector<std::string>{"looped"}));
}

} // namespace
} // namespace velto::store
