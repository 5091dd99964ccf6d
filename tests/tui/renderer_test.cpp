/*
 * Checks the bytes a renderer produces for successive screens, and the choice and reduction of
 * colours behind them. A test usually builds a screen, renders it to a string, replays the string
 * on a terminal model and compares the model's cells, cursor and recorded faults with the screen.
 * The renderer remembers the frame it rendered last and sends only what changed, so a model has to
 * be given each output in order, beginning with a full repaint. Other tests look for exact escape
 * sequences in the output. The colour tests cover detecting the depth from the environment,
 * switching colour off and finding the nearest colour a terminal offers.
 */
#include <gtest/gtest.h>

#include <random>

#include "tui/renderer.h"
#include "tui/theme.h"

#include "terminal_model.h"

namespace velto::tui {
namespace {

// The same two colours swapped, so moving a highlight changes styles but no characters.
const Style plain{theme::primaryText, theme::background, AttrNone};
const Style highlight{theme::background, theme::primaryText, AttrNone};

// Counts overlapping matches too, as the search resumes one character after each hit: "aa" occurs
// twice in "aaa".
std::size_t countOf(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t pos = text.find(part); pos != std::string_view::npos;
         pos = text.find(part, pos + 1))
        ++n;
    return n;
}

// A menu-like screen: a frame, two rows per entry, the current entry's name
// highlighted.
Screen menuScreen(int width, int height, int current) {
    Screen screen(width, height);
    screen.fill(screen.bounds(), plain);
    for (int x = 0; x < width; ++x) {
        screen.putChar(x, 0, U'═', plain, screen.bounds());
        screen.putChar(x, height - 1, U'═', plain, screen.bounds());
    }
    // An entry is drawn only if both its rows fit above the bottom frame. With height 12, entry 4
    // takes rows 9 and 10, and entry 5 is left out because 2 * 5 + 2 is not below 12.
    for (int entry = 0; 2 * entry + 2 < height; ++entry) {
        const int y = 1 + 2 * entry;
        const std::string name = "entry number " + std::to_string(entry);
        // The letters start again after "z": at height 60 there are 29 entries, and entry 26 is
        // "(a)" once more.
        screen.putText(1, y, "(" + std::string(1, static_cast<char>('a' + entry % 26)) + ")",
                       Style{theme::secondaryText, theme::background, 0}, screen.bounds());
        screen.putText(5, y, name, entry == current ? highlight : plain, screen.bounds());
        screen.putText(5, y + 1, "ssh user@host-" + std::to_string(entry),
                       Style{theme::tertiaryText, theme::background, 0}, screen.bounds());
    }
    return screen;
}

TEST(Renderer, FirstFrameClearsAndPaintsEverythingInsideOneSynchronizedUpdate) {
    Renderer renderer;
    const Screen screen = menuScreen(40, 12, 0);
    const std::string out = renderer.render(screen);
    EXPECT_TRUE(out.starts_with("\x1b[?2026h"));
    EXPECT_TRUE(out.ends_with("\x1b[?2026l"));
    // One clear for the whole frame; a second would wipe cells already painted.
    EXPECT_EQ(countOf(out, "\x1b[2J"), 1u);
    TerminalModel model(40, 12);
    model.apply(out);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(model.faults.empty()) << model.faults.front();
    EXPECT_TRUE(model.differences(screen).empty());
    EXPECT_FALSE(model.cursorVisible());
}

TEST(Renderer, UnchangedFrameWritesNothing) {
    Renderer renderer;
    const Screen screen = menuScreen(40, 12, 0);
    // The output is dropped, but the call matters: it makes this screen the frame the next one is
    // compared with.
    renderer.render(screen);
    EXPECT_EQ(renderer.render(screen), "");
}

TEST(Renderer, MovingTheHighlightWritesOnlyTheTwoNames) {
    Renderer renderer;
    TerminalModel model(200, 60);
    model.apply(renderer.render(menuScreen(200, 60, 3)));
    const Screen next = menuScreen(200, 60, 4);
    const std::string out = renderer.render(next);
    // The two names are 14 characters each, 28 in all, which leaves about 90 bytes for cursor
    // moves and colours. Repainting 200 by 60 cells would take at least 12000.
    EXPECT_LT(out.size(), 120u) << out.size();
    EXPECT_EQ(countOf(out, "\x1b[2J"), 0u);
    model.apply(out);
    EXPECT_TRUE(model.faults.empty());
    EXPECT_TRUE(model.differences(next).empty());
}

TEST(Renderer, SameStyleRunNeedsOneColourChange) {
    Renderer renderer;
    Screen screen(20, 3);
    // Gets the full first repaint out of the way, so the next output holds only the new text.
    renderer.render(screen);
    screen.putText(2, 1, "hello world", highlight, screen.bounds());
    const std::string out = renderer.render(screen);
    // Counting a bare "m" works because "hello world" has none; each one found ends a colour
    // sequence. Foreground and background therefore have to change in the same sequence.
    EXPECT_EQ(countOf(out, "m"), 1u) << out; // one SGR sequence
    EXPECT_NE(out.find("hello world"), std::string::npos);
}

// Random edits, wide characters and styles included, replayed on the model
// after every frame: the terminal always ends up showing the screen.
TEST(Renderer, TerminalAlwaysShowsTheLatestFrame) {
    // The fixed seed makes a failure repeatable. One generator serves all four depths, so each
    // depth gets different edits.
    std::mt19937 random(7);
    // Narrow and two-cell characters are mixed so that edits overwrite half of a wide one, or put
    // a wide one in the last column, where only one cell is left.
    const char32_t glyphs[] = {U'a', U'Z', U' ', U'漢', U'█', U'é', U'😀', U'─'};
    const Style styles[] = {
        plain, highlight, Style{}, Style{Color::rgb(255, 69, 0), {}, AttrBold},
        Style{Color::palette(129), theme::background, AttrUnderline | AttrReverse}};
    for (ColorDepth depth :
         {ColorDepth::Eight, ColorDepth::Sixteen, ColorDepth::Palette256, ColorDepth::TrueColor}) {
        Renderer renderer(depth);
        Screen screen(23, 7);
        TerminalModel model(23, 7);
        for (int frame = 0; frame < 300; ++frame) {
            // Between 0 and 11 edits, so some frames change nothing or only the cursor.
            const int edits = static_cast<int>(random() % 12);
            for (int e = 0; e < edits; ++e) {
                const int x = static_cast<int>(random() % 23), y = static_cast<int>(random() % 7);
                screen.putChar(x, y, glyphs[random() % std::size(glyphs)],
                               styles[random() % std::size(styles)], screen.bounds());
            }
            if (random() % 5 == 0)
                screen.setCursor(
                    Point{static_cast<int>(random() % 23), static_cast<int>(random() % 7)});
            else
                screen.setCursor(std::nullopt);
            // One model lives through all 300 frames of a depth, so a cell left wrong by an
            // earlier frame is still there to be found.
            model.apply(renderer.render(screen));
            ASSERT_TRUE(model.faults.empty()) << model.faults.front() << " in frame " << frame;
            // The depth goes into the comparison because a terminal with fewer colours cannot show
            // the screen's exact ones.
            const auto diffs = model.differences(screen, depth);
            ASSERT_TRUE(diffs.empty()) << "frame " << frame << ": " << diffs.front();
            ASSERT_FALSE(model.insideSynchronizedUpdate());
            ASSERT_EQ(model.cursorVisible(), screen.cursor().has_value());
            // The position is compared only when there is one; without a cursor the optional must
            // not be dereferenced.
            if (screen.cursor()) {
                ASSERT_EQ(model.cursor(), *screen.cursor());
            }
        }
    }
}

TEST(Renderer, ControlCharactersInContentNeverReachTheTerminal) {
    Renderer renderer;
    Screen screen(60, 3);
    // Holds a clear sequence, a title sequence, single control bytes, U+009B as UTF-8 and a
    // right-to-left override. The literal is split after \x9b because a hex escape takes in all
    // hex digits that follow, so "31" would become part of it.
    const std::string hostile = "evil\x1b[2J\x1b]0;title\x07\r\n\x08\x7f\xc2\x9b"
                                "31m\xe2\x80\xae!";
    screen.putText(0, 1, hostile, plain, screen.bounds());
    const std::string out = renderer.render(screen);
    TerminalModel model(60, 3);
    model.apply(out);
    EXPECT_TRUE(model.faults.empty()) << model.faults.front();
    EXPECT_EQ(countOf(out, "\x1b[2J"), 1u); // only the renderer's own clear
    EXPECT_EQ(out.find('\x07'), std::string::npos);
    EXPECT_EQ(out.find("\x1b]"), std::string::npos);
    EXPECT_EQ(out.find("\xc2\x9b"), std::string::npos);
    // Only the control characters are gone; the printable rest of each sequence stays as plain
    // text. 4 characters of "evil", 3 of "[2J", 8 of "]0;title", 3 of "31m" and the "!" make 19.
    EXPECT_EQ(screen.rowText(1).substr(0, 19), "evil[2J]0;title31m!");
    EXPECT_TRUE(model.differences(screen).empty());
}

TEST(Renderer, SafeGlyphBlanksOrReplacesWhatCannotBePrinted) {
    struct Case {
        Cell cell;
        char32_t sent;
    };
    // Cells are built by hand so that the values reach the function without passing through
    // putText first. Control characters turn into a space, code points that are no characters into
    // U+FFFD, and the rest go out unchanged if their width fits the cell. U+FDCF and U+2FFFD sit
    // just below noncharacters and have to pass.
    const Case cases[] = {
        {Cell{U'a', 1, {}}, U'a'},
        {Cell{U'漢', 2, {}}, U'漢'},
        {Cell{0x1b, 1, {}}, U' '},
        {Cell{0x07, 1, {}}, U' '},
        {Cell{0x7f, 1, {}}, U' '},
        {Cell{0x9b, 1, {}}, U' '},
        // No character at all: a surrogate, beyond Unicode, noncharacters.
        {Cell{0xD800, 1, {}}, 0xFFFD},
        {Cell{0xDFFF, 1, {}}, 0xFFFD},
        {Cell{0x110000, 1, {}}, 0xFFFD},
        {Cell{0xFDD0, 1, {}}, 0xFFFD},
        {Cell{0xFDEF, 1, {}}, 0xFFFD},
        {Cell{0xFFFE, 1, {}}, 0xFFFD},
        {Cell{0x1FFFE, 1, {}}, 0xFFFD},
        {Cell{0x10FFFF, 1, {}}, 0xFFFD},
        // Characters newer than any table, and the newest emoji, as they are.
        {Cell{0x0378, 1, {}}, 0x0378},
        {Cell{0x07B2, 1, {}}, 0x07B2},
        {Cell{0xFDCF, 1, {}}, 0xFDCF},
        {Cell{0x2FFFD, 2, {}}, 0x2FFFD},
        {Cell{0x1FAE9, 2, {}}, 0x1FAE9}, // FACE WITH BAGS UNDER EYES, Unicode 16
        {Cell{0xE000, 1, {}}, 0xE000},   // private use is assigned
        {Cell{U'漢', 1, {}}, U' '},      // wider than its cell
        {Cell{0x0301, 1, {}}, U' '},     // combining mark alone
    };
    for (const Case& c : cases)
        EXPECT_EQ(terminalSafeGlyph(c.cell), c.sent) << static_cast<unsigned>(c.cell.ch);
}

// A terminal whose width table differs from the program's on characters outside ASCII
// (unassigned code points, Hangul jamo extensions, emoji newer than the terminal): each
// disagreement costs the one cell of that character, never the rest of its row, in the
// first frame and in the frames that change only some cells after it.
TEST(Renderer, TerminalThatDisagreesOnWidthsLosesAtMostTheCellItDisagreesOn) {
    // Only the listed code points differ; for everything else the terminal uses the program's own
    // widths, so any other damage in a row comes from these few.
    const auto disagreeingWidth = [](char32_t ch) {
        switch (ch) {
        case 0x0378: // unassigned: one cell for the program, as it does not know it
        case 0x082E:
        case 0xD7B0: // assigned, one cell for the program
            return 0;
        case 0x1FAE8: // newer emoji, two cells for the program
            return 1;
        case 0x00E9:
            return 2;
        default:
            return text::charWidth(ch);
        }
    };
    const char* rows[] = {
        "srv\u0378 bravo-02",
        "x\u082E\u082E\u082Ey tail",
        "\uD7B0\uD7B1 jamo \U0001FAE8 face \u00E9t\u00E9",
        "\u6F22\u5B57 cafe\u0301 \U0001FAE8\U0001FAE8 end",
    };
    // The cells holding a character the two tables disagree on, where anything may show.
    const auto disputed = [&](const Cell& cell) {
        // Cells of width 0 have no character of their own to disagree about.
        return disagreeingWidth(cell.ch) != cell.width && cell.width != 0;
    };
    Renderer renderer(ColorDepth::TrueColor);
    // The model moves its cursor by the differing widths while the renderer counts by its own. The
    // two stay together only if the renderer does not rely on where the cursor ends up after a
    // disputed character.
    TerminalModel model(30, 6, disagreeingWidth);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // A new screen with the same rows each time: from frame to frame only the letter in column
        // 22 changes, "a" to "b" to "c", and the "!" after it stays.
        Screen screen(30, 6);
        for (int y = 0; y < 4; ++y) {
            screen.putText(0, y, rows[y], Style{}, screen.bounds());
            // Later frames change cells after the disputed characters only.
            screen.putText(22, y, std::string(1, static_cast<char>('a' + frame)) + "!", Style{},
                           screen.bounds());
        }
        model.apply(renderer.render(screen));
        EXPECT_TRUE(model.faults.empty()) << model.faults.front();
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 30; ++x) {
                Cell want = screen.at(x, y);
                if (want.width == 0 || disputed(want))
                    continue;
                // Compares with the glyph as sent, since the renderer may replace what the cell
                // holds.
                EXPECT_EQ(model.at(x, y).ch, terminalSafeGlyph(want)) << "cell " << x << "," << y;
            }
        }
    }
}

