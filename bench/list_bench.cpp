// Cost of a frame and of a key of the selectable list as it grows: both must
// stay flat, since only the visible rows are drawn.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "store/command.h"
#include "tui/list.h"

namespace {

using velto::store::Command;
using velto::store::CommandList;
using velto::tui::Key;
using velto::tui::KeyCode;
using velto::tui::List;
using velto::tui::ListSource;
using velto::tui::Screen;

CommandList commandsOf(std::size_t records) {
    CommandList commands;
    commands.reserve(records);
    for (std::size_t j = 0; j < records; ++j) {
        commands.push_back(
            Command{"server-" + std::to_string(j), "ssh admin@host-" + std::to_string(j), "ssh"});
    }
    return commands;
}

// The command entries of the main menu, served from the loaded records.
class CommandSource : public ListSource {
  public:
    explicit CommandSource(const CommandList& commands) : commands_(commands) {}
    std::size_t count() const override { return commands_.size(); }
    std::string_view mainText(std::size_t index) const override { return commands_[index].Name; }
    std::string_view secondaryText(std::size_t index) const override {
        return commands_[index].Command;
    }
    char32_t shortcut(std::size_t index) const override { return static_cast<char32_t>(index); }
    void run(std::size_t index) override { benchmark::DoNotOptimize(index); }

  private:
    const CommandList& commands_;
};

void addFixedEntries(List& list) {
    list.addItem("Add Command", "", U'a', {});
    list.addItem("Toggle Delete", "", U'd', {});
    list.addItem("Quit", "", U'q', {});
    list.setBorder(true);
    list.setTitle("Your Velto Commands");
    list.setFocus(true);
}

// How the command entries get into the list (second argument of the
// benchmarks that take one).
enum Fill : std::int64_t { OneByOne = 0, FromSource = 1 };

// A main menu of `records` command entries plus the three fixed entries.
struct Menu {
    CommandList commands;
    CommandSource source{commands};
    List list;
};

std::unique_ptr<Menu> buildMenu(std::size_t records, Fill fill) {
    auto menu = std::make_unique<Menu>();
    if (fill == FromSource) {
        menu->commands = commandsOf(records);
        menu->list.addItems(menu->source);
    } else {
        for (std::size_t j = 0; j < records; ++j) {
            menu->list.addItem("server-" + std::to_string(j), "ssh admin@host-" + std::to_string(j),
                               static_cast<char32_t>(j), [j] { benchmark::DoNotOptimize(j); });
        }
    }
    addFixedEntries(menu->list);
    return menu;
}

// Built once per size and fill and shared by the benchmarks.
List& menuOf(const benchmark::State& state) {
    static std::map<std::pair<std::int64_t, std::int64_t>, std::unique_ptr<Menu>> menus;
    auto& menu = menus[{state.range(0), state.range(1)}];
    if (!menu) {
        const auto records = static_cast<std::size_t>(state.range(0));
        menu = buildMenu(records, static_cast<Fill>(state.range(1)));
        menu->list.setCurrentItem(records / 2);
    }
    return menu->list;
}

void BM_ListFrame(benchmark::State& state) {
    List& list = menuOf(state);
    Screen screen(80, 24);
    for (auto _ : state) {
        list.draw(screen, screen.bounds());
        benchmark::ClobberMemory();
    }
}

void BM_ListDownKey(benchmark::State& state) {
    List& list = menuOf(state);
    const Key down = Key::special(KeyCode::Down);
    for (auto _ : state)
        benchmark::DoNotOptimize(list.handleKey(down));
}

// A key as the loop handles it: the key, then the frame drawn after it.
void BM_ListDownKeyAndFrame(benchmark::State& state) {
    List& list = menuOf(state);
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
    List& list = menuOf(state);
    const Key quit = Key::character(U'q');
    for (auto _ : state)
        benchmark::DoNotOptimize(list.handleKey(quit));
}

// Filling the list one entry at a time copies every text and makes a
// callable per entry.
void BM_ListBuild(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(buildMenu(static_cast<std::size_t>(state.range(0)), OneByOne));
    state.SetComplexityN(state.range(0));
}

// Filling it from records already loaded copies nothing; what remains grows
// with the list is the shortcut index.
void BM_ListFillFromSource(benchmark::State& state) {
    const CommandList commands = commandsOf(static_cast<std::size_t>(state.range(0)));
    CommandSource source(commands);
    for (auto _ : state) {
        List list;
        list.addItems(source);
        addFixedEntries(list);
        benchmark::DoNotOptimize(list);
    }
    state.SetComplexityN(state.range(0));
}

// Sizes crossed with both ways of filling.
void sizesAndFills(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"records", "fromSource"});
    for (std::int64_t fill : {OneByOne, FromSource}) {
        for (std::int64_t records : {10, 10'000, 1'000'000})
            bench->Args({records, fill});
    }
}

BENCHMARK(BM_ListFrame)->Apply(sizesAndFills);
BENCHMARK(BM_ListDownKey)->Apply(sizesAndFills);
BENCHMARK(BM_ListDownKeyAndFrame)->Apply(sizesAndFills);
BENCHMARK(BM_ListShortcutKey)->Apply(sizesAndFills);
BENCHMARK(BM_ListBuild)->Arg(10)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFillFromSource)
    ->Arg(10)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

} // namespace
