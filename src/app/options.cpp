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
    Mode mode; // Menu for --file and --include, which pick no mode
    TakesValue takesValue;
};

constexpr OptionName optionNames[] = {
    {"-h", "--help", Mode::Help, TakesValue::No},
    {"-V", "--version", Mode::Version, TakesValue::No},
    {"-f", "--file", Mode::Menu, TakesValue::Always},
    {"-I", "--include", Mode::Menu, TakesValue::Always},
    {"", "--print", Mode::Print, TakesValue::No},
    {"", "--list", Mode::List, TakesValue::No},
    {"", "--run", Mode::Run, TakesValue::Always},
    {"", "--import-ssh-config", Mode::ImportSshConfig, TakesValue::Optionally},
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

} // namespace

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    bool help = false, version = false;
    const auto refuse = [&](std::string error) {
        parsed.error = std::move(error);
        return parsed;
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

        switch (option.mode) {
        case Mode::Help:
            help = true;
            continue;
        case Mode::Version:
            version = true;
            continue;
        case Mode::Menu:
            if (value->empty())
                return refuse("option " + text::quotedName(option.longName) + " needs a value");
            if (option.longName == "--include")
                options.includedFiles.push_back(*value);
            else
                options.commandFile = *value;
            continue;
        default:
            break;
        }
        if (options.mode != Mode::Menu && options.mode != option.mode)
            return refuse(text::quotedName(modeOption(options.mode)) + " and " +
                          text::quotedName(option.longName) + " cannot be combined");
        options.mode = option.mode;
        if (option.mode == Mode::Run)
            options.runName = *value;
        if (option.mode == Mode::ImportSshConfig && value) {
            if (value->empty())
                return refuse("option " + text::quotedName(option.longName) + " needs a value");
            options.sshConfigFile = *value;
        }
    }
    if (help)
        options.mode = Mode::Help;
    else if (version)
        options.mode = Mode::Version;
    return parsed;
}

} // namespace velto::app