// A name holding the newest emoji and a code point no table knows yet: each drawn as it
// is, in the cells the program gives it, and the terminal model sees no difference.
TEST(Renderer, CharactersNewerThanTheTableAreDrawnAsTheyAre) {
    Screen screen(24, 2);
    screen.putText(0, 0, "new \U0001FAE9 x \u0378 y", Style{}, screen.bounds());
    screen.putText(0, 1, "\U0002FFFD wide \U0003FFFD", Style{}, screen.bounds());
    // The length is in bytes of UTF-8, not cells: 4 for "new ", 4 for the emoji, 3 for " x ", 2
    // for U+0378 and 2 for " y" make 15.
    EXPECT_EQ(screen.rowText(0).substr(0, 15), "new \U0001FAE9 x \u0378 y");
    Renderer renderer(ColorDepth::TrueColor);
    TerminalModel model(24, 2);
    const std::string out = renderer.render(screen);
    model.apply(out);
    EXPECT_NE(out.find("\U0001FAE9"), std::string::npos);
    EXPECT_NE(out.find("\u0378"), std::string::npos);
    // U+FFFD is what an invalid code point would turn into; being unknown to the table is no
    // reason for it.
    EXPECT_EQ(out.find("\uFFFD"), std::string::npos);
    EXPECT_TRUE(model.faults.empty()) << model.faults.front();
    const std::vector<std::string> differences = model.differences(screen);
    EXPECT_TRUE(differences.empty()) << differences.front();
}

