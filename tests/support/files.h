/*
 * Reads and writes whole files, converts between paths and UTF-8 text, and changes the process's
 * current directory for the length of a scope. File contents pass in binary, so line ends stay as
 * they are on every system, and a file that cannot be opened reads as empty text.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velto::testing_support {

// A path as UTF-8 text, and a path from UTF-8 text, on every system.
inline std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
inline std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Makes `folder` the current directory while it lives.
class ScopedCurrentDirectory {
  public:
    // The old folder is saved before the change, so a change that throws leaves nothing to undo.
    explicit ScopedCurrentDirectory(const std::filesystem::path& folder)
        : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~ScopedCurrentDirectory() { std::filesystem::current_path(old_); }
    ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
    ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

  private:
    std::filesystem::path old_;
};

} // namespace velto::testing_support
