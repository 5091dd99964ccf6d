// The whole menu, headless: the screens of the program on the full-screen loop, on a
// terminal that plays keys, pastes, stray bytes, pauses and size changes from the input,
// for a command list and a window size from the input. Everything the loop writes is
// replayed on a model terminal. After every frame:
// - the model shows exactly the loop's screen, and nothing was drawn off the window;
// - the loop's screen has the window's size;
// - the current entry of each menu is one of its entries;
// - drawn inside a larger screen, the pages touch nothing outside their area (but for
//   an open option list, which lies over the whole window).
// Saves and launches are recorded, never carried out: a launch happens only after the
// loop gave the terminal back and runs one of the records shown; a save writes records of
// the loaded list in their order, each as loaded or replaced by a complete edited record,
// plus at most one new complete record.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "menu/screens.h"
#include "tui/app.h"
#include "tui/drop_down.h"
#include "tui/terminal.h"
#include "tui/terminal_model.h"

namespace {

using namespace velto;
using tui::TerminalInput;
using tui::TerminalSize;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

TerminalSize sizeFrom(FuzzedDataProvider& data) {
    return {data.ConsumeIntegralInRange(1, 120), data.ConsumeIntegralInRange(1, 50)};
}

// The keys a user can press in the menus, as a terminal sends them.
constexpr std::string_view keySequences[] = {
    "\x1b[A",
    "\x1b[B",
    "\x1b[C",
    "\x1b[D",
    "\x1b[H",
    "\x1b[F",
    "\x1b[5~",
    "\x1b[6~",
    "\t",
    "\x1b[Z",
    "\r",
    " ",
    "a",
    "d",
    "q",
    "\x1b",
    "\x7f",
    "\x1b[3~",
    "\x1b[1;2C",
    "\x1b[1;5D",
    "\x03",
    "x",
    "1",
    "\xc3\xa9",
    // Filter (Ctrl+F, F3), edit form (F2), undo in delete mode (Ctrl+Z), keys box (F1),
    // and the filter's editing keys Ctrl+U and Ctrl+W.
    "\x06",
    "\x1bOR",
    "\x1bOQ",
    "\x1a",
    "\x1bOP",
    "\x15",
    "\x17",
    "r",
};

// A terminal whose input comes from the fuzzer and whose output lands on a model.
class FuzzTerminal final : public tui::Terminal {
  public:
    FuzzTerminal(FuzzedDataProvider& data, TerminalSize size, tui::ColorDepth depth)
        : data_(data), size_(size), depth_(depth), model_(size.width, size.height) {}

    // Called before each read, when the frame of the last event is complete.
    std::function<void()> onFrame;

    std::optional<text::ErrorText> open() override {
        if (open_)
            fail("opened twice");
        open_ = true;
        return std::nullopt;
    }
    void close() override { open_ = false; }
    bool isOpen() const { return open_; }
    TerminalSize size() const override { return size_; }
    tui::ColorDepth colorDepth() const override { return depth_; }
    void write(std::string_view bytes) override {
        if (!open_)
            fail("drawn after the terminal was given back");
        model_.apply(bytes);
    }
    TerminalInput read(std::optional<std::chrono::milliseconds> timeout) override {
        if (!open_)
            fail("read after the terminal was given back");
        if (onFrame)
            onFrame();
        // A run ends after a few hundred events: longer ones find nothing new, only slower.
        if (data_.remaining_bytes() == 0 || ++reads_ > 300)
            return {timeout ? TerminalInput::Kind::Timeout : TerminalInput::Kind::Closed, {}};
        using Kind = TerminalInput::Kind;
        switch (data_.ConsumeIntegralInRange(0, 15)) {
        case 0:
            size_ = sizeFrom(data_);
            model_.resize(size_.width, size_.height);
            return {Kind::Resized, {}};
        case 1:
            return {Kind::Timeout, {}};
        case 2:
            return {Kind::Bytes, data_.ConsumeRandomLengthString(24)};
        case 3:
            return {Kind::Bytes, "\x1b[200~" + data_.ConsumeRandomLengthString(64) + "\x1b[201~"};
        default: {
            std::string keys;
            const int count = data_.ConsumeIntegralInRange(1, 4);
            for (int i = 0; i < count; ++i)
                keys += data_.PickValueInArray(keySequences);
            return {Kind::Bytes, keys};
        }
        }
    }

    const tui::TerminalModel& model() const { return model_; }

