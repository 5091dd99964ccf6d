#pragma once

// A throwaway home folder holding the command file, for tests of the real store, and the
// tools its failure tests need.

#include <gtest/gtest.h>

#include "store/command_store.h"
#include "store_results.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// While it lives: acts as the unprivileged user "nobody" when running as root, so that
// permission bits apply. Only the effective ids change, so they can be given back.
class Unprivileged {
  public:
    Unprivileged() {
        if (::geteuid() != 0)
            return;
        groups_.resize(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
        groups_.resize(static_cast<std::size_t>(
            std::max(::getgroups(static_cast<int>(groups_.size()), groups_.data()), 0)));
        group_ = ::getegid();
        active_ = ::setgroups(0, nullptr) == 0 && ::setegid(65534) == 0 && ::seteuid(65534) == 0;
        EXPECT_TRUE(active_) << "dropping privileges: " << std::strerror(errno);
    }
    ~Unprivileged() {
        if (::geteuid() == 0 || ::seteuid(0) != 0)
            return;
        EXPECT_EQ(::setegid(group_), 0);
        EXPECT_EQ(::setgroups(groups_.size(), groups_.data()), 0);
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

  private:
    std::vector<gid_t> groups_;
    gid_t group_ = 0;
    bool active_ = false;
};

// While it lives: a write beyond `bytes` raises SIGXFSZ, which ends the process unless the
// writer sets it aside. Only the soft limit is lowered, so that it can be raised again.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &previous_), 0);
        const rlimit limit{bytes, previous_.rlim_max};
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0) << std::strerror(errno);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &previous_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit previous_{};
};

class CommandStore : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velto-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // An unprivileged user must be able to reach the file.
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