TEST(Renderer, ColoursFollowTheDepth) {
    struct Case {
        ColorDepth depth;
        Color color;
        const char* sgr;
    };
    // In the 256-colour palette, 202 is 16 + 36 * 5 + 6 * 1 + 0: 69 is nearer to the cube level 95
    // than to 0. Grey 128 is 8 + 10 * 12, the grey entry 232 + 12 = 244. With sixteen colours,
    // entries 0 to 7 use codes 30 to 37 and entries 8 to 15 use 90 to 97, so 9 gives 91. With
    // eight, a bright entry falls back to its normal one: 12 becomes 4, code 34.
    const Case cases[] = {
        {ColorDepth::TrueColor, Color::rgb(255, 69, 0), "38;2;255;69;0"},
        {ColorDepth::Palette256, Color::rgb(255, 69, 0), "38;5;202"},
        {ColorDepth::Sixteen, Color::rgb(255, 69, 0), "91"},
        {ColorDepth::Eight, Color::rgb(255, 0, 0), "31"},
        {ColorDepth::TrueColor, Color::palette(129), "38;5;129"},
        {ColorDepth::Palette256, Color::palette(129), "38;5;129"},
        {ColorDepth::Sixteen, Color::palette(129), "95"},
        {ColorDepth::Palette256, Color::palette(15), "38;5;15"},
        {ColorDepth::Sixteen, Color::palette(15), "97"},
        {ColorDepth::Sixteen, Color::palette(4), "34"},
        {ColorDepth::Eight, Color::palette(15), "37"},
        {ColorDepth::Eight, Color::palette(12), "34"},
        {ColorDepth::Palette256, Color::rgb(128, 128, 128), "38;5;244"},
    };
    for (const Case& c : cases) {
        Renderer renderer(c.depth);
        Screen screen(3, 1);
        // The background is left at its default so that the foreground code stands alone between
        // the bracket and the "m" that the search below expects.
        screen.putChar(1, 0, U'x', Style{c.color, {}, 0}, screen.bounds());
        const std::string out = renderer.render(screen);
        EXPECT_NE(out.find(std::string("\x1b[") + c.sgr + "m"), std::string::npos)
            << c.sgr << " in " << testing::PrintToString(out);
    }
}

