// Reference figures: the same command file parsed and written back with nlohmann/json.
#include "store_bench_data.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace velto::bench {
namespace {

// The document tree is built and also destroyed inside the timed part, as it dies at the end of
// each iteration. No command records are filled from it.
void BM_NlohmannParse(benchmark::State& state) {
    const std::string& text = sampleCommandFile(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_NlohmannDump(benchmark::State& state) {
    const std::string& text = sampleCommandFile(static_cast<std::size_t>(state.range(0)));
    const nlohmann::json document = nlohmann::json::parse(text);
    for (auto _ : state) {
        std::string written = document.dump();
        benchmark::DoNotOptimize(written);
    }
    // Counted from the sample text, not from what dump() wrote, so this figure has the same base
    // as the parse.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_NlohmannParse)->Apply(registerSizes);
BENCHMARK(BM_NlohmannDump)->Apply(registerSizes);

} // namespace
} // namespace velto::bench
