// What picking a Shell record with parameters costs before anything runs: reading its
// line, building the values form with the first frame drawn, and a key in a field that
// fills the line shown again. A person notices a tenth of a second; these should stay
// far below a millisecond.
#include <benchmark/benchmark.h>

#include "launch/line_parameters.h"
#include "menu/values_form.h"
#include "tui/key.h"
#include "tui/screen.h"

namespace {

using namespace velto;

// A line as people write them: a few parameters, some used twice, defaults, and braces
// that are no parameters.
const store::Command record{
    "Deploy",
    "ssh -p {{port=22}} {{user=deploy}}@{{host}} 'cd {{dir=/srv/app}} && git pull && "
    "docker compose up -d {{service=web}} && docker ps --format \"{{.Names}}\" | grep "
    "{{service}}' | tee -a ~/deploy-{{host}}.log",
    "Shell"};

void BM_OpenValuesForm(benchmark::State& state) {
    tui::Screen screen(100, 30);
    for (auto _ : state) {
        menu::ValuesForm form(
            record, [](const std::string&) {}, [] {});
        form.setFocus(true);
        form.draw(screen, screen.bounds());
        benchmark::DoNotOptimize(screen);
    }
}
BENCHMARK(BM_OpenValuesForm)->Unit(benchmark::kMicrosecond);

// A letter typed and taken back in a field, each with the line filled and the frame drawn.
void BM_KeyFillsTheLine(benchmark::State& state) {
    tui::Screen screen(100, 30);
    menu::ValuesForm form(
        record, [](const std::string&) {}, [] {});
    form.setFocus(true);
    for (auto _ : state) {
        form.handleKey(tui::Key::character(U'x'));
        form.draw(screen, screen.bounds());
        form.handleKey(tui::Key::special(tui::KeyCode::Backspace));
        form.draw(screen, screen.bounds());
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_KeyFillsTheLine)->Unit(benchmark::kMicrosecond);

// What --run does: read the parameters and fill the line.
void BM_ParseAndFill(benchmark::State& state) {
    const std::vector<std::string> values{"2222", "root", "prod-1", "/srv/x", "api"};
    for (auto _ : state) {
        const launch::ParameterizedLine line(record.Command);
        benchmark::DoNotOptimize(line.filled(values));
    }
}
BENCHMARK(BM_ParseAndFill)->Unit(benchmark::kMicrosecond);

} // namespace
