// Shell records, their parameters, the filter's words and the fixed entries' keys, in a
// real terminal.
#include <gtest/gtest.h>

#include "velto_script.h"

namespace velto::e2e {
namespace {

// Velto on `home` with /bin/sh as the user's shell.
std::string shellScript(const TempHome& home, const std::string& arguments = "") {
    // Setting SHELL keeps the result independent of the login shell of whoever runs the tests. The
    // arguments are appended as they are, so they must begin with a blank, as in " --run g".
    return script(home, "SHELL=/bin/sh \"$VELTO\"" + arguments);
}

// The first record needs a shell for both its variable and its pipe. In the second, {{who=world}}
// is a parameter named who with the default "world".
const std::string records =
    R"([{"name":"Shout home","command":"echo \"$HOME\" | tr a-z A-Z","type":"Shell"},)"
    R"({"name":"Greet","command":"echo hello {{who=world}} | tr a-z A-Z","type":"Shell"}])";

TEST(EndToEnd, AShellRecordRunsItsPipeAndVariableThroughTheShell) {
    TempHome home(records);
    TmuxPane pane(shellScript(home), 100, 12);
    pane.waitForText(menuTitle);
    pane.sendKeys("Enter");
    std::string upper = home.path().string();
    // Does in C++ what tr a-z A-Z does in the record: 'b' is 98 - 97 + 65 = 66, which is 'B'.
    // Other characters of the path stay as they are.
    for (char& c : upper)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const std::string screen = pane.waitForText("status=");
    EXPECT_TRUE(hasLine(screen, ">> Executing Shout home")) << screen;
    // The echoed line shows the command as stored, with $HOME not yet replaced; the value appears
    // only in the output checked next.
    EXPECT_TRUE(hasLine(screen, R"(> echo "$HOME" | tr a-z A-Z)")) << screen;
    EXPECT_TRUE(hasLine(screen, upper)) << screen;
    EXPECT_TRUE(hasLine(screen, "status=0")) << screen;
}

TEST(EndToEnd, AParameterFilledInTheValuesForm) {
    TempHome home(records);
    TmuxPane pane(shellScript(home), 60, 14);
    pane.waitForText(menuTitle);
    pane.sendKeys("Down Enter");
    pane.waitForText("Values for Greet");
    // The form shows the resulting line with the default filled in before anything is typed.
    pane.waitForText("echo hello world | tr a-z A-Z");
    // Without C-u the typed text would join the default "world" instead of replacing it.
    pane.sendKeys("C-u");
    pane.sendKeys("-l tmux");
    // sendKeys takes words separated by blanks, so the blank inside the value is sent as a key of
    // its own.
    pane.sendKeys("Space");
    pane.sendKeys("-l user");
    pane.waitForText("echo hello tmux user | tr a-z A-Z");
    pane.sendKeys("Enter");
    const std::string screen = pane.waitForText("status=");
    EXPECT_TRUE(hasLine(screen, "> echo hello tmux user | tr a-z A-Z")) << screen;
    EXPECT_TRUE(hasLine(screen, "HELLO TMUX USER")) << screen;
    EXPECT_TRUE(hasLine(screen, "status=0")) << screen;
    // The typed values serve this run only: the stored record keeps {{who=world}}.
    EXPECT_EQ(home.read(".commands.json"), records);
}

TEST(EndToEnd, PrintWritesTheFilledLine) {
    TempHome home(records);
    TmuxPane pane(script(home, "\"$VELTO\" --print > out"), 60, 14);
    pane.waitForText(menuTitle);
    pane.sendKeys("Down Enter");
    pane.waitForText("Values for Greet");
    pane.sendKeys("C-u");
    pane.sendKeys("-l you");
    pane.sendKeys("Enter");
    const std::string screen = pane.waitForText("status=");
    EXPECT_TRUE(hasLine(screen, "status=0")) << screen;
    // With --print the parameter is filled but the pipe is not run, so the text stays in lower
    // case and "tr" is part of it.
    EXPECT_EQ(home.read("out"), "echo hello you | tr a-z A-Z\n");
}

