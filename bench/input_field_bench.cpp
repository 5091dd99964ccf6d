// A key in the new-command form's Name field, with the frame drawn after it, for a short
// and a huge text: what a user feels after pasting megabytes into the field.
#include <benchmark/benchmark.h>

#include "menu/new_command_form.h"
#include "tui/form.h"
#include "tui/key.h"
#include "tui/screen.h"

namespace {

using namespace velto;

struct FilledForm {
    explicit FilledForm(std::size_t textBytes) {
        menu::buildNewCommandForm(form, state);
        form.setFocus(true);
        form.handleKey(tui::Key::paste(std::string(textBytes, 'x')));
    }

    // One key and the frame after it.
    void press(const tui::Key& key) {
        form.handleKey(key);
        form.draw(screen, screen.bounds());
    }

    menu::FormState state;
    tui::Form form;
    tui::Screen screen{80, 24};
};

// Typing a letter and taking it back, at the end of the text or at its start (where every
// byte after the cursor moves).
void BM_FieldKey(benchmark::State& state) {
    FilledForm filled(static_cast<std::size_t>(state.range(0)));
    if (state.range(1) != 0)
        filled.press(tui::Key::special(tui::KeyCode::Home));
    for (auto _ : state) {
        filled.press(tui::Key::character(U'a'));
        filled.press(tui::Key::special(tui::KeyCode::Backspace));
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.SetLabel(state.range(1) != 0 ? "at the start" : "at the end");
}
BENCHMARK(BM_FieldKey)->ArgsProduct({{10, 10 << 20}, {0, 1}});

// The undo history after pasting a huge text over the whole field again and again: its
// bytes against the text's.
void BM_RepeatedHugePaste(benchmark::State& state) {
    const std::string text(static_cast<std::size_t>(state.range(0)), 'y');
    FilledForm filled(0);
    for (auto _ : state) {
        filled.press(tui::Key::special(tui::KeyCode::Home));
        filled.press(tui::Key::special(tui::KeyCode::End, tui::ModShift));
        filled.press(tui::Key::paste(text));
    }
    const auto& field = dynamic_cast<const tui::InputField&>(*filled.form.focusedElement());
    state.counters["history/text"] = static_cast<double>(field.editor().historyBytes()) /
                                     static_cast<double>(field.text().size());
}
BENCHMARK(BM_RepeatedHugePaste)->Arg(10 << 20)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
