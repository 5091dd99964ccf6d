#include "app/options.h"

#include <string_view>

#include "text/quoted_name.h"

namespace velto::app {
namespace {

enum class TakesValue {
    No,
    Always,
    Optionally, // from the next argument only when that does not begin with '-'
};

struct OptionName {
    std::string_view shortName; // empty when the option has none
    std::string_view longName;
    Mode mode; // Menu for --file and --loop, which pick no mode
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
};

// The option an argument names, with the value written into it ("--file=PATH", "-fPATH").
struct NamedOption {
    const OptionName* name = nullptr;
    std::optional<std::string> attachedValue;
};

NamedOption findOption(std::string_view argument) {
    for (const OptionName& option : optionNames) {
        if (argument == option.longName ||
            (!option.shortName.empty() && argument == option.shortName))
            return {&option, std::nullopt};
        const bool mayAttach = option.takesValue != TakesValue::No;
        if (mayAttach && argument.starts_with(option.longName) &&
            argument.size() > option.longName.size() && argument[option.longName.size()] == '=')
            return {&option, std::string(argument.substr(option.longName.size() + 1))};
        if (mayAttach && !option.shortName.empty() && argument.starts_with(option.shortName) &&
            argument.size() > option.shortName.size())
            return {&option, std::string(argument.substr(option.shortName.size()))};
    }
    return {};
}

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
        if (found.name == nullptr || found.attachedValue)
            continue;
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
        if (!argument.starts_with('-') || argument == "-")
            return refuse("unexpected argument " + text::quotedName(argument));
        const NamedOption found = findOption(argument);
        if (found.name == nullptr)
            return refuse("unknown option " + text::quotedName(argument));
        const OptionName& option = *found.name;

        std::optional<std::string> value = found.attachedValue;
        if (option.takesValue == TakesValue::Always && !value) {
            if (i + 1 == arguments.size())
                return refuse("option " + text::quotedName(option.longName) + " needs a value");
            value = arguments[++i];
        }
        if (option.takesValue == TakesValue::Optionally && !value && i + 1 < arguments.size() &&
            !arguments[i + 1].starts_with('-'))
            value = arguments[++i];

        if (option.longName == "--loop") {
            if (options.mode != Mode::Menu)
                return cannotCombine(modeOption(options.mode), option.longName);
            options.loop = true;
            continue;
        }
        if (option.mode == Mode::Menu) {
            if (value->empty())
                return refuse("option " + text::quotedName(option.longName) + " needs a value");
            options.commandFile = *value;
            continue;
        }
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
        if (option.mode == Mode::ImportSshConfig && value) {
            if (value->empty())
                return refuse("option " + text::quotedName(option.longName) + " needs a value");
            options.sshConfigFile = *value;
        }
    }
    return parsed;
}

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
