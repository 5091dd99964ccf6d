/*
 * Covers the command-line options and environment settings that change where and how velto writes:
 * --print, --import-ssh-config, --list, NO_COLOR and TERM=dumb. The tests send standard output to
 * a file, a pipe or the pane and compare the stored bytes with the text shown, since control
 * characters are escaped on a terminal only. For colours, menuBytes records the raw output of a
 * whole menu session and hasColourCode searches it, because a captured screen holds no escape
 * sequences.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "velto_script.h"

namespace velto::e2e {
namespace {

// The double blank and the <x> in the first command show whether the line is passed on byte for
// byte, neither split into words nor read by a shell.
const std::string twoRecords =
    R"([{"name":"Build","command":"make  all <x>","type":"Command"},{"name":"Backups","command":"ssh backup-box","type":"SSH"}])";

TEST(EndToEnd, PrintWritesThePickedCommandLineAloneToStandardOutput) {
    TempHome home(twoRecords);
    // The substitution captures standard output, so the menu can show in the pane only if it is
    // drawn elsewhere. $(...) drops trailing newlines, and the "|" marks where the captured text
    // ends. The last (exit $code) hands velto's status on, as printf would otherwise replace it.
    TmuxPane pane(script(home, "picked=$(\"$VELTO\" --print); code=$?; printf '%s|' \"$picked\" > "
                               "out; (exit $code)"),
                  60, 12);
    pane.waitForText(menuTitle);
    pane.sendKeys("Enter");
    const std::string screen = pane.waitForText("status=");
    EXPECT_TRUE(hasLine(screen, "status=0")) << screen;
    EXPECT_EQ(home.read("out"), "make  all <x>|");
    EXPECT_EQ(screen.find(">>"), std::string::npos) << "no announcement, no echo line\n" << screen;
    EXPECT_EQ(home.read(".commands.json"), twoRecords);
}

TEST(EndToEnd, PrintLeftWithoutAPickPrintsNothingAndEndsWith130) {
    for (const char* leave : {"q", "C-c"}) {
        SCOPED_TRACE(leave);
        TempHome home(twoRecords);
        TmuxPane pane(script(home, "\"$VELTO\" --print > out"), 60, 12);
        pane.waitForText(menuTitle);
        pane.sendKeys(leave);
        const std::string screen = pane.waitForText("status=");
        // Without --print the same keys end with 0. Here 130 lets a calling script tell "nothing
        // picked" from a picked line.
        EXPECT_TRUE(hasLine(screen, "status=130")) << screen;
        EXPECT_EQ(home.read("out"), "");
    }
}

TEST(EndToEnd, PrintFromTheMenuRebuiltAfterCreate) {
    TempHome home(twoRecords);
    TmuxPane pane(script(home, "\"$VELTO\" --print > out"), 60, 16);
    pane.waitForText(menuTitle);
    pane.sendKeys("a");
    pane.waitForText("Create New Command");
    pane.sendKeys("n Tab e c h o Space h i Tab Tab Enter");
    pane.waitForText("Your Velto Commands");
    // The form adds the record at the end of the list, and End must land on it for "echo hi" to be
    // printed.
    pane.sendKeys("End Enter");
    const std::string screen = pane.waitForText("status=");
    EXPECT_TRUE(hasLine(screen, "status=0")) << screen;
    EXPECT_EQ(home.read("out"), "echo hi\n");
}

TEST(EndToEnd, PrintIntoOutputThatCannotBeWrittenEndsWithTheWriteError) {
    // Writing to /dev/full fails with "No space left on device", and >&- starts velto with
    // standard output closed. The menu has to work in both cases, so the error appears only after
    // the pick.
    for (const auto& [redirection, errorText] :
         {std::pair{"> /dev/full", "No space left on device"},
          std::pair{">&-", "Bad file descriptor"}}) {
        SCOPED_TRACE(redirection);
        TempHome home(twoRecords);
        TmuxPane pane(script(home, "\"$VELTO\" --print " + std::string(redirection)), 60, 12);
        pane.waitForText(menuTitle);
        pane.sendKeys("Enter");
        const std::string screen = pane.waitForText("status=");
        EXPECT_TRUE(hasLine(screen, "velto: write error: " + std::string(errorText))) << screen;
        EXPECT_TRUE(hasLine(screen, "status=1")) << screen;
    }
}

// A stored command that sets the window title and clears the screen: shown escaped on a
// terminal, the stored bytes into a pipe.
TEST(EndToEnd, PrintEscapesControlCharactersOnATerminalOnly) {
    TempHome home(
        R"([{"name":"Title","command":"echo \u001b]0;pwned\u0007\u001b[2Jx\u009b31m","type":"Command"}])");
    {
        TmuxPane pane(script(home, "\"$VELTO\" --print"), 60, 12);
        pane.waitForText(menuTitle);
        pane.sendKeys("Enter");
        const std::string screen = pane.waitForText("status=");
        EXPECT_TRUE(hasLine(screen, "echo \\x1b]0;pwned\\a\\x1b[2Jx\\u009b31m")) << screen;
        // The title would change if the terminal had acted on the sequence, which the text on the
        // screen alone could not show.
        EXPECT_NE(pane.paneFormat("#{pane_title}"), "pwned");
    }
    TmuxPane pane(script(home, "\"$VELTO\" --print | cat > out"), 60, 12);
    pane.waitForText(menuTitle);
    pane.sendKeys("Enter");
    pane.waitForText("status=");
    // U+009B is stored in UTF-8 as the bytes c2 9b. The literal is split after \x9b because a hex
    // escape takes in every hex digit that follows, and "31" would become part of it.
    EXPECT_EQ(home.read("out"), "echo \x1b]0;pwned\a\x1b[2Jx\xc2\x9b"
                                "31m\n");
}

// An ssh configuration's alias that would set the window title is skipped, and the line
// that says so shows it escaped.
TEST(EndToEnd, ImportShowsASkippedAliasEscapedOnATerminal) {
    TempHome home("[]");
    std::filesystem::create_directories(home.file(".ssh"));
    // One Host line with two aliases: the bad one is skipped alone, and "ok" is still imported.
    std::ofstream(home.file(".ssh/config"), std::ios::binary) << "Host ok a\x1b]0;pwned\x07z\n";
    TmuxPane pane(script(home, "\"$VELTO\" --import-ssh-config"), 80, 8);
    const std::string screen = pane.waitForText("status=");
    EXPECT_TRUE(hasLine(screen, "velto: skipped Host \"a\\x1b]0;pwned\\az\": not a host name"))
        << screen;
    EXPECT_TRUE(hasLine(screen, "added ok: ssh ok")) << screen;
    EXPECT_TRUE(hasLine(screen, "status=0")) << screen;
    EXPECT_NE(pane.paneFormat("#{pane_title}"), "pwned");
}

// Every SGR sequence's parameters that set a colour: 30-49 and 90-107 (38/48 with
// their palette or RGB arguments included).
bool hasColourCode(const std::string& bytes) {
    for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
         at = bytes.find("\x1b[", at + 2)) {
        std::size_t end = at + 2;
        while (end < bytes.size() &&
               (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';'))
            ++end;
        // A sequence with another final letter, such as ESC [2J, is no SGR sequence, and one cut
        // off at the end of the bytes is passed over too.
        if (end == bytes.size() || bytes[end] != 'm')
            continue;
        std::string parameters = bytes.substr(at + 2, end - at - 2);
        std::size_t start = 0;
        // The bound is <= so that an empty last parameter is still visited; after the last one,
        // start is size + 1 and the loop ends. ESC [0;34m gives 0, then 34, which counts as a
        // colour.
        while (start <= parameters.size()) {
            std::size_t stop = parameters.find(';', start);
            if (stop == std::string::npos)
                stop = parameters.size();
            // Empty parameters, as in ESC [m, are skipped, since std::stoi throws on an empty
            // string.
            if (stop > start) {
                const int code = std::stoi(parameters.substr(start, stop - start));
                if ((code >= 30 && code <= 49) || (code >= 90 && code <= 107))
                    return true;
            }
            start = stop + 1;
        }
    }
    return false;
}

// The bytes velto writes to the terminal while the menu, the form and the open
// drop-down are shown; the script waits for the file "go" so that nothing is missed.
std::string menuBytes(const std::string& environment) {
    TempHome home(twoRecords);
    TmuxPane pane(
        script(home, "while [ ! -e go ]; do sleep 0.05; done; " + environment + " \"$VELTO\""), 60,
        16);
    const std::string bytesFile = home.file("bytes").string();
    // Recording has to start before "go" exists, or the first bytes velto writes could be lost.
    pane.recordOutput(bytesFile);
    std::ofstream(home.file("go")) << "";
    pane.waitForText(menuTitle);
    pane.sendKeys("Down");
    pane.sendKeys("a");
    pane.waitForText("Create New Command");
    pane.sendKeys("Tab Tab Enter");
    pane.waitForText("SSH");
    pane.sendKeys("C-c");
    pane.waitForText("status=");
    return readFile(bytesFile);
}

TEST(EndToEnd, NoColorSendsNoColourAndShowsHighlightsInReverse) {
    // The run without NO_COLOR tests the check itself: if hasColourCode found nothing here, its
    // result for the plain run would mean nothing.
    const std::string coloured = menuBytes("");
    EXPECT_TRUE(hasColourCode(coloured)) << "the check must see the colours of a normal run";

    const std::string plain = menuBytes("NO_COLOR=1");
    EXPECT_FALSE(hasColourCode(plain));
    EXPECT_NE(plain.find("\x1b[7m"), std::string::npos) << "the current entry in reverse";
    EXPECT_NE(plain.find("╔"), std::string::npos) << "frames still drawn";
    EXPECT_NE(plain.find("Your Velto Commands"), std::string::npos);

    EXPECT_TRUE(hasColourCode(menuBytes("NO_COLOR="))) << "an empty NO_COLOR changes nothing";
}

TEST(EndToEnd, DumbTerminalGetsALineInsteadOfTheMenuButTheListWorks) {
    // On a terminal the list shows control characters escaped; piped, as stored.
    TempHome home(R"([{"name":"red\u001b[31mname","command":"a\u0007b","type":"Command"}])");
    // "status=" reports the last pipeline only, so the first run's code is printed separately as
    // code=. od -c shows each byte, with ESC as 033, and tr squeezes its padding: 25 bytes at four
    // columns each would need 100 columns, more than the pane's 70.
    TmuxPane pane(script(home, "TERM=dumb \"$VELTO\"; echo code=$?; TERM=dumb \"$VELTO\" --list; "
                               "\"$VELTO\" --list | od -An -c -w64 | tr -s ' '"),
                  70, 12);
    const std::string screen = pane.waitForText("status=");
    EXPECT_TRUE(
        screen.starts_with("velto: this terminal (TERM=dumb) cannot show the menu\ncode=2\n"))
        << screen;
    // Tabs separate the fields but look like single blanks here: the escaped name is 15 columns
    // wide, so the tab moves to column 16, and "Command" ends at 23, so the next moves to 24.
    EXPECT_NE(screen.find("red\\x1b[31mname Command a\\ab\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" r e d 033 [ 3 1 m n a m e \\t C o m m a n d \\t a \\a b \\n"),
              std::string::npos)
        << screen;
    EXPECT_TRUE(hasLine(screen, "status=0")) << screen;
}

} // namespace
} // namespace velto::e2e
