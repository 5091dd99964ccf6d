/*
 * Builds a form from the parameters of a record's line and hands the filled line to the run
 * callback. A changed field calls showLine, which rebuilds the line from all the fields for the
 * footer; the button "Run" and Enter in the last field both go through runIfFilled, which builds
 * the line the same way.
 */
#include "menu/values_form.h"

#include "launch/shell.h"
#include "menu/menu_style.h"
#include "text/escape.h"

namespace velto::menu {
namespace {

constexpr int valueFieldWidth = 30;

} // namespace

bool asksForValues(store::CommandView record) {
    return record.Type == launch::shellType &&
           launch::ParameterizedLine(record.Command).hasParameters();
}

ValuesForm::ValuesForm(store::CommandView record, std::function<void(const std::string& line)> run,
                       std::function<void()> goBack)
    : line_(record.Command), run_(std::move(run)), goBack_(std::move(goBack)) {
    for (const launch::LineParameter& parameter : line_.parameters()) {
        auto field = std::make_unique<ValueField>(parameter.name, valueFieldWidth,
                                                  parameter.defaultValue.value_or(""));
        // The callback holds `this`, so the form must stay at its address, which is why it cannot
        // be copied.
        field->setChangedFunc([this](const std::string&) { showLine(); });
        // The pointer is taken before the move leaves `field` empty.
        fields_.push_back(field.get());
        form_.addItem(std::move(field));
    }
    form_.addButton("Run", [this] { runIfFilled(); });
    form_.addButton("Go Back", [this] { goBack_(); });
    form_.setBorder(true);
    form_.setTitle(std::string(valuesFormTitlePrefix) + text::escapeForTerminal(record.Name));
    form_.setTitleAlign(tui::Align::Center);
    form_.setBorderColor(mainFramePurple);
    // The defaults were set before the fields had their callbacks, so the first footer is drawn
    // here.
    showLine();
}

std::string ValuesForm::line() const {
    // The values go in the order of line_.parameters(), in which the constructor made the fields.
    std::vector<std::string> values;
    for (const ValueField* field : fields_)
        values.push_back(field->text());
    return line_.filled(values);
}

void ValuesForm::showLine() {
    form_.setFooter(text::escapeForTerminal(line()),
                    tui::Style{tui::theme::tertiaryText, tui::theme::background, tui::AttrNone});
}

bool ValuesForm::handleKey(const tui::Key& key) {
    if (key.code == tui::KeyCode::Escape) {
        goBack_();
        return true;
    }
    // back() needs at least one field, which holds for records that pass asksForValues.
    if (key.code == tui::KeyCode::Enter && form_.focusedElement() == fields_.back()) {
        runIfFilled();
        return true;
    }
    return form_.handleKey(key);
}

void ValuesForm::runIfFilled() {
    for (const ValueField* field : fields_) {
        // The first field whose default was refused stops the run; an empty text alone does not.
        if (field->holdsNoValue()) {
            form_.focusOn(*field);
            return;
        }
    }
    run_(line());
}

} // namespace velto::menu
