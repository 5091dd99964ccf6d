// Loading and saving the real command file in a throwaway home folder: the whole road
// from the disk's page cache to the records and back, a save including its sync.
#include "store_bench_data.h"

#include "store/command_store.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace velto::bench {
namespace {

// A home folder holding the sample command file of `records` records while it lives.
class SampleHome {
  public:
    explicit SampleHome(std::size_t records)
        : folder_(std::filesystem::temp_directory_path() /
                  ("velto-bench-" + std::to_string(std::random_device()()))) {
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / ".commands.json", std::ios::binary) << sampleCommandFile(records);
        ::setenv("HOME", folder_.c_str(), 1);
    }
    ~SampleHome() { std::filesystem::remove_all(folder_); }
    SampleHome(const SampleHome&) = delete;
    SampleHome& operator=(const SampleHome&) = delete;

  private:
    std::filesystem::path folder_;
};

void BM_LoadFile(benchmark::State& state) {
    const auto records = static_cast<std::size_t>(state.range(0));
    const SampleHome home(records);
    for (auto _ : state) {
        store::LoadedCommands loaded = store::getAllCommands();
        if (loaded.error) {
            state.SkipWithError(loaded.error->errorText.c_str());
            break;
        }
        benchmark::DoNotOptimize(loaded);
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(sampleCommandFile(records).size()));
}
BENCHMARK(BM_LoadFile)->Apply(registerSizes);

// A save of the list as it was loaded, the records found in the read file's text.
void BM_SaveFile(benchmark::State& state) {
    const auto records = static_cast<std::size_t>(state.range(0));
    const SampleHome home(records);
    const store::LoadedCommands loaded = store::getAllCommands();
    if (loaded.error) {
        state.SkipWithError(loaded.error->errorText.c_str());
        return;
    }
    for (auto _ : state) {
        if (const auto error = store::saveAllCommands(loaded.commands)) {
            state.SkipWithError(error->errorText.c_str());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(sampleCommandFile(records).size()));
}
BENCHMARK(BM_SaveFile)->Apply(registerSizes);

// A menu's save: under the file's lock, the file read again and compared with what this
// run last wrote, then written; against a load, both timed in processor time of every
// thread (a large file is read by several at once).
void BM_SharedSaveFile(benchmark::State& state) {
    const auto records = static_cast<std::size_t>(state.range(0));
    const SampleHome home(records);
    const std::string path = store::getCommandsPath().path;
    store::CommandFileSession session;
    const store::LoadedCommands loaded = session.load(path, store::MissingFile::Fails);
    if (loaded.error) {
        state.SkipWithError(loaded.error->errorText.c_str());
        return;
    }
    const store::CommandChange change = store::CommandChange::create(loaded.commands.back());
    for (auto _ : state) {
        const store::CommandFileSession::Saved saved = session.save(path, loaded.commands, change);
        if (saved.error || saved.merged) {
            state.SkipWithError(saved.error ? saved.error->errorText.c_str() : "merged");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(sampleCommandFile(records).size()));
}
BENCHMARK(BM_SharedSaveFile)->Apply(registerSizes)->MeasureProcessCPUTime();
BENCHMARK(BM_LoadFile)->Apply(registerSizes)->MeasureProcessCPUTime();

} // namespace
} // namespace velto::bench
