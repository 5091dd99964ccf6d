// Memory running out where no code path chooses it: while the command file is loaded, in
// the filter's threads, and with nothing left even for the line. Each ends as a failed
// allocation does: the terminal given back, one line on standard error, status 1.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

#include "app/exit_paths.h"
#include "fatal_line.h"
#include "support/pty_child_posix.h"
#include "support/temp_folder.h"
#include "tui/key.h"
#include "tui/list.h"
#include "tui/list_source.h"
#include "tui/system_terminal.h"
#include "velto_process.h"

// A sanitizer serves the allocations itself, and refuses a program that limits its memory.
#if !defined(__SANITIZE_ADDRESS__)

namespace {

// Which allocations fail on purpose.
enum class Failing { None, OffTheChoosingThread, Everywhere };
std::atomic<Failing> failing{Failing::None};
std::thread::id choosingThread;

bool allocationFails() {
    switch (failing.load(std::memory_order_relaxed)) {
    case Failing::None:
        return false;
    case Failing::OffTheChoosingThread:
        return std::this_thread::get_id() != choosingThread;
    case Failing::Everywhere:
        return true;
    }
    return false;
}

// As the standard library allocates: a failure calls the new-handler until it makes room
// or ends the process; without one it throws std::bad_alloc.
void* allocate(std::size_t size) {
    for (;;) {
        if (!allocationFails()) {
            if (void* memory = std::malloc(size == 0 ? 1 : size))
                return memory;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

void* allocateOrNull(std::size_t size) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

// Every allocation of the test program goes through `allocate`, and every release to free.
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace velto::app {
namespace {

using testing::runVeltoWithin;
using testing_support::exitCode;
using testing_support::PtyChild;
using testing_support::sameModes;

constexpr const char* allocationFailed = "Error allocating memory:";
constexpr const char* noMemory = "Cannot allocate memory";

// Enough entries for the filter to match them in parts on several threads.
class ManyEntries : public tui::ListSource {
  public:
    std::size_t count() const override { return 300000; }
    std::string_view mainText(std::size_t) const override { return "entry"; }
    std::string_view secondaryText(std::size_t) const override { return "echo entry"; }
    char32_t shortcut(std::size_t) const override { return 0; }
    void run(std::size_t) override {}
};

TEST(OutOfMemory, InTheFilterEndsWithTheLineAfterTheTerminalIsGivenBack) {
    const std::map<Failing, const char*> cases = {
        {Failing::OffTheChoosingThread, "the filter's threads find no memory"},
        {Failing::Everywhere, "no memory is left on any thread, not even for the line"},
    };
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one processor: the filter runs on one thread";
    for (const auto& [where, what] : cases) {
        SCOPED_TRACE(what);
        PtyChild child([where] {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            ManyEntries entries;
            tui::List list;
            list.addItems(entries);
            auto terminal = tui::createSystemTerminal();
            if (terminal->open())
                return 10;
            restoreTerminalOnEveryExit();
            list.handleKey(tui::Key::ctrl('f'));
            try {
                choosingThread = std::this_thread::get_id();
                failing = where;
                list.handleKey(tui::Key::character('e'));
            } catch (...) {
                failing = Failing::None;
                return 12; // the failure came back as an exception
            }
            failing = Failing::None;
            return 11; // the filter found memory after all
        });
        ASSERT_TRUE(child.started());
        EXPECT_EQ(exitCode(child.wait()), 1);
        EXPECT_TRUE(sameModes(child.currentModes(), child.initialModes()));
        const std::optional<std::string> after = child.outputAfterGivingBack();
        ASSERT_TRUE(after);
        EXPECT_TRUE(testing_app::isFatalLineText(*after, allocationFailed, noMemory)) << *after;
    }
}

// The smallest address-space limit, in steps of a mebibyte, under which the program starts.
std::size_t startingLimit(const testing_support::TempFolder& home) {
    for (std::size_t limit = 1024; limit <= 256 * 1024; limit += 1024) {
        if (runVeltoWithin(limit, home, {"--version"}).status == 0)
            return limit;
    }
    return 0;
}

// The real program under address-space limits from just enough to start to more than
// enough for the file: each run lists every record or ends with one line and status 1,
// never by a signal. At first the file finds no room (a read failure that names it);
// then the file is read and its records find none.
TEST(OutOfMemory, WhileTheCommandFileLoadsEndsWithTheLine) {
    const testing_support::TempFolder home;
    const std::string path = home / ".commands.json";
    constexpr std::size_t records = 100000;
    std::string text = "[";
    for (std::size_t i = 0; i < records; ++i) {
        text += (i == 0 ? "" : ",");
        text += R"({"name":"n)" + std::to_string(i) + R"(","command":"echo )" + std::to_string(i) +
                R"(","type":"Command"})";
    }
    text += "]";
    testing_support::writeFile(path, text);
    const std::size_t fileKibibytes = text.size() / 1024;

    const std::size_t least = startingLimit(home);
    ASSERT_GT(least, 0u);
    std::map<std::string, int> outcomes; // what ended each run, and how often
    for (std::size_t limit = least; limit <= least + 8 * fileKibibytes;
         limit += fileKibibytes / 8) {
        const testing::ProcessResult result = runVeltoWithin(limit, home, {"--list"});
        std::string outcome;
        if (result.status == 0 && result.err.empty())
            outcome = "listed";
        else if (result.status == 1 &&
                 testing_app::isFatalLineText(result.err, allocationFailed, noMemory))
            outcome = "no room for the records";
        else if (result.status == 1 &&
                 testing_app::isFatalLineText(
                     result.err, "Error reading command file:", "read " + path + ": " + noMemory))
            outcome = "no room for the file";
        else
            outcome = "status " + std::to_string(result.status) + ", " + result.err;
        ++outcomes[outcome];
        if (outcome == "listed")
            break;
    }
    std::vector<std::string> ended;
    for (const auto& [outcome, runs] : outcomes)
        ended.push_back(outcome);
    EXPECT_EQ(ended, (std::vector<std::string>{"listed", "no room for the file",
                                               "no room for the records"}))
        << ::testing::PrintToString(outcomes);
}

} // namespace
} // namespace velto::app

#endif
