#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velto::launch {

// A parameter of a shell line, written `{{name}}` or `{{name=default}}`.
struct LineParameter {
    std::string name;
    std::optional<std::string> defaultValue;

    bool operator==(const LineParameter&) const = default;
};

// A command line read for its parameters. A name starts with an ASCII letter or "_" and
// goes on with letters, digits, "_" and "-"; a default is any text without "}}". The same
// name twice is one parameter, with the first default written for it. Anything else
// between braces ("{{ x }}", "{{.Names}}", a lone "{{") is plain text.
class ParameterizedLine {
  public:
    explicit ParameterizedLine(std::string_view line);

    // In the order of their first appearance.
    const std::vector<LineParameter>& parameters() const { return parameters_; }
    bool hasParameters() const { return !parameters_.empty(); }

    // The line with `values[i]` in place of every use of parameter i, as given.
    std::string filled(const std::vector<std::string>& values) const;
    // The line with each parameter's default in its place; one without a default stays
    // as written.
    std::string filledWithDefaults() const;

  private:
    // A stretch of the line: plain text, or a use of a parameter.
    struct Piece {
        std::size_t begin;
        std::size_t end;
        std::optional<std::size_t> parameter;
    };

    std::string line_;
    std::vector<Piece> pieces_;
    std::vector<LineParameter> parameters_;
};

// Why `value` cannot go into a line: "holds a NUL byte" or "holds a line break"; none
// when it can. A line break would end the shell's command there and start another.
std::optional<std::string_view> valueRefusal(std::string_view value);

} // namespace velto::launch