  private:
    FuzzedDataProvider& data_;
    TerminalSize size_;
    tui::ColorDepth depth_;
    tui::TerminalModel model_;
    bool open_ = false;
    int reads_ = 0;
};

store::CommandList recordsFrom(FuzzedDataProvider& data) {
    store::CommandList records;
    const std::size_t written = data.ConsumeIntegralInRange<std::size_t>(0, 6);
    for (std::size_t i = 0; i < written; ++i) {
        records.push_back({data.ConsumeRandomLengthString(40), data.ConsumeRandomLengthString(40),
                           data.ConsumeBool() ? "SSH" : "Command"});
    }
    // Enough records for shortcuts past the fixed ones; some names repeat.
    const std::size_t generated = data.ConsumeIntegralInRange<std::size_t>(0, 260);
    for (std::size_t i = 0; i < generated; ++i)
        records.push_back({"r" + std::to_string(i % 37), "echo " + std::to_string(i), "Command"});
    return records;
}

bool isComplete(store::CommandView record) {
    return !record.Name.empty() && !record.Command.empty() && !record.Type.empty();
}

// Each record of `part` is the next of `whole` with its text, or a complete one standing
// for an edited record. The earliest fit is always the best, so one pass decides.
bool fitsInOrder(const store::CommandList& part, const store::CommandList& whole) {
    std::size_t at = 0;
    for (const store::CommandView record : part) {
        std::size_t same = at;
        while (same < whole.size() && !(whole[same] == record))
            ++same;
        if (same < whole.size() && !isComplete(record))
            at = same + 1;
        else if (isComplete(record) && at < whole.size())
            ++at;
        else
            return false;
    }
    return true;
}

void checkSave(const store::CommandList& saved, const store::CommandList& loaded) {
    if (fitsInOrder(saved, loaded))
        return;
    if (saved.empty())
        fail("a save lost records");
    store::CommandList kept(saved.begin(), saved.end() - 1);
    if (!fitsInOrder(kept, loaded) || !isComplete(saved.back()))
        fail("a save wrote records that are neither loaded, edited nor one new one");
}

void checkCurrentEntry(const tui::List* list) {
    if (list != nullptr && list->itemCount() > 0 && list->currentItem() >= list->itemCount())
        fail("the current entry is out of range");
}

bool optionListOpen(tui::Form& form) {
    for (std::size_t i = 0; i < form.itemCount(); ++i) {
        const auto* dropDown = dynamic_cast<const tui::DropDown*>(&form.item(i));
        if (dropDown != nullptr && dropDown->isOpen())
            return true;
    }
    return false;
}

// Draws the pages into a screen one cell larger on every side; the rim must stay as it was.
void checkDrawingStaysInside(tui::Widget& root, const std::string& page, TerminalSize size) {
    tui::Screen larger(size.width + 2, size.height + 2);
    const tui::Style rim{tui::Color::palette(9), tui::Color::palette(9), 0};
    larger.clear(rim);
    root.draw(larger, tui::Rect{1, 1, size.width, size.height});
    for (int y = 0; y < larger.height(); ++y) {
        for (int x = 0; x < larger.width(); ++x) {
            const bool inside = x >= 1 && y >= 1 && x <= size.width && y <= size.height;
            if (!inside && larger.at(x, y) != tui::Cell{U' ', 1, rim})
                fail("page \"" + page + "\" drawn in " + std::to_string(size.width) + "x" +
                     std::to_string(size.height) + " touches " + std::to_string(x) + "," +
                     std::to_string(y));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const store::CommandList loaded = recordsFrom(data);
    const TerminalSize start = sizeFrom(data);
    constexpr tui::ColorDepth depths[] = {tui::ColorDepth::Eight, tui::ColorDepth::Sixteen,
                                          tui::ColorDepth::Palette256, tui::ColorDepth::TrueColor,
                                          tui::ColorDepth::NoColor};
    const tui::ColorDepth depth = data.PickValueInArray(depths);

    auto owned = std::make_unique<FuzzTerminal>(data, start, depth);
    FuzzTerminal& terminal = *owned;
    tui::App app(std::move(owned));

    int launches = 0;
    menu::Screens* shown = nullptr;
    menu::Services services{[&](const store::CommandList& saved, const store::CommandChange&) {
                                checkSave(saved, loaded);
                                return std::optional<store::CommandList>();
                            },
                            [&](store::CommandView record, bool) {
                                if (terminal.isOpen())
                                    fail("launched before the terminal was given back");
                                const store::CommandList& records = shown->commands();
                                if (std::find(records.begin(), records.end(), record) ==
                                    records.end())
                                    fail("launched a record that is not in the menu");
                                ++launches;
                            }};
    menu::Screens screens(app, loaded, services);
    shown = &screens;

    terminal.onFrame = [&] {
        const TerminalSize window = terminal.size();
        const tui::Screen& frame = app.screen();
        if (frame.width() != window.width || frame.height() != window.height)
            fail("the frame does not have the window's size");
        const tui::TerminalModel& model = terminal.model();
        if (!model.faults.empty())
            fail("the output does: " + model.faults.front());
        const std::vector<std::string> wrong = model.differences(frame, depth);
        if (!wrong.empty())
            fail("the terminal shows another frame: " + wrong.front());
        checkCurrentEntry(&screens.mainMenu());
        checkCurrentEntry(screens.rebuiltMenu());
        // An open option list lies over the whole window by design, past the form's area.
        const bool editListOpen =
            screens.editForm() != nullptr && optionListOpen(*screens.editForm());
        if (!optionListOpen(screens.form()) && !editListOpen)
            checkDrawingStaysInside(screens.root(), screens.pages().frontPage(), window);
    };

    app.setRoot(&screens.root());
    if (app.run())
        fail("the loop did not start");
    if (terminal.isOpen())
        fail("the loop ended without giving the terminal back");
    if (launches > 1)
        fail("more than one launch");
    return 0;
}
