// How a whole file is read, against a file that tells a size and serves reads from
// memory: the room it takes, a file that changed since it was opened, a read that fails,
// and more than memory holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "store/whole_file.h"

namespace velto::store {
namespace {

class MemoryFile : public FileReader {
  public:
    MemoryFile(std::string content, std::size_t toldSize)
        : content_(std::move(content)), toldSize_(toldSize) {}

    // Reads from `failAt` on fail.
    std::size_t failAt = std::string::npos;

    std::size_t sizeAtOpen() const override { return toldSize_; }

    Read readAt(std::size_t offset, char* data, std::size_t size) const override {
        reads_ += 1;
        if (offset >= failAt)
            return {0, fileError(FileStep::Read, "f", "Input/output error")};
        if (offset >= content_.size())
            return {0, std::nullopt};
        // Never more than a part at once, as a system may do.
        const std::size_t count = std::min({size, content_.size() - offset, maxRead});
        content_.copy(data, count, offset);
        return {count, std::nullopt};
    }

    int reads() const { return reads_; }

    static constexpr std::size_t maxRead = 1 << 20;

  private:
    std::string content_;
    std::size_t toldSize_;
    mutable std::atomic<int> reads_ = 0;
};

std::string lettered(std::size_t size) {
    std::string text(size, ' ');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('a' + i * 7 % 26);
    return text;
}

TEST(WholeFile, ReadsEverythingInRoomForTheToldSizeOrGrownByDoubling) {
    constexpr std::size_t mib = 1 << 20;
    struct Case {
        const char* what;
        std::size_t size;
        std::size_t toldSize;
        std::size_t capacity; // the room the text ends up in
    };
    const Case cases[] = {
        {"empty", 0, 0, 4096},
        {"small", 100, 100, 4096},
        {"told size, one byte more", 10000, 10000, 10001},
        {"no size told", 10000, 0, 16384},
        {"grew since opened", 5000, 4095, 8192},
        {"shrank since opened", 3000, 9000, 9001},
        {"large, in pieces", 16 * mib + 3, 16 * mib + 3, 16 * mib + 4},
        {"large, grew since opened", 17 * mib, 16 * mib, 32 * mib + 2},
        {"large, shrank since opened", 16 * mib, 20 * mib, 20 * mib + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = lettered(c.size);
        const MemoryFile file(text, c.toldSize);
        FileText content;
        EXPECT_EQ(readAll(file, "f", content), std::nullopt);
        EXPECT_TRUE(content.view() == text) << content.size() << " bytes of " << text.size();
        EXPECT_EQ(content.capacity(), c.capacity);
    }
}

TEST(WholeFile, ALargeFileIsReadInPiecesAtOnce) {
    const std::string text = lettered(32 << 20);
    const MemoryFile file(text, text.size());
    FileText content;
    ASSERT_EQ(readAll(file, "f", content), std::nullopt);
    EXPECT_TRUE(content.view() == text);
    // Four pieces of 8 MiB in reads of at most 1 MiB, and the one that finds the end.
    EXPECT_EQ(file.reads(), 33);
}

TEST(WholeFile, AFailingReadIsTheError) {
    for (const std::size_t size : {std::size_t{10000}, std::size_t{20 << 20}}) {
        SCOPED_TRACE(size);
        MemoryFile file(lettered(size), size);
        file.failAt = size / 2;
        FileText content;
        EXPECT_EQ(readAll(file, "f", content)->text, "read f: Input/output error");
    }
}

#if !defined(__SANITIZE_ADDRESS__)
// Sanitizers end a process on an allocation this large instead of failing it.
TEST(WholeFile, MoreThanMemoryHoldsIsAReadFailure) {
    const MemoryFile file("[]", std::size_t{1} << 62);
    FileText content;
    const std::optional<FileError> error = readAll(file, "/home/u/.commands.json", content);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->step, FileStep::Read);
    EXPECT_EQ(error->text, "read /home/u/.commands.json: " + outOfMemoryMessage());
    EXPECT_EQ(content.size(), 0u);
}
#endif

// A save compares the file with what it last wrote: every byte counts, in pieces that
// meet at any place, and the size the system tells only ever proves a difference.
TEST(WholeFile, ComparesEveryByteWithTheTextExpected) {
    const std::string text = lettered(3 * MemoryFile::maxRead + 17);
    std::string lastByte = text;
    lastByte.back() = '!';
    std::string firstOfSecondPiece = text;
    firstOfSecondPiece[MemoryFile::maxRead] = '!';
    struct Case {
        const char* what;
        std::string content;
        std::size_t toldSize;
        bool same;
    };
    const Case cases[] = {
        {"the same", text, text.size(), true},
        {"the same, no size told", text, 0, true},
        {"the last byte differs", lastByte, text.size(), false},
        {"a byte of the second piece differs", firstOfSecondPiece, text.size(), false},
        {"one byte shorter", text.substr(1), 0, false},
        {"one byte longer", text + "x", 0, false},
        {"another size told", text, text.size() + 1, false},
        {"empty", "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MemoryFile file(c.content, c.toldSize);
        const Comparison comparison = compareWhole(file, text);
        EXPECT_FALSE(comparison.error);
        EXPECT_EQ(comparison.same, c.same);
    }
    MemoryFile failing(text, text.size());
    failing.failAt = MemoryFile::maxRead;
    const Comparison failed = compareWhole(failing, text);
    ASSERT_TRUE(failed.error);
    EXPECT_FALSE(failed.same);
}

} // namespace
} // namespace velto::store
