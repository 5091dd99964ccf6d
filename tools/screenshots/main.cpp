// Draws the real screens, built headless from a command file, into SVG
// pictures for the README: the main menu, the new-command form with some text
// typed, delete mode, and the filter with some text typed. Nothing is saved and nothing is run.
//
// Usage: velto_screenshots COMMAND_FILE OUTPUT_FOLDER

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "menu/screens.h"
#include "store/command_codec.h"
#include "svg_screen.h"
#include "tui/app.h"
#include "tui/key_script.h"
#include "tui/memory_terminal.h"

namespace {

using namespace velto;
using namespace velto::tui::script;

constexpr int screenWidth = 80;
constexpr int screenHeight = 24;

struct Shot {
    const char* file;
    std::vector<tui::Key> keys; // pressed on the main menu before drawing
};

const Shot shots[] = {
    {"menu.svg", keys(down, down)},
    {"form.svg", keys("a", "System log", tab, "journalctl -f")},
    {"delete.svg", keys("d", home, down)},
    {"filter.svg", keys(tui::Key::ctrl('f'), "sh")},
};

menu::Services drawingOnlyServices() {
    return {[](const store::CommandList&, const store::CommandChange&) {
                return std::optional<store::CommandList>();
            },
            [](store::CommandView record, bool) {
                std::cerr << "screenshots: a key script launched " << record.Name << '\n';
                std::exit(1);
            }};
}

std::string drawShot(const store::CommandList& commands, const Shot& shot) {
    tui::App app{std::make_unique<tui::MemoryTerminal>()};
    menu::Screens screens(app, commands, drawingOnlyServices());
    screens.root().setFocus(true);
    for (const tui::Key& key : shot.keys)
        screens.root().handleKey(key);
    tui::Screen screen(screenWidth, screenHeight);
    screens.root().draw(screen, screen.bounds());
    return screenshots::screenToSvg(screen);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: velto_screenshots COMMAND_FILE OUTPUT_FOLDER\n";
        return 2;
    }
    const auto decoded = store::decodeCommands(store::FileText(readFile(argv[1])));
    if (decoded.error) {
        std::cerr << "screenshots: " << argv[1] << ": " << *decoded.error << '\n';
        return 1;
    }
    const std::filesystem::path folder = argv[2];
    std::filesystem::create_directories(folder);
    for (const Shot& shot : shots) {
        std::ofstream out(folder / shot.file, std::ios::binary);
        out << drawShot(decoded.commands, shot);
        if (!out) {
            std::cerr << "screenshots: cannot write " << (folder / shot.file).string() << '\n';
            return 1;
        }
    }
    return 0;
}
