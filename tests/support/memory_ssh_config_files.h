#pragma once

// An ssh client configuration's files held in memory, for the ssh_config reader.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/ssh_config.h"

namespace velto::testing_support {

// A glob expands over the paths that it matches whole; each read is counted.
class MemorySshConfigFiles : public store::SshConfigFiles {
  public:
    explicit MemorySshConfigFiles(std::map<std::string, std::string> files)
        : files_(std::move(files)) {}

    std::optional<std::string> read(const std::string& path) const override {
        ++reads_[path];
        const auto it = files_.find(path);
        if (it == files_.end())
            return std::nullopt;
        return it->second;
    }
    std::vector<std::string> expand(const std::string& pattern) const override {
        if (pattern.find_first_of("*?") == std::string::npos)
            return {pattern};
        std::vector<std::string> paths;
        for (const auto& [path, content] : files_) {
            if (store::matchesGlob(pattern, path))
                paths.push_back(path);
        }
        return paths;
    }

    // How often each path was read.
    const std::map<std::string, int>& reads() const { return reads_; }

  private:
    std::map<std::string, std::string> files_;
    mutable std::map<std::string, int> reads_;
};

} // namespace velto::testing_support
