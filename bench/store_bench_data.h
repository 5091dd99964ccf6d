#pragma once

#include "store/command.h"
#include "store/json_bytes.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace velto::bench {

// A command list of `records` records, mostly plain ASCII with some escapes and non-ASCII
// text, as a user's file could hold. Built once per size.
const store::CommandList& sampleCommands(std::size_t records);

// The command file text of sampleCommands(records).
const std::string& sampleCommandFile(std::size_t records);

// Runs a benchmark for files of 1 000, 100 000 and 1 000 000 records.
inline void registerSizes(benchmark::internal::Benchmark* bench) {
    for (const int64_t records : {1'000, 100'000, 1'000'000})
        bench->Arg(records);
    bench->Unit(benchmark::kMillisecond);
}

// The same with each form of the byte search this processor has, as a second argument.
inline void registerSizesAndScanners(benchmark::internal::Benchmark* bench) {
    for (const int64_t records : {1'000, 100'000, 1'000'000}) {
        for (const store::json_bytes::Scanner scanner : store::json_bytes::availableScanners())
            bench->Args({records, static_cast<int64_t>(scanner)});
    }
    bench->Unit(benchmark::kMillisecond);
}

} // namespace velto::bench