TEST(EndToEnd, EscapeFromTheValuesFormRunsNothing) {
    TempHome home(records);
    TmuxPane pane(shellScript(home), 60, 14);
    pane.waitForText(menuTitle);
    pane.sendKeys("Down Enter");
    pane.waitForText("Values for Greet");
    // The x changes the value first, so Escape is tested on a form that has been edited. It leads
    // back to the menu, where q is still needed to leave.
    pane.sendKeys("x Escape");
    pane.waitForText(menuTitle);
    pane.sendKeys("q");
    const std::string screen = pane.waitForText("status=");
    EXPECT_TRUE(screen.starts_with("status=0")) << screen;
    // "HELLO" in capitals could come only from the record's pipe having run.
    EXPECT_EQ(screen.find("HELLO"), std::string::npos) << screen;
}

TEST(EndToEnd, AParameterFilledBySetAndAskedForOnTheTerminal) {
    TempHome home(records);
    // --run names the record directly, so the test waits for no menu, and --set supplies the
    // value, so no question is asked.
    TmuxPane pane(shellScript(home, " --run Greet --set who=cli"), 60, 12);
    std::string screen = pane.waitForText("status=");
    EXPECT_TRUE(hasLine(screen, "> echo hello cli | tr a-z A-Z")) << screen;
    EXPECT_TRUE(hasLine(screen, "HELLO CLI")) << screen;

    // This parameter has no default and no --set, so velto has to ask for it on the terminal.
    TempHome asking(R"([{"name":"g","command":"echo hi {{who}}","type":"Shell"}])");
    TmuxPane prompt(shellScript(asking, " --run g"), 60, 12);
    prompt.waitForText("velto: value for \"who\":");
    prompt.sendKeys("-l typed");
    prompt.sendKeys("Enter");
    screen = prompt.waitForText("status=");
    EXPECT_TRUE(hasLine(screen, "hi typed")) << screen;
    EXPECT_TRUE(hasLine(screen, "status=0")) << screen;
}

TEST(EndToEnd, SshProdTypedIntoTheFilterFindsTheEntryWithBothWords) {
    // Each of the first two entries holds just one of the typed words, so a filter content with
    // either word would keep them on the screen.
    TempHome home(R"([{"name":"ssh staging","command":"echo picked staging","type":"Command"},)"
                  R"({"name":"prod db","command":"echo picked db","type":"Command"},)"
                  R"({"name":"ssh prod","command":"echo picked prod","type":"Command"}])");
    TmuxPane pane(shellScript(home), 60, 14);
    pane.waitForText(menuTitle);
    pane.sendKeys("C-f");
    pane.sendKeys("-l ssh");
    pane.sendKeys("Space");
    pane.sendKeys("-l prod");
    pane.waitForText("Filter: ssh prod");
    // The capture comes after the full filter text has appeared; an earlier one could still show
    // entries that match "ssh" alone.
    const std::string filtered = pane.capture();
    EXPECT_EQ(filtered.find("staging"), std::string::npos) << filtered;
    EXPECT_EQ(filtered.find("prod db"), std::string::npos) << filtered;
    pane.sendKeys("Enter");
    const std::string screen = pane.waitForText("status=");
    EXPECT_TRUE(hasLine(screen, "picked prod")) << screen;
}

TEST(EndToEnd, WithManyRecordsQAndDArePickedAsShown) {
    std::string file = "[";
    // Builds the records host0 to host119, with a comma before each but the first. The echo in
    // each command leaves a trace if a key launches it.
    for (int i = 0; i < 120; ++i)
        file += std::string(i == 0 ? "" : ",") + R"({"name":"host)" + std::to_string(i) +
                R"(","command":"echo ran host)" + std::to_string(i) + R"(","type":"SSH"})";
    file += "]";
    TempHome home(file);
    TmuxPane pane(shellScript(home), 60, 14);
    pane.waitForText(menuTitle);
    pane.sendKeys("d");
    pane.waitForText("DELETE MODE");
    pane.sendKeys("d");
    pane.waitForText("Your Velto Commmands"); // the title back from delete mode
    pane.sendKeys("q");
    const std::string screen = pane.waitForText("status=");
    EXPECT_TRUE(screen.starts_with("status=0")) << screen;
    // "ran host" on the screen would mean that d or q had been taken as the shortcut of a record.
    EXPECT_EQ(screen.find("ran host"), std::string::npos) << screen;
    // Going into delete mode without confirming an entry must leave the file as it was, byte for
    // byte.
    EXPECT_EQ(home.read(".commands.json"), file);
}

} // namespace
} // namespace velto::e2e
