/*
 * Checks how the text of an ssh client configuration becomes a list of host aliases, from the
 * smallest step up. The first tests take the steps alone: splitting a line into keyword and
 * arguments, classifying a Host pattern, matching a glob, and turning an Include argument into a
 * path. The rest run sshHostAliases, which combines them: it gets the main text with that text's
 * own path, and finds included files in a map held in memory. Its result keeps accepted aliases,
 * refused patterns and paths nested too deeply apart.
 */
#include <gtest/gtest.h>

#include <map>

#include "store/ssh_config.h"
#include "support/memory_ssh_config_files.h"

namespace velto::store {
namespace {

using testing_support::MemorySshConfigFiles;

// The keyword comes back in lower case, and an equals sign with or without blanks around it
// separates it from the arguments. Quotes group and then vanish, even inside a word: a"b c"d is
// the one argument ab cd. A # opens a comment only where a word would start, so web#1 stays whole.
// The carriage return of a CRLF line end is dropped, and a blank or comment line gives an empty
// keyword with no arguments.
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

// A wildcard decides before any forbidden character does: a$(touch*) is a Wildcard because of its
// star, while the similar pattern without one is NotHostName. Letters of any script pass as long
// as the bytes are valid UTF-8.
TEST(SshConfigAlias, NamesImportWildcardsPassSilentlyAndAllElseIsNoHostName) {
    const std::vector<std::pair<std::string, HostPattern>> cases{
        {"web", HostPattern::Name},
        {"db.example.org", HostPattern::Name},
        {"10.0.0.1", HostPattern::Name},
        {"host_2", HostPattern::Name},
        {"prod-db", HostPattern::Name},
        {"ünïcode", HostPattern::Name},
        {"café", HostPattern::Name},
        {"сервер", HostPattern::Name},
        {"東京-1", HostPattern::Name},
        {"नमस्ते", HostPattern::Name}, // vowel signs are marks
        {"*", HostPattern::Wildcard},
        {"*.internal", HostPattern::Wildcard},
        {"web?", HostPattern::Wildcard},
        {"!bastion", HostPattern::Wildcard},
        {"a$(touch*)", HostPattern::Wildcard},
        {"prod-db$(touch${IFS}/tmp/x)", HostPattern::NotHostName},
        {"a;reboot", HostPattern::NotHostName},
        {"a`id`", HostPattern::NotHostName},
        {"a|b", HostPattern::NotHostName},
        {"a&b", HostPattern::NotHostName},
        {"a'b", HostPattern::NotHostName},
        {"a\\b", HostPattern::NotHostName},
        {"user@host", HostPattern::NotHostName},
        {"host:22", HostPattern::NotHostName},
        {"a/b", HostPattern::NotHostName},
        {"-oProxyCommand=x", HostPattern::NotHostName},
        {"my box", HostPattern::NotHostName},
        {"tab\there", HostPattern::NotHostName},
        {"", HostPattern::NotHostName},
        {"del\x7f", HostPattern::NotHostName},
        {"caf\xe9", HostPattern::NotHostName},         // Latin-1, not UTF-8
        {"evil\u202Egnp", HostPattern::NotHostName},   // reverses the text after it
        {"zero\u200Bwidth", HostPattern::NotHostName}, // invisible
        {"a\uFF04b", HostPattern::NotHostName},        // fullwidth dollar sign
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(classifyHostPattern(pattern), expected) << pattern;
}

// The pattern must cover the whole name, and case counts. In a*b*c against axxbyyc the stars take
// xx and yy; without the last c nothing is left for the pattern's end. A star in the pattern has
// to be tried as a wildcard before it is compared as a character: in x* against x*y, taking both
// stars as equal characters would leave y unmatched.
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
        // Names may hold the wildcards themselves: there they are plain characters.
        {"*", "a*b", true},
        {"*", "*", true},
        {"*.conf", "*.conf", true},
        {"x*", "x*y", true},
        {"?", "*", true},
        {"a*", "*a", false},
        {"\\*", "x", false},
    };
    for (const auto& [pattern, name, expected] : cases)
        EXPECT_EQ(matchesGlob(pattern, name), expected) << pattern << " " << name;
}

TEST(SshConfigInclude, RelativePathsLieInTheSshFolder) {
    const SshConfigFolders posix{"/home/u", "/home/u/.ssh", '/'};
    EXPECT_EQ(includedPath("conf.d/*", posix), "/home/u/.ssh/conf.d/*");
    EXPECT_EQ(includedPath("~/other", posix), "/home/u/other");
    EXPECT_EQ(includedPath("/etc/ssh/x", posix), "/etc/ssh/x");
    // The separator comes from the folders, not from the platform the test runs on, so ~/x is
    // joined with a backslash here. A path with a drive letter counts as absolute.
    const SshConfigFolders windows{"C:\\Users\\u", "C:\\Users\\u\\.ssh", '\\'};
    EXPECT_EQ(includedPath("conf.d\\*", windows), "C:\\Users\\u\\.ssh\\conf.d\\*");
    EXPECT_EQ(includedPath("~/x", windows), "C:\\Users\\u\\x");
    EXPECT_EQ(includedPath("D:\\cfg", windows), "D:\\cfg");
}

TEST(SshHostAliases, FollowsIncludesInFileOrderAndTakesEachAliasOnce) {
    const SshConfigFolders folders{"/h", "/h/.ssh", '/'};
    // The keys are paths exactly as they are put together: the .. in /h/.ssh/../deeper is not
    // resolved.
    const MemorySshConfigFiles files({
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
    const SshConfigHosts hosts = sshHostAliases(config, "/h/.ssh/config", folders, files);
    EXPECT_EQ(hosts.aliases, (std::vector<std::string>{"web1", "web2", "bastion", "alpha", "deep",
                                                       "beta", "extra", "last"}));
    EXPECT_TRUE(hosts.notHostNames.empty());
    EXPECT_TRUE(hosts.tooDeep.empty());
}

TEST(SshHostAliases, HostPatternsThatAreNoHostNamesAreListedOnceAndNotImported) {
    const SshConfigFolders folders{"/h", "/h/.ssh", '/'};
    const MemorySshConfigFiles files(std::map<std::string, std::string>{});
    // The quoted "a b" reaches the classification as one argument with a blank in it, hence its
    // refusal. *.lan shows up in neither list.
    const SshConfigHosts hosts =
        sshHostAliases("Host ok prod-db$(touch${IFS}/tmp/x) *.lan\n"
                       "Host caf\xe9 ok \"a b\"\nHost prod-db$(touch${IFS}/tmp/x)\n",
                       "/h/.ssh/config", folders, files);
    EXPECT_EQ(hosts.aliases, std::vector<std::string>{"ok"});
    EXPECT_EQ(hosts.notHostNames,
              (std::vector<std::string>{"prod-db$(touch${IFS}/tmp/x)", "caf\xe9", "a b"}));
}

// The star in *starred belongs to the file's name, so a path found by a glob must be read as it is
// and not expanded again.
TEST(SshHostAliases, IncludeReadsNamesHoldingWildcards) {
    const SshConfigFolders folders{"/h", "/h/.ssh", '/'};
    const MemorySshConfigFiles files(
        {{"/h/.ssh/conf.d/*starred", "Host starred\n"}, {"/h/.ssh/conf.d/plain", "Host plain\n"}});
    EXPECT_EQ(sshHostAliases("Include conf.d/*\n", "/h/.ssh/config", folders, files).aliases,
              (std::vector<std::string>{"starred", "plain"}));
}

TEST(SshHostAliases, AFileIsReadOnceSoIncludeLoopsEnd) {
    const SshConfigFolders folders{"/h", "/h/.ssh", '/'};
    const std::string fanOut = "Host looped\nInclude config config config loop loop\n";
    const MemorySshConfigFiles files(std::map<std::string, std::string>{
        {"/h/.ssh/config", fanOut},
        {"/h/.ssh/loop", "Host other\nInclude loop config\n"},
    });
    // The path passed with the text is what lets an Include of config be recognised as the file
    // already being read.
    const SshConfigHosts hosts = sshHostAliases(fanOut, "/h/.ssh/config", folders, files);
    EXPECT_EQ(hosts.aliases, (std::vector<std::string>{"looped", "other"}));
    // An empty list shows that the loop ended because files were already seen, not because the
    // depth limit cut it off.
    EXPECT_TRUE(hosts.tooDeep.empty());
    // The configuration itself was given, not read; the loop's file once.
    EXPECT_EQ(files.reads(), (std::map<std::string, int>{{"/h/.ssh/loop", 1}}));
}

TEST(SshHostAliases, NestingStopsAtTheDepthSshAllowsAndSaysWhere) {
    const SshConfigFolders folders{"/h", "/h/.ssh", '/'};
    std::map<std::string, std::string> chain;
    // Two files more than the limit exist, so the chain can end early only through the depth
    // check, not because a file is missing.
    for (int level = 1; level <= maximumIncludeDepth + 2; ++level) {
        chain["/h/.ssh/" + std::to_string(level)] =
            "Host level" + std::to_string(level) + "\nInclude " + std::to_string(level + 1) + "\n";
    }
    const MemorySshConfigFiles files(chain);
    const SshConfigHosts hosts = sshHostAliases("Include 1\n", "/h/.ssh/config", folders, files);
    // Asserted rather than expected, since back() on an empty vector is undefined.
    ASSERT_EQ(hosts.aliases.size(), static_cast<std::size_t>(maximumIncludeDepth));
    // These literals hold for a limit of 16 and must change with maximumIncludeDepth. File 16 is
    // still read; its Include of 17 is reported and not followed, so 18 is never reached.
    EXPECT_EQ(hosts.aliases.back(), "level16");
    EXPECT_EQ(hosts.tooDeep, std::vector<std::string>{"/h/.ssh/17"});
}

} // namespace
} // namespace velto::store
