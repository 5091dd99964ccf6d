// The option parser on arbitrary arguments (the input split at NUL bytes). For every
// input it ends, and:
// - a refusal is one line that a terminal cannot act on: valid UTF-8, no control
//   character, quoted arguments escaped;
// - an accepted parse is consistent: a given file is never empty, an ssh configuration
//   comes only with its mode (or help and version, which win), help and version only
//   when asked for;
// - parsing the same arguments twice gives the same result.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "text/characters.h"
#include "text/utf8.h"

namespace {

using namespace velto::app;

[[noreturn]] void fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void expectHarmlessLine(std::string_view line) {
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t start = pos;
        const char32_t c = velto::text::decodeUtf8(line, pos);
        if (c == velto::text::replacementCharacter && pos == start + 1)
            fail("a byte that is not UTF-8 in the refusal", line);
        if (velto::text::isControlCharacter(c))
            fail("a control character in the refusal", line);
    }
}

bool sameParse(const ParsedOptions& a, const ParsedOptions& b) {
    return a.error == b.error && a.options.mode == b.options.mode &&
           a.options.commandFile == b.options.commandFile &&
           a.options.runName == b.options.runName &&
           a.options.sshConfigFile == b.options.sshConfigFile;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start <= input.size() && !input.empty()) {
        const std::size_t end = input.find('\0', start);
        arguments.emplace_back(
            input.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    const ParsedOptions parsed = parseOptions(arguments);
    if (!sameParse(parsed, parseOptions(arguments)))
        fail("two parses differ", input);
    if (parsed.error) {
        if (parsed.error->empty())
            fail("an empty refusal", input);
        expectHarmlessLine(*parsed.error);
        return 0;
    }
    const Options& options = parsed.options;
    if (options.commandFile && options.commandFile->empty())
        fail("an empty command file accepted", input);
    if (options.sshConfigFile && options.sshConfigFile->empty())
        fail("an empty ssh configuration accepted", input);
    if (options.sshConfigFile && options.mode != Mode::ImportSshConfig &&
        options.mode != Mode::Help && options.mode != Mode::Version)
        fail("an ssh configuration outside its mode", input);
    bool help = false, version = false;
    for (const std::string& argument : arguments) {
        help = help || argument == "--help" || argument == "-h";
        version = version || argument == "--version" || argument == "-V";
    }
    if (options.mode == Mode::Help && !help)
        fail("help without --help", input);
    if (options.mode == Mode::Version && !version)
        fail("the version without --version", input);
    if (arguments.empty() && options.mode != Mode::Menu)
        fail("no arguments but not the menu", input);
    return 0;
}
