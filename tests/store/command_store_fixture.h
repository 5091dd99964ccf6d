#pragma once

// A throwaway home folder holding the command file, for tests of the real store, and the
// tools its failure tests need.

#include <gtest/gtest.h>

#include "fatal_line.h"
#include "store/command_store.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velto::store::fixtures {

namespace fs = std::filesystem;

inline const CommandList twoRecords = {{"Build", "make all", "Command"},
                                       {"Backups", "ssh backup-box", "SSH"}};
inline constexpr std::string_view twoRecordsText =
    R"([{"name":"Build","command":"make all","type":"Command"},{"name":"Backups","command":"ssh backup-box","type":"SSH"}])";

// In a forked child: continue as the unprivileged user "nobody" when running as root, so
// that permission bits apply.
inline void becomeUnprivileged() {
    if (::geteuid() != 0)
        return;
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
        std::perror("dropping privileges");
        std::_Exit(99);
    }
}

// In a forked child: a write beyond `bytes` raises SIGXFSZ, which ends the process unless
// the writer sets it aside.
inline void limitFileSize(rlim_t bytes) {
    const rlimit limit{bytes, bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        std::perror("setrlimit");
        std::_Exit(99);
    }
}

class CommandStore : public ::testing::Test {
  protected:
    void SetUp() override {
        // Death tests fork without re-running the test, so the child acts on this folder.
        GTEST_FLAG_SET(death_test_style, "fast");
        std::string pattern = (fs::temp_directory_path() / "velto-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // An unprivileged child must be able to reach the file.
        fs::permissions(folder, fs::perms(0755));
        path = (folder / ".commands.json").string();
        if (const char* home = std::getenv("HOME"))
            savedHome = home;
        ::setenv("HOME", folder.c_str(), 1);
    }

    void TearDown() override {
        if (savedHome)
            ::setenv("HOME", savedHome->c_str(), 1);
        else
            ::unsetenv("HOME");
        fs::permissions(folder, fs::perms(0755));
        fs::remove_all(folder);
    }

    void writeFile(std::string_view content, int mode = 0644) const {
        std::ofstream(path, std::ios::binary) << content;
        fs::permissions(path, fs::perms(mode));
    }

    std::string readFile() const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    static std::vector<std::string> entries(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    std::string path;
    std::optional<std::string> savedHome;
};

} // namespace velto::store::fixtures