TEST(Renderer, BackgroundColoursUseTheirOwnCodes) {
    Renderer renderer(ColorDepth::Sixteen);
    Screen screen(2, 1);
    screen.putChar(0, 0, U'x', Style{Color::palette(0), Color::palette(12), 0}, screen.bounds());
    // Background codes lie 10 above the foreground ones: entry 0 is 30 as text, and bright entry
    // 12 is 100 + 4 = 104 behind it.
    EXPECT_NE(renderer.render(screen).find("\x1b[30;104m"), std::string::npos);
}

TEST(Renderer, NewSizeRepaintsEverything) {
    Renderer renderer;
    renderer.render(menuScreen(30, 10, 0));
    const Screen bigger = menuScreen(44, 14, 0);
    const std::string out = renderer.render(bigger);
    EXPECT_EQ(countOf(out, "\x1b[2J"), 1u);
    // A blank model that has not seen the smaller frame, so it matches only if the output repaints
    // everything by itself.
    TerminalModel model(44, 14);
    model.apply(out);
    EXPECT_TRUE(model.differences(bigger).empty());

    // The screen is the same as before and would otherwise produce no output; invalidating makes
    // the renderer forget what it sent and start with a clear again.
    renderer.invalidate();
    EXPECT_EQ(countOf(renderer.render(bigger), "\x1b[2J"), 1u);
}

