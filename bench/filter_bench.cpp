// Cost of a key in the menu's filter line as the list grows: the key, the
// search it starts and the frame drawn after it, as the loop handles it.
// The goal: at most 1 ms a key with 10 000 records and 50 ms with 1 000 000.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "menu/command_entries.h"
#include "store/command.h"
#include "store/command_codec.h"
#include "tui/list.h"

namespace {

using namespace velto;
using tui::Key;
using tui::KeyCode;

// Names and command lines of the kinds people keep, some not in ASCII, each
// record a different mix; read back from their file text, as the program reads them.
store::CommandList commandsOf(std::size_t records) {
    constexpr std::array<std::string_view, 8> roles{"web",    "db",     "backup", "Build",
                                                    "deploy", "Журнал", "cache",  "Überwachung"};
    constexpr std::array<std::string_view, 6> hosts{"prod", "staging", "eu-west",
                                                    "lab",  "ci",      "home"};
    store::CommandList commands;
    commands.reserve(records);
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
    for (std::size_t j = 0; j < records; ++j) {
        const std::string role(roles[next() % roles.size()]);
        const std::string host(hosts[next() % hosts.size()]);
        const std::string number = std::to_string(next() % 1000);
        if (next() % 3 == 0)
            commands.push_back(store::Command{role + "-" + host + "-" + number,
                                              "ssh admin@" + host + number + ".example.org -p 2222",
                                              "SSH"});
        else
            commands.push_back(store::Command{role + " " + host + " " + number,
                                              "make -C /srv/" + role + " " + host + "-" + number,
                                              "Command"});
    }
    return store::decodeCommands(store::encodeCommands(commands)).commands;
}

struct Menu {
    store::CommandList commands;
    menu::CommandEntries entries{commands, [](std::size_t id) { benchmark::DoNotOptimize(id); }};
    tui::List list;
    tui::Screen screen{80, 24};
};

Menu& menuOf(const benchmark::State& state) {
    static std::map<std::int64_t, std::unique_ptr<Menu>> menus;
    auto& menu = menus[state.range(0)];
    if (!menu) {
        menu = std::make_unique<Menu>();
        menu->commands = commandsOf(static_cast<std::size_t>(state.range(0)));
        menu->list.addItems(menu->entries);
        menu->list.addItem("Add Command", "", U'a', {});
        menu->list.addItem("Toggle Delete", "", U'd', {});
        menu->list.addItem("Quit", "", U'q', {});
        menu->list.setBorder(true);
        menu->list.setFocus(true);
    }
    return menu->list.filterOpen() ? (menu->list.handleKey(Key::special(KeyCode::Escape)), *menu)
                                   : *menu;
}

// What the user types; the benchmark times its character number `state.range(1)`.
constexpr std::string_view typed = "prod12";

void handle(Menu& menu, const Key& key) {
    menu.list.handleKey(key);
    menu.list.draw(menu.screen, menu.screen.bounds());
}

// Typing the next character: the first one searches every entry, the later
// ones only the previous matches.
void BM_FilterTypedKey(benchmark::State& state) {
    Menu& menu = menuOf(state);
    const auto typedBefore = static_cast<std::size_t>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        menu.list.handleKey(Key::special(KeyCode::Escape));
        menu.list.handleKey(Key::ctrl('f'));
        for (std::size_t i = 0; i < typedBefore; ++i)
            menu.list.handleKey(Key::character(static_cast<char32_t>(typed[i])));
        state.ResumeTiming();
        handle(menu, Key::character(static_cast<char32_t>(typed[typedBefore])));
        benchmark::ClobberMemory();
    }
}

// Opening the filter reads every entry's texts once.
void BM_FilterOpen(benchmark::State& state) {
    Menu& menu = menuOf(state);
    for (auto _ : state) {
        state.PauseTiming();
        menu.list.handleKey(Key::special(KeyCode::Escape));
        state.ResumeTiming();
        handle(menu, Key::ctrl('f'));
        benchmark::ClobberMemory();
    }
}

// Backspace searches every entry again.
void BM_FilterBackspace(benchmark::State& state) {
    Menu& menu = menuOf(state);
    for (auto _ : state) {
        state.PauseTiming();
        menu.list.handleKey(Key::special(KeyCode::Escape));
        menu.list.handleKey(Key::ctrl('f'));
        for (const char ch : typed)
            menu.list.handleKey(Key::character(static_cast<char32_t>(ch)));
        state.ResumeTiming();
        handle(menu, Key::special(KeyCode::Backspace));
        benchmark::ClobberMemory();
    }
}

// Moving among the matches costs what it costs in the full list.
void BM_FilterDownKey(benchmark::State& state) {
    Menu& menu = menuOf(state);
    menu.list.handleKey(Key::ctrl('f'));
    menu.list.handleKey(Key::character(U'p'));
    for (auto _ : state) {
        handle(menu, Key::special(KeyCode::Down));
        benchmark::ClobberMemory();
    }
}

void sizesAndKeys(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"records", "typedBefore"});
    for (std::int64_t records : {10'000, 100'000, 1'000'000}) {
        for (std::int64_t before = 0; before < static_cast<std::int64_t>(typed.size()); ++before)
            bench->Args({records, before});
    }
}

BENCHMARK(BM_FilterTypedKey)->Apply(sizesAndKeys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilterOpen)
    ->ArgName("records")
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilterBackspace)
    ->ArgName("records")
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilterDownKey)
    ->ArgName("records")
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
