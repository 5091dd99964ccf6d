// Cost of a frame and of a key of the selectable list as it grows: both must
// stay flat, since only the visible rows are drawn.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "tui/list.h"

namespace {

using velto::tui::Key;
using velto::tui::KeyCode;
using velto::tui::List;
using velto::tui::Screen;

// A main menu of `records` command entries plus the three fixed entries.
std::unique_ptr<List> buildMenu(std::size_t records) {
    auto list = std::make_unique<List>();
    list->reserve(records + 3);
    for (std::size_t j = 0; j < records; ++j) {
        list->addItem("server-" + std::to_string(j), "ssh admin@host-" + std::to_string(j),
                      static_cast<char32_t>(j), [j] { benchmark::DoNotOptimize(j); });
    }
    list->addItem("Add Command", "", U'a', {});
    list->addItem("Toggle Delete", "", U'd', {});
    list->addItem("Quit", "", U'q', {});
    list->setBorder(true);
    list->setTitle("Your Velto Commands");
    list->setFocus(true);
    return list;
}

// Built once per size and shared by the benchmarks.
List& menuOf(std::size_t records) {
    static std::map<std::size_t, std::unique_ptr<List>> menus;
    auto& menu = menus[records];
    if (!menu) {
        menu = buildMenu(records);
        menu->setCurrentItem(records / 2);
    }
    return *menu;
}

void BM_ListFrame(benchmark::State& state) {
    List& list = menuOf(static_cast<std::size_t>(state.range(0)));
    Screen screen(80, 24);
    for (auto _ : state) {
        list.draw(screen, screen.bounds());
        benchmark::ClobberMemory();
    }
}

void BM_ListDownKey(benchmark::State& state) {
    List& list = menuOf(static_cast<std::size_t>(state.range(0)));
    const Key down = Key::special(KeyCode::Down);
    for (auto _ : state)
        benchmark::DoNotOptimize(list.handleKey(down));
}

// A key as the loop handles it: the key, then the frame drawn after it.
void BM_ListDownKeyAndFrame(benchmark::State& state) {
    List& list = menuOf(static_cast<std::size_t>(state.range(0)));
    Screen screen(80, 24);
    const Key down = Key::special(KeyCode::Down);
    for (auto _ : state) {
        list.handleKey(down);
        list.draw(screen, screen.bounds());
        benchmark::ClobberMemory();
    }
}

// A typed shortcut finds its entry without walking the list.
void BM_ListShortcutKey(benchmark::State& state) {
    List& list = menuOf(static_cast<std::size_t>(state.range(0)));
    const Key quit = Key::character(U'q');
    for (auto _ : state)
        benchmark::DoNotOptimize(list.handleKey(quit));
}

// Filling the list is the one cost that grows with it.
void BM_ListBuild(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(buildMenu(static_cast<std::size_t>(state.range(0))));
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ListFrame)->Arg(10)->Arg(10'000)->Arg(1'000'000);
BENCHMARK(BM_ListDownKey)->Arg(10)->Arg(10'000)->Arg(1'000'000);
BENCHMARK(BM_ListDownKeyAndFrame)->Arg(10)->Arg(10'000)->Arg(1'000'000);
BENCHMARK(BM_ListShortcutKey)->Arg(10)->Arg(10'000)->Arg(1'000'000);
BENCHMARK(BM_ListBuild)->Arg(10)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