TEST(Renderer, CursorShownOnlyWhereTheScreenPutsIt) {
    Renderer renderer;
    Screen screen(10, 5);
    // The cursor state comes last inside the update, after all painting.
    EXPECT_TRUE(renderer.render(screen).ends_with("\x1b[?25l\x1b[?2026l"));
    screen.setCursor(Point{4, 2});
    // No cell changed, so the frame holds only the move and the show. Points count from 0 and the
    // terminal from 1, with the row first: {4, 2} becomes 3;5.
    EXPECT_EQ(renderer.render(screen), "\x1b[?2026h\x1b[3;5H\x1b[?25h\x1b[?2026l");
    screen.setCursor(std::nullopt);
    EXPECT_EQ(renderer.render(screen), "\x1b[?2026h\x1b[?25l\x1b[?2026l");
}

TEST(ColorDepth, DetectedFromTheEnvironment) {
    using D = ColorDepth;
    struct Case {
        // Optional, because an unset variable and an empty one are different inputs.
        std::optional<std::string_view> colorterm, term;
        ColorDepth depth;
    };
    // The first value wins when it names full colour: "24bit" lifts "screen" from sixteen colours
    // to TrueColor. When it is unset or empty the terminal name decides, and with neither set the
    // result is eight colours.
    const Case cases[] = {
        {"truecolor", "xterm-256color", D::TrueColor},
        {"24bit", "screen", D::TrueColor},
        {std::nullopt, "xterm-direct", D::TrueColor},
        {std::nullopt, "xterm-256color", D::Palette256},
        {"", "tmux-256color", D::Palette256},
        {std::nullopt, "xterm", D::Sixteen},
        {std::nullopt, "linux", D::Sixteen},
        {std::nullopt, "screen", D::Sixteen},
        {std::nullopt, "vt100", D::Eight},
        {std::nullopt, "dumb", D::Eight},
        {std::nullopt, std::nullopt, D::Eight},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detectColorDepth(c.colorterm, c.term), c.depth)
            << c.colorterm.value_or("-") << " " << c.term.value_or("-");
}

