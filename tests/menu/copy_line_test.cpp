/*
 * Tests how a line is offered to the clipboard ways one after another, then to the terminal as an
 * OSC 52 sequence, and how failures are worded. copyThrough gives a FakeClipboard its answers,
 * passes it to copyLine with a callback that plays the terminal, and returns the outcome with the
 * ways tried and the sequences sent. A way without an answer in the map succeeds, so with an empty
 * map the first way takes the line.
 */
#include <gtest/gtest.h>

#include "fake_clipboard.h"
#include "menu/copy_line.h"

namespace velto::menu::testing {
namespace {

using Kind = ClipboardAttempt::Kind;

const ClipboardAttempt exited1{Kind::Exited, 1, {}};
const ClipboardAttempt missing{Kind::NotFound, 0, {}};

// Copies `line` through `ways`, answered as `answers` tell; the terminal takes a
// sequence when `terminalTakes`.
struct CopyRun {
    CopyOutcome outcome;
    std::vector<std::string> tried;
    std::vector<std::string> sent;
};
CopyRun copyThrough(std::string_view line, const std::vector<ClipboardWay>& ways,
                    std::map<std::string, ClipboardAttempt> answers, bool terminalTakes = true) {
    FakeClipboard clipboard;
    clipboard.answers = std::move(answers);
    CopyRun run;
    // A refusing terminal records nothing, so an empty sent means the callback was not called only
    // while terminalTakes is true.
    run.outcome = copyLine(line, ClipboardAccess{ways, &clipboard}, [&](std::string_view s) {
        if (terminalTakes)
            run.sent.emplace_back(s);
        return terminalTakes;
    });
    run.tried = clipboard.tried;
    // Whatever text reached the fake has to be the line itself, unchanged.
    for (const std::string& text : clipboard.texts)
        EXPECT_EQ(text, line);
    return run;
}

TEST(CopyLine, TheFirstWayThatTakesItThenTheTerminal) {
    const std::vector<ClipboardWay> x11{toolWay("xclip"), toolWay("xsel")};
    // Five bytes become eight base64 characters, the last one padding, between the OSC 52
    // introducer and the closing ESC backslash.
    const std::string osc = "\x1b]52;c;bHMgLWw=\x1b\\"; // "ls -l"
    const struct {
        const char* what;
        std::vector<ClipboardWay> ways;
        std::map<std::string, ClipboardAttempt> answers;
        std::vector<std::string> tried;
        std::vector<std::string> sent;
    } cases[] = {
        {"first tool copies", x11, {}, {"xclip"}, {}},
        {"second tool copies", x11, {{"xclip", missing}}, {"xclip", "xsel"}, {}},
        {"both fail", x11, {{"xclip", missing}, {"xsel", exited1}}, {"xclip", "xsel"}, {osc}},
        {"no tool in the session", {}, {}, {}, {osc}},
        {"the API takes it",
         {ClipboardWay{"the clipboard", {}, {}}},
         {{"the clipboard", {Kind::Done, 0, {}}}},
         {"the clipboard"},
         {}},
        {"the API refuses",
         {ClipboardWay{"the clipboard", {}, {}}},
         {{"the clipboard", {Kind::Failed, 0, "Access is denied."}}},
         {"the clipboard"},
         {osc}},
    };
    for (const auto& c : cases) {
        const CopyRun run = copyThrough("ls -l", c.ways, c.answers);
        // Each case ends as copied with no failure text, even where ways failed first, because the
        // terminal takes the line.
        EXPECT_EQ(run.outcome, (CopyOutcome{true, {}})) << c.what;
        EXPECT_EQ(run.tried, c.tried) << c.what;
        EXPECT_EQ(run.sent, c.sent) << c.what;
    }
}

TEST(CopyLine, FailsOnlyWhenTheTerminalCannotTakeItEither) {
    const std::vector<ClipboardWay> x11{toolWay("xclip"), toolWay("xsel")};
    const std::map<std::string, ClipboardAttempt> bothFail{{"xclip", missing}, {"xsel", exited1}};
    // Failures are joined in the order tried, with commas, and the terminal's reason comes last
    // after "and"; with no way tried it stands alone.
    const CopyRun noTerminal = copyThrough("ls", x11, bothFail, false);
    EXPECT_EQ(noTerminal.outcome.failure,
              "xclip not found, xsel ended with status 1 and no terminal to send it to");
    EXPECT_FALSE(noTerminal.outcome.copied);

    // The longest line the sequence holds (74991 bytes: 99988 of base64), and one more.
    const std::string longest(74991, 'x');
    const CopyRun fits = copyThrough(longest, {}, {});
    ASSERT_EQ(fits.sent.size(), 1u);
    // 99988 of base64, 7 bytes of introducer and 2 of terminator make 99997. Base64 grows in steps
    // of 4, so one byte more gives 99992 + 9 = 100001, over the limit of 100000.
    EXPECT_EQ(fits.sent[0].size(), longestClipboardSequence - 3);
    const std::string tooLong(74992, 'x');
    EXPECT_EQ(copyThrough(tooLong, {}, {}).outcome,
              (CopyOutcome{false, "the line is too long for the terminal"}));
    const CopyRun wayland = copyThrough(tooLong, {toolWay("wl-copy")}, {{"wl-copy", exited1}});
    EXPECT_EQ(wayland.outcome.failure,
              "wl-copy ended with status 1 and the line is too long for the terminal");
    EXPECT_TRUE(wayland.sent.empty());
    // A tool takes any length.
    EXPECT_TRUE(copyThrough(tooLong, {toolWay("wl-copy")}, {}).outcome.copied);
}

TEST(CopyLine, WordsEveryFailureOfAWay) {
    const ClipboardWay xclip = toolWay("xclip");
    // The second value is worded as a status for Exited and as a signal number for Signalled; the
    // third supplies the reason for Failed.
    const std::pair<ClipboardAttempt, std::string> cases[] = {
        {{Kind::Exited, 1, {}}, "xclip ended with status 1"},
        {{Kind::Signalled, 9, {}}, "xclip ended by signal 9"},
        {{Kind::TimedOut, 0, {}}, "xclip did not end within 2000 ms"},
        {{Kind::NotFound, 0, {}}, "xclip not found"},
        {{Kind::Failed, 0, "Permission denied"}, "xclip: Permission denied"},
    };
    for (const auto& [attempt, expected] : cases)
        EXPECT_EQ(attemptFailure(xclip, attempt), expected);
    EXPECT_EQ(copyTitle("Build", CopyOutcome{true, {}}), "Copied: Build");
    EXPECT_EQ(copyTitle("", CopyOutcome{true, {}}), "Copied: ");
    // A failure title leaves out the entry's name and gives the reason instead.
    EXPECT_EQ(copyTitle("Build", CopyOutcome{false, "xclip not found"}),
              "Copy failed: xclip not found");
}

} // namespace
} // namespace velto::menu::testing
