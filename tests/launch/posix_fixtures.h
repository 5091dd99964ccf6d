#pragma once

// Helpers for tests that start real programs on a POSIX system.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace velto::testing_posix {

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velto-launch-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

inline void writeFile(const std::string& path, const std::string& content, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << content;
    chmod(path.c_str(), mode);
}

inline void writeScript(const std::string& path, const std::string& body) {
    writeFile(path, "#!/bin/sh\n" + body + "\n", 0755);
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Sets (or unsets) an environment variable for one test.
class ScopedEnvironmentVariable {
  public:
    ScopedEnvironmentVariable(const char* name, const std::optional<std::string>& value)
        : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        apply(value);
    }
    ~ScopedEnvironmentVariable() { apply(old_); }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

  private:
    void apply(const std::optional<std::string>& value) {
        if (value)
            setenv(name_.c_str(), value->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

    std::string name_;
    std::optional<std::string> old_;
};

class ScopedCurrentDirectory {
  public:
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

// Points one of the program's standard descriptors at a file while it lives,
// so that what the program and its children write there can be read back.
class RedirectedDescriptor {
  public:
    RedirectedDescriptor(int descriptor, const std::string& file, int flags)
        : descriptor_(descriptor), saved_(dup(descriptor)) {
        std::fflush(nullptr);
        const int target = open(file.c_str(), flags, 0644);
        dup2(target, descriptor_);
        close(target);
    }
    ~RedirectedDescriptor() {
        std::fflush(nullptr);
        dup2(saved_, descriptor_);
        close(saved_);
    }
    RedirectedDescriptor(const RedirectedDescriptor&) = delete;
    RedirectedDescriptor& operator=(const RedirectedDescriptor&) = delete;

  private:
    int descriptor_;
    int saved_;
};

// What a call wrote to standard output and standard error.
struct Captured {
    std::string out;
    std::string err;
};

template <typename Action> Captured captureOutput(const TempFolder& folder, Action action) {
    const std::string outFile = folder / "captured-stdout";
    const std::string errFile = folder / "captured-stderr";
    {
        const RedirectedDescriptor out(STDOUT_FILENO, outFile, O_WRONLY | O_CREAT | O_TRUNC);
        const RedirectedDescriptor err(STDERR_FILENO, errFile, O_WRONLY | O_CREAT | O_TRUNC);
        action();
    }
    return {readFile(outFile), readFile(errFile)};
}

} // namespace velto::testing_posix
