// The ssh_config reader on arbitrary configurations, with Include resolved in files held
// in memory. The input is the configuration, then the contents of the files "config",
// "a", "conf.d/b", "conf.d/*c" and "../up", each after a NUL byte, all in the ssh folder.
// For every input the reading ends, and:
// - no file is read twice, and nothing but the files named by Include lines is read;
// - every alias is a host name, every refused pattern is no host name and no wildcard,
//   each of them once;
// - Include is cut only at the depth ssh allows, and only then.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "store/ssh_config.h"
#include "support/memory_ssh_config_files.h"

namespace {

using namespace velto::store;

[[noreturn]] void fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void expectEachOnce(const std::vector<std::string>& texts, const char* what) {
    std::set<std::string> seen;
    for (const std::string& text : texts) {
        if (!seen.insert(text).second)
            fail(what, text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view folder = "/h/.ssh/";
    constexpr std::string_view names[] = {"config", "a", "conf.d/b", "conf.d/*c", "../up"};
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (parts.size() <= std::size(names)) {
        const std::size_t end = input.find('\0', start);
        parts.push_back(input.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    std::map<std::string, std::string> contents;
    for (std::size_t i = 1; i < parts.size(); ++i)
        contents[std::string(folder) + std::string(names[i - 1])] = parts[i];

    const SshConfigFolders folders{"/h", "/h/.ssh", '/'};
    const velto::testing_support::MemorySshConfigFiles files(contents);
    const SshConfigHosts hosts = sshHostAliases(parts[0], "/h/.ssh/config", folders, files);

    for (const auto& [path, count] : files.reads()) {
        if (count > 1)
            fail("read more than once", path);
        if (path == "/h/.ssh/config")
            fail("the configuration itself read again", path);
    }
    expectEachOnce(hosts.aliases, "alias twice");
    expectEachOnce(hosts.notHostNames, "refused pattern twice");
    expectEachOnce(hosts.tooDeep, "deep include twice");
    for (const std::string& alias : hosts.aliases) {
        if (classifyHostPattern(alias) != HostPattern::Name)
            fail("an alias that is no host name", alias);
    }
    for (const std::string& pattern : hosts.notHostNames) {
        if (classifyHostPattern(pattern) != HostPattern::NotHostName)
            fail("a refused pattern that is a name or a wildcard", pattern);
    }
    // Five files can nest five deep at most when none is read twice.
    if (!hosts.tooDeep.empty())
        fail("Include cut short of the depth ssh allows", hosts.tooDeep.front());
    return 0;
}
