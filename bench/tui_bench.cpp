/*
 * Measures the rendering of a terminal frame, both whole and when only the highlight has moved,
 * and the decoding of typed bytes into keys. The screens and the input are prepared before the
 * timed loops. The render benchmarks also report the size of their last output, as the bytes sent
 * to the terminal matter besides the time.
 */
#include <benchmark/benchmark.h>

#include "tui/input_decoder.h"
#include "tui/renderer.h"
#include "tui/theme.h"

namespace {

using namespace velto::tui;

// A full menu-like screen with the highlight on entry `current`.
Screen menuScreen(int width, int height, int current) {
    const Style plain{theme::primaryText, theme::background, AttrNone};
    const Style highlight{theme::background, theme::primaryText, AttrNone};
    const Style secondary{theme::tertiaryText, theme::background, AttrNone};
    Screen screen(width, height);
    screen.fill(screen.bounds(), plain);
    // Each entry takes two rows and is drawn only if both fit: height 60 gives entries 0 to 29,
    // and an odd height leaves the last row blank.
    for (int entry = 0; 2 * entry + 1 < height; ++entry) {
        const int y = 2 * entry;
        screen.putText(1, y, "(x)", Style{theme::secondaryText, theme::background, 0},
                       screen.bounds());
        screen.putText(4, y, "entry " + std::to_string(entry) + " with a longer name",
                       entry == current ? highlight : plain, screen.bounds());
        screen.putText(4, y + 1, "ssh someone@host-" + std::to_string(entry) + " -p 2222",
                       secondary, screen.bounds());
    }
    return screen;
}

void BM_RenderFullFrame(benchmark::State& state) {
    const Screen screen = menuScreen(200, 60, 0);
    Renderer renderer;
    std::size_t bytes = 0;
    for (auto _ : state) {
        renderer.invalidate();
        const std::string out = renderer.render(screen);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderFullFrame);

void BM_RenderHighlightMove(benchmark::State& state) {
    const Screen frames[2] = {menuScreen(200, 60, 3), menuScreen(200, 60, 4)};
    Renderer renderer;
    // Drawn before the loop, so the first timed frame is already a move of the highlight, from
    // entry 3 to 4.
    renderer.render(frames[0]);
    std::size_t bytes = 0;
    int i = 1;
    for (auto _ : state) {
        const std::string out = renderer.render(frames[i]);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
        // Switches between 1 and 0, so each frame differs from the one before it.
        i ^= 1;
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderHighlightMove);

void BM_DecodeInput(benchmark::State& state) {
    std::string stream;
    for (int i = 0; i < 100; ++i)
        stream += "abc\x1b[B\x1b[1;5C\xc3\xa9\r\x1bOH";
    for (auto _ : state) {
        InputDecoder decoder;
        benchmark::DoNotOptimize(decoder.feed(stream).size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_DecodeInput);

} // namespace
