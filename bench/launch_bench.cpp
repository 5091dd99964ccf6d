// Launch overhead: `execute` (echo line, PATH search, spawn with default
// signals, wait) against a bare posix_spawn and wait of the same file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <spawn.h>
#include <sstream>
#include <streambuf>
#include <sys/wait.h>

#include "launch/launch.h"
#include "launch/program_lookup.h"

// POSIX leaves the declaration of environ to the program; the bare spawn below passes it on so
// that the child gets this process's environment.
extern char** environ;

namespace {

class DiscardingBuffer : public std::streambuf {
  protected:
    // Returning the character reports a successful write; an end-of-file value would mark the
    // stream as bad and later output would be skipped.
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

const char* const program = "true";

void executeTrue(benchmark::State& state) {
    // One untimed run checks the echo line, so a launch that prints anything else is reported
    // instead of measured.
    std::ostringstream check;
    velto::launch::execute(program, {}, check, velto::launch::runProgram);
    if (check.str() != "> true\n") {
        state.SkipWithError(check.str().c_str());
        return;
    }
    DiscardingBuffer discard;
    std::ostream out(&discard);
    for (auto _ : state)
        velto::launch::execute(program, {}, out, velto::launch::runProgram);
}

void barePosixSpawnTrue(benchmark::State& state) {
    // The PATH search runs once, before the loop, so only the spawn and the wait are timed.
    const char* searchPath = std::getenv("PATH");
    const auto found = velto::launch::findPosixProgram(program, searchPath ? searchPath : "",
                                                       velto::launch::systemFileProbe());
    if (!found.found()) {
        state.SkipWithError(found.errorText.c_str());
        return;
    }
    std::string argument0 = program;
    char* argv[] = {argument0.data(), nullptr};
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, found.path.c_str(), nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("posix_spawn failed");
            return;
        }
        int status = 0;
        // Waiting also reaps the child; otherwise each iteration would leave a zombie process.
        waitpid(child, &status, 0);
        benchmark::DoNotOptimize(status);
    }
}

} // namespace

// Wall time, since the parent's own processor time leaves out the child's run.
BENCHMARK(executeTrue)->UseRealTime();
BENCHMARK(barePosixSpawnTrue)->UseRealTime();