// The parameters of every SGR sequence in `out`, in order.
std::vector<std::string> sgrParameters(const std::string& out) {
    std::vector<std::string> found;
    for (std::size_t at = out.find("\x1b["); at != std::string::npos;
         at = out.find("\x1b[", at + 1)) {
        const std::size_t end = out.find_first_not_of("0123456789;", at + 2);
        if (end != std::string::npos && out[end] == 'm')
            found.push_back(out.substr(at + 2, end - at - 2));
    }
    return found;
}

TEST(Renderer, WithoutColourHighlightsShowInReverseVideo) {
    Screen screen(30, 3);
    screen.fill(screen.bounds(), plain);
    // The highlight mark is what counts here: without colour the swapped colours are dropped, and
    // only the attribute tells the renderer to reverse the text.
    screen.putText(1, 1, "current", Style{theme::background, theme::primaryText, AttrHighlight},
                   screen.bounds());
    screen.putText(10, 1, "other", Style{theme::tertiaryText, theme::background, AttrNone},
                   screen.bounds());
    Renderer renderer(ColorDepth::NoColor);
    const std::string out = renderer.render(screen);
    EXPECT_NE(out.find("\x1b[7mcurrent\x1b[27m"), std::string::npos) << out;
    // The complete list: one reset, then reverse on and off around "current". "other" differs only
    // in colour, so it adds nothing.
    EXPECT_EQ(sgrParameters(out), (std::vector<std::string>{"0", "7", "27"}));
    // The same screen in colour: the mark itself sends nothing.
    const std::string coloured = Renderer(ColorDepth::Palette256).render(screen);
    // Searching for "7m" catches both 7 and 27. It relies on no colour sequence of this screen
    // ending in 7.
    EXPECT_EQ(coloured.find("7m"), std::string::npos) << coloured;
    // The mark leaves the colours as given, here entry 0 on entry 15, the reverse of the
    // surrounding text.
    EXPECT_NE(coloured.find("38;5;0;48;5;15mcurrent"), std::string::npos) << coloured;
}

// Only whether the value is empty matters, not what it says: "no" switches colour off just as "1"
// does, while an empty or unset value keeps the detected depth.
TEST(ColorDepth, NoColorWinsWhenSetAndNotEmpty) {
    EXPECT_EQ(honourNoColor(ColorDepth::TrueColor, "1"), ColorDepth::NoColor);
    EXPECT_EQ(honourNoColor(ColorDepth::Eight, "no"), ColorDepth::NoColor);
    EXPECT_EQ(honourNoColor(ColorDepth::TrueColor, ""), ColorDepth::TrueColor);
    EXPECT_EQ(honourNoColor(ColorDepth::Sixteen, std::nullopt), ColorDepth::Sixteen);
}

TEST(ColorDepth, ReducedColoursAreTheNearestAvailable) {
    EXPECT_EQ(reduceColor(Color::rgb(255, 69, 0), ColorDepth::Palette256), Color::palette(202));
    EXPECT_EQ(reduceColor(Color::rgb(255, 69, 0), ColorDepth::Sixteen), Color::palette(9));
    EXPECT_EQ(reduceColor(Color::rgb(0xaf, 0, 0xff), ColorDepth::Palette256), Color::palette(129));
    // Grey 238 is 8 + 10 * 23, an exact match at 232 + 23 = 255; the nearest cube levels, 215 and
    // 255, are farther away.
    EXPECT_EQ(reduceColor(Color::rgb(238, 238, 238), ColorDepth::Palette256), Color::palette(255));
    EXPECT_EQ(reduceColor(Color::palette(196), ColorDepth::Sixteen), Color::palette(9));
    EXPECT_EQ(reduceColor(Color::palette(9), ColorDepth::Eight), Color::palette(1));
    // The default colour has no value to compare, so it passes through unchanged at a low depth.
    EXPECT_EQ(reduceColor(Color{}, ColorDepth::Eight), Color{});
    // 129 is 16 + 36 * 3 + 6 * 0 + 5, and cube levels 3, 0 and 5 are 0xaf, 0x00 and 0xff. 232 is
    // the first grey, 8 in each channel.
    EXPECT_EQ(paletteRgb(129), (Rgb{0xaf, 0x00, 0xff}));
    EXPECT_EQ(paletteRgb(232), (Rgb{8, 8, 8}));
}

} // namespace
} // namespace velto::tui
