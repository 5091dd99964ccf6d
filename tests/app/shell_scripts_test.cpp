/*
 * Checks the shell names the program accepts and the scripts it supplies for each shell. The
 * completion scripts are searched for every spelling that optionSpellings returns, so an option
 * added there fails here until all scripts offer it. asWritten turns a spelling into the form a
 * shell's script uses, and holdsWord looks for it as a whole word.
 */
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/shell_scripts.h"

namespace velto::app {
namespace {

// Kept by hand: a new shell must be added here, or the loops below pass over it.
constexpr Shell everyShell[] = {Shell::Bash, Shell::Zsh, Shell::Fish, Shell::PowerShell};

// Case, a trailing blank and related names such as "sh" or "pwsh" all count as a different name.
TEST(ShellScripts, NamedExactly) {
    EXPECT_EQ(shellNamed("bash"), Shell::Bash);
    EXPECT_EQ(shellNamed("zsh"), Shell::Zsh);
    EXPECT_EQ(shellNamed("fish"), Shell::Fish);
    EXPECT_EQ(shellNamed("powershell"), Shell::PowerShell);
    for (const char* other : {"", "Bash", "sh", "pwsh", "bash ", "tcsh"})
        EXPECT_EQ(shellNamed(other), std::nullopt) << other;
}

// Whether `word` stands in `text` on its own, not as part of a longer option.
bool holdsWord(std::string_view text, std::string_view word) {
    // The cast matters because isalnum is undefined for negative char values.
    const auto partOfWord = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    };
    // A hit inside a longer word does not end the search. In "--print-all --print" the first hit
    // is followed by a dash and skipped, and the second one counts.
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || !partOfWord(text[at - 1])) &&
            (end == text.size() || !partOfWord(text[end])))
            return true;
    }
    return false;
}

// fish names an option by "-s h" and "-l help" rather than by its spelling.
std::string asWritten(Shell shell, std::string_view spelling) {
    if (shell != Shell::Fish)
        return std::string(spelling);
    return spelling.starts_with("--") ? "-l " + std::string(spelling.substr(2))
                                      : "-s " + std::string(spelling.substr(1));
}

TEST(ShellScripts, EveryCompletionScriptOffersEveryOptionAndEveryShell) {
    for (const Shell shell : everyShell) {
        const std::string_view script = completionScript(shell);
        for (const std::string_view spelling : optionSpellings())
            EXPECT_TRUE(holdsWord(script, asWritten(shell, spelling)))
                << spelling << " missing from the completion for shell " << static_cast<int>(shell);
        for (const char* name : {"bash", "zsh", "fish", "powershell"})
            EXPECT_TRUE(holdsWord(script, name)) << name;
    }
}

TEST(ShellScripts, EveryKeyBindingPicksWithPrint) {
    for (const Shell shell : everyShell) {
        EXPECT_NE(keyBindingScript(shell).find("velto --print"), std::string_view::npos);
        EXPECT_NE(keyBindingScript(shell), completionScript(shell));
    }
}

} // namespace
} // namespace velto::app
