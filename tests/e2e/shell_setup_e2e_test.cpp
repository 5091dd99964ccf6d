#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "velto_script.h"

namespace velto::e2e {
namespace {

// A shell as a user starts it, without their startup files, and the one line that
// sets Velto up in it.
struct Shell {
    std::string program;
    std::string start;
    std::string keyBindingLine;
    std::string completionLine;
};

const std::vector<Shell> shells{
    {"bash", "bash --norc --noprofile", "eval \"$(velto --shell-init bash)\"",
     "eval \"$(velto --completion bash)\""},
    {"zsh", "zsh -f", "eval \"$(velto --shell-init zsh)\"",
     "autoload -Uz compinit && compinit -u && eval \"$(velto --completion zsh)\""},
    {"fish", "fish --no-config", "velto --shell-init fish | source",
     "velto --completion fish | source"},
};

bool installed(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null").c_str()) == 0;
}

// Runs `test` in each of the shells that is installed; skips when none is.
void inEachShell(const std::function<void(const Shell&)>& test) {
    int tried = 0;
    for (const Shell& shell : shells) {
        if (!installed(shell.program))
            continue;
        ++tried;
        SCOPED_TRACE(shell.program);
        test(shell);
    }
    if (tried == 0)
        GTEST_SKIP() << "none of bash, zsh and fish is installed";
}

// The shell in a pane on `home`, velto on its PATH, the prompt "$ ".
class ShellPane {
  public:
    ShellPane(const TempHome& home, const Shell& shell) : pane_(script(home, shell), 80, 16) {}
    TmuxPane& pane() { return pane_; }
    // Types `line` and Enter, then clears the screen.
    void setUp(const std::string& line) {
        pane_.sendKeys(shellQuote(line) + " Enter");
        pane_.sendKeys("C-l");
    }

  private:
    static std::string script(const TempHome& home, const Shell& shell) {
        std::filesystem::create_directory(home.file("bin"));
        std::filesystem::create_symlink(VELTO_BINARY, home.file("bin") / "velto");
        const std::string dir = shellQuote(home.path().string());
        // fish prints its prompt from a function; the others from PS1.
        return "cd " + dir + " && HOME=" + dir + " PATH=" + dir + "/bin:$PATH PS1='$ ' " +
               shell.start;
    }
    TmuxPane pane_;
};

// Alt+V opens the menu; the pick lands on the prompt at the cursor and Enter runs the
// line; quitting the menu leaves the prompt as it was.
TEST(EndToEnd, TheShellInitLineBindsAltVToThePick) {
    inEachShell([](const Shell& shell) {
        TempHome home(R"([{"name":"Greet","command":"echo picked-ok","type":"Command"}])");
        ShellPane shellPane(home, shell);
        TmuxPane& pane = shellPane.pane();
        shellPane.setUp(shell.keyBindingLine);
        pane.sendKeys(shellQuote("echo before; "));
        pane.waitForText("echo before;");
        pane.sendKeys("M-v");
        pane.waitForText(menuTitle);
        pane.sendKeys("q");
        pane.waitFor(
            [](const std::string& screen) { return screen.find(menuTitle) == std::string::npos; });
        pane.sendKeys("M-v");
        pane.waitForText(menuTitle);
        pane.sendKeys("Enter");
        pane.waitForText("echo before; echo picked-ok");
        pane.sendKeys("Enter");
        const auto ran = [](const std::string& screen) {
            return screen.find("before\npicked-ok\n") != std::string::npos;
        };
        const std::string screen = pane.waitFor(ran);
        EXPECT_TRUE(ran(screen)) << screen;
    });
}

// Tab after --run completes a saved name, quoted for the shell so that the line runs
// it: blanks, single and double quotes; the names come from the file of --file when the
// line gives one.
TEST(EndToEnd, TheCompletionLineCompletesSavedNamesForRun) {
    const std::string records =
        R"([{"name":"Deploy prod","command":"echo deploy-ran","type":"Command"},)"
        R"({"name":"It's \"quoted\"","command":"echo quoted-ran","type":"Command"},)"
        R"({"name":"Build","command":"echo build-ran","type":"Command"}])";
    struct Typed {
        std::string line;
        std::string output;
    };
    const std::vector<Typed> typed{
        {"velto --run De", "deploy-ran"},
        {"velto --run It", "quoted-ran"},
        {"velto -f other.json --run O", "other-ran"},
        {"velto --shell-init z", "bindkey '\\ev' velto-pick"},
    };
    inEachShell([&](const Shell& shell) {
        TempHome home(records);
        std::ofstream(home.file("other.json"))
            << R"([{"name":"Other one","command":"echo other-ran","type":"Command"}])";
        ShellPane shellPane(home, shell);
        TmuxPane& pane = shellPane.pane();
        shellPane.setUp(shell.completionLine);
        for (const Typed& t : typed) {
            SCOPED_TRACE(t.line);
            pane.sendKeys("C-l");
            // The shell reads the keys in order: Enter comes after the completion.
            pane.sendKeys(shellQuote(t.line) + " Tab");
            pane.sendKeys("Enter");
            const auto ran = [&](const std::string& screen) { return hasLine(screen, t.output); };
            const std::string screen = pane.waitFor(ran);
            EXPECT_TRUE(ran(screen)) << screen;
        }
    });
}

} // namespace
} // namespace velto::e2e
