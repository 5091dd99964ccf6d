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

#include "support/files.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace velto::testing_posix {

using testing_support::readFile;
using testing_support::ScopedCurrentDirectory;
using testing_support::ScopedEnvironmentVariable;
using testing_support::TempFolder;

inline void writeFile(const std::string& path, const std::string& content, mode_t mode = 0644) {
    testing_support::writeFile(path, content);
    chmod(path.c_str(), mode);
}

inline void writeScript(const std::string& path, const std::string& body) {
    writeFile(path, "#!/bin/sh\n" + body + "\n", 0755);
}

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
