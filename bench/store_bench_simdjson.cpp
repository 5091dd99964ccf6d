// Reference figures: the same command file read with simdjson's on-demand parser into the
// same records.
#include "store_bench_data.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

namespace velto::bench {
namespace {

// Goes through the text once, front to back, taking each value as it is reached. The conversions
// to object, field and string throw on malformed text, so no error codes are checked here.
store::CommandList readWithSimdjson(simdjson::ondemand::parser& parser,
                                    const simdjson::padded_string& text) {
    store::CommandList commands;
    simdjson::ondemand::document document = parser.iterate(text);
    for (simdjson::ondemand::object record : document.get_array()) {
        store::CommandView command;
        for (simdjson::ondemand::field member : record) {
            const std::string_view key = member.unescaped_key();
            std::string_view* field = key == "name"      ? &command.Name
                                      : key == "command" ? &command.Command
                                      : key == "type"    ? &command.Type
                                                         : nullptr;
            // A member with another key is passed over without its value being read.
            if (field != nullptr)
                *field = member.value().get_string();
        }
        commands.push_back(command);
    }
    return commands;
}

void BM_SimdjsonOnDemandDecode(benchmark::State& state) {
    const std::string& text = sampleCommandFile(static_cast<std::size_t>(state.range(0)));
    // simdjson may read a little past the end of its input, so the text is copied once into a
    // padded buffer, outside the timing.
    const simdjson::padded_string padded(text);
    // One parser serves all iterations, so its buffers are reused and not allocated anew each
    // time.
    simdjson::ondemand::parser parser;
    for (auto _ : state) {
        store::CommandList commands = readWithSimdjson(parser, padded);
        benchmark::DoNotOptimize(commands);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_SimdjsonDomParse(benchmark::State& state) {
    const std::string& text = sampleCommandFile(static_cast<std::size_t>(state.range(0)));
    const simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        // The element refers to memory owned by the parser and is valid only until the next parse;
        // no records are filled.
        simdjson::dom::element root = parser.parse(padded);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_SimdjsonOnDemandDecode)->Apply(registerSizes);
BENCHMARK(BM_SimdjsonDomParse)->Apply(registerSizes);

} // namespace
} // namespace velto::bench
