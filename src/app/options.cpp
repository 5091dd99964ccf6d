#include "app/options.h"

#include <string_view>

#include "launch/quoted_name.h"

namespace velto::app {
namespace {

struct OptionName {
    std::string_view shortName; // empty when the option has none
    std::string_view longName;
    Mode mode; // Menu for --file and --loop, which pick no mode
};

constexpr OptionName optionNames[] = {
    {"-h", "--help", Mode::Help},
    {"-V", "--version", Mode::Version},
    {"-f", "--file", Mode::Menu},
    {"", "--loop", Mode::Menu},
    {"", "--print", Mode::Print},
    {"", "--list", Mode::List},
    {"", "--run", Mode::Run},
    {"", "--import-ssh-config", Mode::ImportSshConfig},
    {"", "--shell-init", Mode::ShellInit},
    {"", "--completion", Mode::Completion},
};

bool takesValue(std::string_view longName) {
    return longName == "--file" || longName == "--run" || longName == "--shell-init" ||
           longName == "--completion";
}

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
        const bool mayAttach = takesValue(option.longName) || option.mode == Mode::ImportSshConfig;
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
        return refuse(launch::quotedName(first) + " and " + launch::quotedName(second) +
                      " cannot be combined");
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!argument.starts_with('-') || argument == "-")
            return refuse("unexpected argument " + launch::quotedName(argument));
        const NamedOption found = findOption(argument);
        if (found.name == nullptr)
            return refuse("unknown option " + launch::quotedName(argument));
        const OptionName& option = *found.name;

        std::optional<std::string> value = found.attachedValue;
        if (takesValue(option.longName) && !value) {
            if (i + 1 == arguments.size())
                return refuse("option " + launch::quotedName(option.longName) + " needs a value");
            value = arguments[++i];
        }
        if (option.mode == Mode::ImportSshConfig && !value && i + 1 < arguments.size() &&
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
                return refuse("option " + launch::quotedName(option.longName) + " needs a value");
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
                return refuse("unknown shell " + launch::quotedName(*value) +
                              " (bash, zsh, fish or powershell)");
            options.shell = *shell;
        }
        if (option.mode == Mode::ImportSshConfig && value) {
            if (value->empty())
                return refuse("option " + launch::quotedName(option.longName) + " needs a value");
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
