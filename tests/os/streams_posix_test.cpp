/*
 * Writes to standard output while its descriptor points at a file, then reads that file to see
 * which bytes arrived and when. The redirection lasts as long as its object, so each inner block
 * ends with the old output back in place.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <ostream>
#include <unistd.h>

#include "os/streams.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace velto::os {
namespace {

// Points standard output at a file while it lives.
class StandardOutputToFile {
  public:
    explicit StandardOutputToFile(const std::string& path) : saved_(::dup(STDOUT_FILENO)) {
        // Test output still in the C buffer goes to the old target first; later it would land in
        // the file and spoil the comparison.
        std::fflush(stdout);
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        redirected_ = file >= 0 && ::dup2(file, STDOUT_FILENO) == STDOUT_FILENO;
        ::close(file);
    }
    ~StandardOutputToFile() {
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }
    // A copy would restore and close the same saved descriptor twice.
    StandardOutputToFile(const StandardOutputToFile&) = delete;
    StandardOutputToFile& operator=(const StandardOutputToFile&) = delete;
    bool redirected() const { return redirected_; }

  private:
    int saved_;
    bool redirected_ = false;
};

TEST(StandardOutput, TextGoesOutWholeAtAFlushAndUnchangedToAFile) {
    const testing_support::TempFolder folder;
    const std::string path = folder / "out";
    const std::string text = "Gr\xc3\xbc\xc3\x9f"
                             "e \xe2\x9c\x93 \xf0\x9f\x98\x80\ttab\n";
    {
        const StandardOutputToFile redirect(path);
        ASSERT_TRUE(redirect.redirected());
        std::ostream& out = standardOutput();
        out << text.substr(0, 3); // ends inside the two bytes of "ü"
        EXPECT_EQ(testing_support::readFile(path), "") << "nothing before the flush";
        out << text.substr(3) << std::flush;
        EXPECT_EQ(testing_support::readFile(path), text);
        // No flush follows: writeStandardOutput must deliver its text before it returns.
        writeStandardOutput("more");
        EXPECT_EQ(testing_support::readFile(path), text + "more");
    }
}

TEST(StandardOutput, AWriteThatFailsSaysWhy) {
    {
        // On Linux this device can be opened, but writes to it fail as on a full disk.
        const StandardOutputToFile redirect("/dev/full");
        ASSERT_TRUE(redirect.redirected());
        const auto error = writeStandardOutput("lost");
        ASSERT_TRUE(error);
        EXPECT_EQ(error->text, "No space left on device");
    }
    const testing_support::TempFolder folder;
    const StandardOutputToFile redirect(folder / "out");
    // The earlier failure must not stick: a write to a good file reports no error.
    EXPECT_FALSE(writeStandardOutput("kept"));
}

} // namespace
} // namespace velto::os
