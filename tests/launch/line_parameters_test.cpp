/*
 * Checks how {{name}} and {{name=default}} are found in a command line and replaced, and which
 * values are refused. parameters() lists each name once, in order of first appearance, and
 * filled() takes its values in that same order. A table runs every line through the listing and
 * both ways of filling; separate tests cover values that look like parameters themselves and
 * values that cannot go in.
 */
#include <gtest/gtest.h>

#include "launch/line_parameters.h"

namespace velto::launch {
namespace {

struct ParameterCase {
    const char* line;
    // A default of {} means none was written, which differs from an empty one: {{host}} stays in
    // the line when defaults are filled in, while {{filter=}} disappears.
    std::vector<LineParameter> parameters;
    // The line with "<name>" for each parameter, and with its defaults.
    const char* filledWithNames;
    const char* filledWithDefaults;
};

// Has to share the namespace of ParameterCase for GoogleTest to find it.
void PrintTo(const ParameterCase& c, std::ostream* os) {
    *os << c.line;
}

class LineParameters : public testing::TestWithParam<ParameterCase> {};

TEST_P(LineParameters, AreFoundInOrderAndFilledWhereTheyStand) {
    const ParameterCase& c = GetParam();
    const ParameterizedLine line(c.line);
    EXPECT_EQ(line.parameters(), c.parameters);
    EXPECT_EQ(line.hasParameters(), !c.parameters.empty());
    // One value per distinct name, not per place: "cp {{f}} {{f=a.txt}}.bak {{f=b}}" needs a
    // single value, which goes in three times.
    std::vector<std::string> values;
    for (const LineParameter& parameter : line.parameters())
        values.push_back("<" + parameter.name + ">");
    EXPECT_EQ(line.filled(values), c.filledWithNames);
    EXPECT_EQ(line.filledWithDefaults(), c.filledWithDefaults);
}

using P = LineParameter;

// A default ends at the first "}}". In "{{x=}}}" it is therefore empty and the third brace is left
// as text, and in the "msg" case it takes in the inner "{{c" but not the "!" after the braces.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineParameters,
    testing::Values(
        ParameterCase{"", {}, "", ""}, ParameterCase{"df -h /", {}, "df -h /", "df -h /"},
        ParameterCase{"ssh {{host}}", {P{"host", {}}}, "ssh <host>", "ssh {{host}}"},
        ParameterCase{"ssh -p {{port=22}} {{host}}",
                      {P{"port", "22"}, P{"host", {}}},
                      "ssh -p <port> <host>",
                      "ssh -p 22 {{host}}"},
        // The same name twice is one parameter; the first default written counts.
        ParameterCase{"cp {{f}} {{f=a.txt}}.bak {{f=b}}",
                      {P{"f", "a.txt"}},
                      "cp <f> <f>.bak <f>",
                      "cp a.txt a.txt.bak a.txt"},
        ParameterCase{"{{a}}{{b}}", {P{"a", {}}, P{"b", {}}}, "<a><b>", "{{a}}{{b}}"},
        // Names: a letter or "_" first, then letters, digits, "_" and "-".
        ParameterCase{"{{_x-1}} {{Host_2}}",
                      {P{"_x-1", {}}, P{"Host_2", {}}},
                      "<_x-1> <Host_2>",
                      "{{_x-1}} {{Host_2}}"},
        ParameterCase{"{{1x}} {{-x}} {{ x }} {{.Names}} {{x y}} {{é}}",
                      {},
                      "{{1x}} {{-x}} {{ x }} {{.Names}} {{x y}} {{é}}",
                      "{{1x}} {{-x}} {{ x }} {{.Names}} {{x y}} {{é}}"},
        ParameterCase{"docker ps --format '{{.Names}}' {{filter=}}",
                      {P{"filter", ""}},
                      "docker ps --format '{{.Names}}' <filter>",
                      "docker ps --format '{{.Names}}' "},
        // Lone and unclosed braces are text.
        ParameterCase{"{{", {}, "{{", "{{"}, ParameterCase{"a {{x", {}, "a {{x", "a {{x"},
        ParameterCase{"{{x=never closed}", {}, "{{x=never closed}", "{{x=never closed}"},
        ParameterCase{"{x} {{x}", {}, "{x} {{x}", "{x} {{x}"},
        // Extra braces around a parameter stay text around it.
        ParameterCase{"{{{x}}}", {P{"x", {}}}, "{<x>}", "{{{x}}}"},
        // A default is any text without "}}", spaces, "=", "{{" and braces included.
        ParameterCase{"echo {{msg=a = {b} {{c}}!",
                      {P{"msg", "a = {b} {{c"}},
                      "echo <msg>!",
                      "echo a = {b} {{c!"},
        ParameterCase{"{{x=}}}", {P{"x", ""}}, "<x>}", "}"},
        ParameterCase{"{{x=line\nbreak}}", {P{"x", "line\nbreak"}}, "<x>", "line\nbreak"}));

TEST(LineParameters, ValuesGoInAsGivenAndTheLineRunsAsItStandsWithoutParameters) {
    const ParameterizedLine line("grep -r {{pattern}} {{dir=.}} | head");
    // The second value looks like a parameter but is not filled again, and nothing is quoted or
    // escaped on the way in.
    EXPECT_EQ(line.filled({"'a b' $HOME `x`", "{{dir}}"}),
              "grep -r 'a b' $HOME `x` {{dir}} | head");
    const ParameterizedLine plain("echo $HOME | wc -l");
    // A line without parameters takes an empty list of values.
    EXPECT_EQ(plain.filled({}), "echo $HOME | wc -l");
}

TEST(ValueRefusal, TellsWhyANulOrALineBreakCannotGoIn) {
    struct Case {
        std::string value;
        std::optional<std::string_view> refusal;
    };
    // nullopt means the value may go in; shell operators and tabs are accepted. The NUL case gives
    // its length, 3, because a string built from the bare literal would stop at the NUL and hold
    // only "a".
    const Case cases[] = {
        {"", std::nullopt},
        {"prod-1 && id", std::nullopt},
        {"tab\there", std::nullopt},
        {std::string("a\0b", 3), "holds a NUL byte"},
        {"a\nb", "holds a line break"},
        {"a\rb", "holds a line break"},
        {"\r\n", "holds a line break"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(valueRefusal(c.value), c.refusal) << c.value;
}

} // namespace
} // namespace velto::launch
