/*
 * Measures how fast command lists are turned into file text and back, for generated samples and
 * for files named in the environment. The sample lists and their encoded texts are built on first
 * use and kept for each size, so the benchmarks share them and building them stays out of the
 * timed loops. Throughput is counted in bytes of the file text in both directions, which makes
 * reading and writing comparable.
 */
#include "store_bench_data.h"

#include "store/command_codec.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace velto::bench {

const store::CommandList& sampleCommands(std::size_t records) {
    static std::map<std::size_t, store::CommandList> cache;
    // A std::map keeps its nodes in place, so references handed out earlier stay valid when
    // another size is added.
    store::CommandList& list = cache[records];
    if (!list.empty())
        return list;
    list.reserve(records);
    for (std::size_t i = 0; i < records; ++i) {
        const std::string n = std::to_string(i);
        // The order of the tests matters, as a multiple of 16 is also even. Of every 32 records, 2
        // have backslashes that JSON must escape (0 and 16), 1 is Cyrillic (1), 14 are build
        // targets and 15 are backup hosts.
        if (i % 16 == 0) {
            list.push_back(
                {"Logs & <errors> " + n, R"(notepad C:\logs\app-)" + n + R"(.log)", "Command"});
        } else if (i % 32 == 1) {
            list.push_back({"Сервер " + n, "ssh админ@сервер-" + n + ".пример", "SSH"});
        } else if (i % 2 == 0) {
            list.push_back({"Build target " + n, "make -C projects/app-" + n + " all", "Command"});
        } else {
            list.push_back(
                {"Backup host " + n, "ssh -p 2222 backup@backup-" + n + ".example.com", "SSH"});
        }
    }
    return list;
}

const std::string& sampleCommandFile(std::size_t records) {
    static std::map<std::size_t, std::string> cache;
    std::string& text = cache[records];
    if (text.empty())
        text = store::encodeCommands(sampleCommands(records)).view();
    return text;
}

namespace {

void BM_Decode(benchmark::State& state) {
    const std::string& text = sampleCommandFile(static_cast<std::size_t>(state.range(0)));
    const auto scanner = static_cast<store::json_bytes::Scanner>(state.range(1));
    for (auto _ : state) {
        // The reader keeps the text it reads, as the store hands it the file's bytes.
        state.PauseTiming();
        store::FileText content(text);
        state.ResumeTiming();
        store::DecodedCommands decoded = store::decodeCommands(std::move(content), scanner);
        if (decoded.error)
            state.SkipWithError(decoded.error->c_str());
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetLabel(store::json_bytes::scannerName(scanner));
}
BENCHMARK(BM_Decode)->Apply(registerSizesAndScanners);

void BM_Encode(benchmark::State& state) {
    const auto records = static_cast<std::size_t>(state.range(0));
    const store::CommandList& commands = sampleCommands(records);
    // Asked for before the loop, because the first call for a size encodes the whole list.
    const std::size_t size = sampleCommandFile(records).size();
    const auto scanner = static_cast<store::json_bytes::Scanner>(state.range(1));
    for (auto _ : state) {
        store::FileText text = store::encodeCommands(commands, scanner);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
    state.SetLabel(store::json_bytes::scannerName(scanner));
}
BENCHMARK(BM_Encode)->Apply(registerSizesAndScanners);

// A save of records as they were read: the writer finds each record's texts in the read
// file's text.
void BM_EncodeLoaded(benchmark::State& state) {
    const std::string& text = sampleCommandFile(static_cast<std::size_t>(state.range(0)));
    // Unlike the list in BM_Encode, which was filled record by record, this one comes from the
    // decoder.
    const store::CommandList commands = store::decodeCommands(store::FileText(text)).commands;
    for (auto _ : state) {
        store::FileText written = store::encodeCommands(commands);
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_EncodeLoaded)->Apply(registerSizes);

// Decoding command files of other shapes, such as those `pty_bench.py --write-files`
// writes: each file named in VELTO_BENCH_COMMAND_FILES (separated by commas) is decoded
// as the program decodes it, the time taken from the file's bytes in memory to the list.
void decodeFile(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        state.PauseTiming();
        store::FileText content(text);
        state.ResumeTiming();
        store::DecodedCommands decoded = store::decodeCommands(std::move(content));
        if (decoded.error)
            state.SkipWithError(decoded.error->c_str());
        benchmark::DoNotOptimize(decoded);
        state.PauseTiming();
        // The list is freed while the timer is stopped. In BM_Decode the result dies inside the
        // timed part, so its figures include that cost and these do not.
        decoded = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// Initialising this constant runs the registration, since the names are known only at run time and
// the BENCHMARK macro cannot list them. With the variable unset the list is empty and nothing is
// registered.
const bool commandFilesRegistered = [] {
    const char* const names = std::getenv("VELTO_BENCH_COMMAND_FILES");
    std::stringstream list(names ? names : "");
    for (std::string name; std::getline(list, name, ',');) {
        std::stringstream bytes;
        bytes << std::ifstream(name, std::ios::binary).rdbuf();
        // The registered benchmark keeps its own copy of the bytes, so they outlive this loop. The
        // value "a.json,b.json" gives BM_DecodeFile/a.json and BM_DecodeFile/b.json.
        benchmark::RegisterBenchmark(("BM_DecodeFile/" + name).c_str(), decodeFile, bytes.str())
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
} // namespace velto::bench
