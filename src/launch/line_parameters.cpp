/*
 * Reads a line once for its parameters and can then fill it repeatedly. The constructor cuts the
 * line into pieces that cover it from start to end in order; the filling methods walk them,
 * copying plain text and replacing uses. Pieces hold offsets into line_ and indexes into
 * parameters_, so they stay right when the object is copied, but neither member may change without
 * them.
 */
#include "launch/line_parameters.h"

#include <algorithm>

namespace velto::launch {
namespace {

constexpr std::string_view opening = "{{";
constexpr std::string_view closing = "}}";

bool startsName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool continuesName(char c) {
    return startsName(c) || (c >= '0' && c <= '9') || c == '-';
}

// A use of a parameter read at `at`, where "{{" stands.
struct Use {
    std::string_view name;
    std::optional<std::string_view> defaultValue;
    std::size_t end; // just past its "}}"
};

// Gives none for anything short of a complete use, and the caller then leaves the braces as text.
std::optional<Use> readUse(std::string_view line, std::size_t at) {
    std::size_t pos = at + opening.size();
    // The line may end right after the opening braces, so the length is tested before the
    // character is read.
    if (pos == line.size() || !startsName(line[pos]))
        return std::nullopt;
    const std::size_t nameStart = pos;
    while (pos < line.size() && continuesName(line[pos]))
        ++pos;
    const std::string_view name = line.substr(nameStart, pos - nameStart);
    if (line.substr(pos).starts_with(closing))
        return Use{name, std::nullopt, pos + closing.size()};
    if (pos == line.size() || line[pos] != '=')
        return std::nullopt;
    const std::size_t defaultStart = pos + 1;
    // The first closing pair ends the default: "{{a=x}y}}" gives "x}y". "{{a=}}" gives an empty
    // default, which is not the same as none.
    const std::size_t close = line.find(closing, defaultStart);
    if (close == std::string_view::npos)
        return std::nullopt;
    return Use{name, line.substr(defaultStart, close - defaultStart), close + closing.size()};
}

} // namespace

ParameterizedLine::ParameterizedLine(std::string_view line) : line_(line) {
    std::size_t textStart = 0;
    // After a failed read the search moves on by one byte, not two, so "{{{a}}" becomes the text
    // "{" and a use of a.
    for (std::size_t at = line.find(opening); at != std::string_view::npos;
         at = line.find(opening, at + 1)) {
        const std::optional<Use> use = readUse(line, at);
        if (!use)
            continue;
        if (at > textStart)
            pieces_.push_back({textStart, at, std::nullopt});
        auto known = std::find_if(parameters_.begin(), parameters_.end(),
                                  [&](const LineParameter& p) { return p.name == use->name; });
        if (known == parameters_.end()) {
            parameters_.push_back({std::string(use->name), std::nullopt});
            // Adding an element may move the vector's storage, so the iterator is taken anew.
            known = parameters_.end() - 1;
        }
        // A default may come with a later use: "{{a}} {{a=1}} {{a=2}}" gives a the default 1.
        if (!known->defaultValue && use->defaultValue)
            known->defaultValue = std::string(*use->defaultValue);
        pieces_.push_back({at, use->end, static_cast<std::size_t>(known - parameters_.begin())});
        textStart = use->end;
        // The loop's step adds one, so the next search starts just past this use and finds the
        // second one in "{{a}}{{b}}".
        at = use->end - 1;
    }
    if (textStart < line.size())
        pieces_.push_back({textStart, line.size(), std::nullopt});
}

std::string ParameterizedLine::filled(const std::vector<std::string>& values) const {
    std::string out;
    for (const Piece& piece : pieces_) {
        // Too few values make at() throw std::out_of_range; surplus ones are ignored. An inserted
        // value is not read again, so braces inside it stay text.
        if (piece.parameter)
            out += values.at(*piece.parameter);
        else
            out.append(line_, piece.begin, piece.end - piece.begin);
    }
    return out;
}

std::string ParameterizedLine::filledWithDefaults() const {
    std::string out;
    for (const Piece& piece : pieces_) {
        const std::optional<std::string>* value =
            piece.parameter ? &parameters_[*piece.parameter].defaultValue : nullptr;
        // Plain text and a use without a default share the other branch, which copies the stretch,
        // braces included.
        if (value != nullptr && value->has_value())
            out += **value;
        else
            out.append(line_, piece.begin, piece.end - piece.begin);
    }
    return out;
}

// The results view string literals and so outlive the value. A value with both faults is reported
// for its NUL byte.
std::optional<std::string_view> valueRefusal(std::string_view value) {
    if (value.find('\0') != std::string_view::npos)
        return "holds a NUL byte";
    // A carriage return alone counts as a line break too.
    if (value.find_first_of("\r\n") != std::string_view::npos)
        return "holds a line break";
    return std::nullopt;
}

} // namespace velto::launch
