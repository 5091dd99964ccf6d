/*
 * Turns the command line into an Options value or an error text, guided by one table of option
 * names. A first pass looks for help or version, which win over everything else. The main loop
 * then matches each argument against the table, fetches its value, and either stores a setting or
 * picks the mode, refusing a second, different mode. Options tied to a certain mode are checked
 * after the loop, when the mode is settled, so the order of the arguments does not matter for
 * them. The table also supplies the spellings that optionSpellings returns.
 */
#include "app/options.h"

#include <algorithm>
#include <string_view>

#include "launch/line_parameters.h"
#include "text/quoted_name.h"

namespace velto::app {
namespace {

// How many arguments after the option belong to it; with Always and Optionally the value may also
// be attached to the option itself.
enum class TakesValue {
    No,
    Always,
    Optionally, // from the next argument only when that does not begin with '-'
    Two,        // the next two arguments, whatever they are
};

// A new option needs a row in the table below; one whose mode is Menu also needs its own branch in
// parseOptions, or it is taken for --file.
struct OptionName {
    std::string_view shortName; // empty when the option has none
    std::string_view longName;
    Mode mode; // Menu for the options that pick no mode: --file, --loop, --type, --set
    TakesValue takesValue;
};

constexpr OptionName optionNames[] = {
    {"-h", "--help", Mode::Help, TakesValue::No},
    {"-V", "--version", Mode::Version, TakesValue::No},
    {"-f", "--file", Mode::Menu, TakesValue::Always},
    {"", "--loop", Mode::Menu, TakesValue::No},
    {"", "--print", Mode::Print, TakesValue::No},
    {"", "--list", Mode::List, TakesValue::No},
    {"", "--run", Mode::Run, TakesValue::Always},
    {"", "--import-ssh-config", Mode::ImportSshConfig, TakesValue::Optionally},
    {"", "--shell-init", Mode::ShellInit, TakesValue::Always},
    {"", "--completion", Mode::Completion, TakesValue::Always},
    {"", "--add", Mode::Add, TakesValue::Two},
    {"", "--type", Mode::Menu, TakesValue::Always},
    {"", "--set", Mode::Menu, TakesValue::Always},
};

// An option that goes only with the mode of another.
struct Companion {
    std::string_view option;
    Mode mode;
};
// Checked in this order, so with both options misplaced the error names "--type".
constexpr Companion companions[] = {{"--type", Mode::Add}, {"--set", Mode::Run}};

// The option an argument names, with the value written into it ("--file=PATH", "-fPATH").
struct NamedOption {
    // Points into `optionNames`; null when the argument matches no option.
    const OptionName* name = nullptr;
    std::optional<std::string> attachedValue;
};

// An exact match is tried before an attached value, row by row. "--file=a" gives the value "a",
// and "--file=" gives an empty value, not a missing one. After a short name the rest is the value
// as it stands, so "-f=a" gives "=a". Options that take no value or two do not accept an attached
// one: "--list=x" and "--add=x" are unknown.
NamedOption findOption(std::string_view argument) {
    for (const OptionName& option : optionNames) {
        if (argument == option.longName ||
            (!option.shortName.empty() && argument == option.shortName))
            return {&option, std::nullopt};
        const bool mayAttach =
            option.takesValue == TakesValue::Always || option.takesValue == TakesValue::Optionally;
        if (mayAttach && argument.starts_with(option.longName) &&
            argument.size() > option.longName.size() && argument[option.longName.size()] == '=')
            return {&option, std::string(argument.substr(option.longName.size() + 1))};
        if (mayAttach && !option.shortName.empty() && argument.starts_with(option.shortName) &&
            argument.size() > option.shortName.size())
            return {&option, std::string(argument.substr(option.shortName.size()))};
    }
    return {};
}

// Returns the first row with the mode. Several rows share Menu, so callers ask only for other
// modes, each of which has a single row.
std::string_view modeOption(Mode mode) {
    for (const OptionName& option : optionNames) {
        if (option.mode == mode)
            return option.longName;
    }
    return {};
}

// The mode --help or --version asks for, wherever it stands and whatever else is given.
std::optional<Mode> helpOrVersion(const std::vector<std::string>& arguments) {
    std::optional<Mode> asked;
    for (const std::string& argument : arguments) {
        const NamedOption found = findOption(argument);
        // An attached value rules the argument out, since help and version take none. Arguments
        // that are another option's value are not told apart here: "--run --help" asks for help.
        if (found.name == nullptr || found.attachedValue)
            continue;
        // Help returns at once while version is only remembered, so "--version --help" gives help.
        if (found.name->mode == Mode::Help)
            return Mode::Help;
        if (found.name->mode == Mode::Version)
            asked = Mode::Version;
    }
    return asked;
}

} // namespace

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    if (const std::optional<Mode> mode = helpOrVersion(arguments)) {
        options.mode = *mode;
        return parsed;
    }
    std::vector<std::string_view> companionsGiven;
    // Returns a copy of `parsed` with the error set; its options hold whatever was read before the
    // refusal.
    const auto refuse = [&](std::string error) {
        parsed.error = std::move(error);
        return parsed;
    };
    const auto cannotCombine = [&](std::string_view first, std::string_view second) {
        return refuse(text::quotedName(first) + " and " + text::quotedName(second) +
                      " cannot be combined");
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Values are consumed together with their option further down, so an argument seen here
        // without a leading dash belongs to none. A lone "-" is refused the same way.
        if (!argument.starts_with('-') || argument == "-")
            return refuse("unexpected argument " + text::quotedName(argument));
        const NamedOption found = findOption(argument);
        if (found.name == nullptr)
            return refuse("unknown option " + text::quotedName(argument));
        const OptionName& option = *found.name;

        std::optional<std::string> value = found.attachedValue;
        // The next argument is taken even if it begins with a dash: "--file --list" names a file
        // called "--list". The increment keeps the loop from reading it again as an option.
        if (option.takesValue == TakesValue::Always && !value) {
            if (i + 1 == arguments.size())
                return refuse("option " + text::quotedName(option.longName) + " needs a value");
            value = arguments[++i];
        }
        // Here a leading dash means that the value was left out, so "--import-ssh-config --file x"
        // still reads --file as an option. A name that begins with a dash has to be attached with
        // "=".
        if (option.takesValue == TakesValue::Optionally && !value && i + 1 < arguments.size() &&
            !arguments[i + 1].starts_with('-'))
            value = arguments[++i];

        // The options that pick no mode are handled first and leave the loop body by `continue`,
        // so the mode checks below do not see them.
        if (option.longName == "--loop") {
            // Catches a mode given before --loop; the check of `options.loop` further down catches
            // the other order.
            if (options.mode != Mode::Menu)
                return cannotCombine(modeOption(options.mode), option.longName);
            options.loop = true;
            continue;
        }
        if (option.longName == "--type") {
            options.addType = *value;
            companionsGiven.push_back(option.longName);
            continue;
        }
        if (option.longName == "--set") {
            // Splits at the first equals sign: "a=b=c" sets a to "b=c", and "a=" sets it to an
            // empty text. "=b" is refused because it names nothing.
            const std::size_t equals = value->find('=');
            if (equals == std::string::npos || equals == 0)
                return refuse("option \"--set\" needs NAME=VALUE, not " + text::quotedName(*value));
            ParameterSetting setting{value->substr(0, equals), value->substr(equals + 1)};
            if (const auto why = launch::valueRefusal(setting.value))
                return refuse("the value of " + text::quotedName(setting.name) + " " +
                              std::string(*why));
            options.settings.push_back(std::move(setting));
            companionsGiven.push_back(option.longName);
            continue;
        }
        // The branches above have taken the other Menu options, so this is --file. Given more than
        // once, the last path counts.
        if (option.mode == Mode::Menu) {
            if (value->empty())
                return refuse("option " + text::quotedName(option.longName) + " needs a value");
            options.commandFile = *value;
            continue;
        }
        // The same mode twice is no conflict; the values of the later one replace the earlier:
        // "--run a --run b" runs b.
        if (options.mode != Mode::Menu && options.mode != option.mode)
            return cannotCombine(modeOption(options.mode), option.longName);
        if (options.loop)
            return cannotCombine("--loop", option.longName);
        options.mode = option.mode;
        if (option.mode == Mode::Run)
            options.runName = *value;
        if (option.mode == Mode::ShellInit || option.mode == Mode::Completion) {
            const std::optional<Shell> shell = shellNamed(*value);
            if (!shell)
                return refuse("unknown shell " + text::quotedName(*value) +
                              " (bash, zsh, fish or powershell)");
            options.shell = *shell;
        }
        if (option.takesValue == TakesValue::Two) {
            // Both arguments must exist before either is read. With "--add" at index 0 and one
            // argument after it, 0 + 2 >= 2 refuses; with two after it, 2 >= 3 is false and both
            // are taken, leading dashes or not.
            if (i + 2 >= arguments.size())
                return refuse("option \"--add\" needs a name and a command line");
            options.addName = arguments[++i];
            options.addCommand = arguments[++i];
        }
        if (option.mode == Mode::ImportSshConfig && value) {
            // Reached with "--import-ssh-config=" or an empty next argument; without any value the
            // file stays unset and the user's own configuration is read.
            if (value->empty())
                return refuse("option " + text::quotedName(option.longName) + " needs a value");
            options.sshConfigFile = *value;
        }
    }
    // Done after the loop because "--type" may stand before "--add". It also refuses a companion
    // given without any mode, as the mode is then still Menu.
    for (const Companion& companion : companions) {
        if (std::find(companionsGiven.begin(), companionsGiven.end(), companion.option) !=
                companionsGiven.end() &&
            options.mode != companion.mode)
            return refuse(text::quotedName(companion.option) + " goes only with " +
                          text::quotedName(modeOption(companion.mode)));
    }
    return parsed;
}

// Keeps the table's order, with the short name before the long one and no entry for a missing
// short name.
std::vector<std::string_view> optionSpellings() {
    std::vector<std::string_view> spellings;
    for (const OptionName& option : optionNames) {
        if (!option.shortName.empty())
            spellings.push_back(option.shortName);
        spellings.push_back(option.longName);
    }
    return spellings;
}

} // namespace velto::app
