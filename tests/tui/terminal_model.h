/*
 * Replays the renderer's output onto a grid of cells and compares that grid with the Screen it
 * should show. Escape sequences go from apply through escape to csi and sgr, which move the
 * cursor, switch modes or set the current style; other text goes to print, which stores it in that
 * style. Cursor, style and modes persist between calls, so outputs have to be applied in the order
 * they were sent. Unsupported input adds a line to faults and the replay goes on, so a test should
 * look at faults as well as at differences.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/char_width.h"
#include "text/utf8.h"
#include "tui/color_depth.h"
#include "tui/renderer.h"
#include "tui/screen.h"

namespace velto::tui {

// A small terminal emulator for the sequences the renderer sends: it replays
// output onto a grid so tests can check the result instead of the bytes.
// Anything it does not know is recorded in `faults`.
class TerminalModel {
  public:
    // `widthOf` is the terminal's own width table; it may disagree with the program's.
    TerminalModel(int width, int height, int (*widthOf)(char32_t) = text::charWidth)
        : widthOf_(widthOf) {
        resize(width, height);
    }

    // Fills the grid with default cells and puts the cursor at the top left. The current style,
    // the modes and the faults gathered so far are kept, so later output continues from the style
    // set before the resize.
    void resize(int width, int height) {
        width_ = width;
        height_ = height;
        cells_.assign(static_cast<std::size_t>(width * height), Cell{});
        x_ = y_ = 0;
    }

    void apply(std::string_view out) {
        for (std::size_t pos = 0; pos < out.size();) {
            const auto byte = static_cast<unsigned char>(out[pos]);
            if (byte == 0x1b) {
                pos = escape(out, pos);
            } else if (byte == '\r') {
                x_ = 0, ++pos;
            } else if (byte == '\n') {
                // A line feed goes down and keeps the column, as on a terminal in raw mode;
                // reaching the left edge takes a carriage return as well. The model does not
                // scroll its grid, so a line feed on the last row is reported.
                if (y_ + 1 >= height_)
                    faults.push_back("line feed on the last row scrolls");
                ++y_, ++pos;
            } else if (byte < 0x20 || byte == 0x7f) {
                faults.push_back("control byte " + std::to_string(byte));
                ++pos;
            } else {
                const char32_t ch = text::decodeUtf8(out, pos);
                // These controls get past the byte checks above because UTF-8 encodes them in two
                // bytes of 0x80 or more: U+009B arrives as C2 9B. They can only be recognized
                // after decoding.
                if (ch >= 0x80 && ch < 0xa0)
                    faults.push_back("C1 control");
                print(ch);
            }
        }
    }

    // Cells are stored row by row: in a grid 10 wide, column 3 of row 2 is index 23. The position
    // is not checked, so it must lie inside the grid.
    const Cell& at(int x, int y) const { return cells_[static_cast<std::size_t>(y * width_ + x)]; }
    bool cursorVisible() const { return cursorVisible_; }
    Point cursor() const { return {x_, y_}; }
    bool insideSynchronizedUpdate() const { return synchronized_; }

    // Differences from `screen` (characters and styles as a terminal of
    // `depth` shows them), as text.
    std::vector<std::string> differences(const Screen& screen,
                                         ColorDepth depth = ColorDepth::TrueColor) const {
        std::vector<std::string> diffs;
        const auto expect = [&](int x, int y, const Cell& want) {
            if (at(x, y) != want)
                diffs.push_back("cell " + std::to_string(x) + "," + std::to_string(y) +
                                ": shows U+" + std::to_string(at(x, y).ch) + " width " +
                                std::to_string(at(x, y).width) + ", wanted U+" +
                                std::to_string(want.ch) + " width " + std::to_string(want.width));
        };
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                Cell want = screen.at(x, y);
                // The right half of a wide character has no glyph of its own; the comparison of
                // the left half includes the width and so covers the pair.
                if (want.width == 0)
                    continue;
                // What the renderer sends: a code point that is no character as U+FFFD,
                // the style without the highlight mark.
                want.ch = terminalSafeGlyph(want);
                want.style = sentStyle(want.style, depth);
                want.style.fg = reduceColor(want.style.fg, depth);
                want.style.bg = reduceColor(want.style.bg, depth);
                // A wide cell sent as a narrow glyph is that glyph and a blank.
                if (want.width == 2 && text::charWidth(want.ch) == 1) {
                    want.width = 1;
                    expect(x, y, want);
                    // In the last column there is no neighbour to compare, and at() must not be
                    // asked for one.
                    if (x + 1 < width_)
                        expect(x + 1, y, Cell{U' ', 1, want.style});
                    ++x;
                    continue;
                }
                expect(x, y, want);
            }
        }
        return diffs;
    }

    std::vector<std::string> faults;

  private:
    void print(char32_t ch) {
        // Uses the program's own width table: a character the program counts as zero columns wide
        // should not have been sent at all. The terminal's table, which may differ, decides below
        // how far the cursor moves.
        if (text::charWidth(ch) == 0) {
            faults.push_back("zero-width character");
            return;
        }
        const int w = widthOf_(ch);
        if (w == 0) // a terminal that takes it for a combining character
            return;
        // The wrap is put off until a character does not fit. In a grid 10 wide, a narrow one in
        // column 9 leaves x_ at 10 and the row unchanged; only the next character moves to the
        // following row. This lets the bottom right cell be filled without a fault.
        if (x_ + w > width_) { // autowrap
            x_ = 0;
            ++y_;
        }
        if (y_ >= height_) {
            faults.push_back("text past the last row");
            return;
        }
        cell(x_, y_) = Cell{ch, static_cast<std::uint8_t>(w), style_};
        if (w == 2)
            cell(x_ + 1, y_) = Cell{U' ', 0, style_};
        x_ += w;
    }

    Cell& cell(int x, int y) { return cells_[static_cast<std::size_t>(y * width_ + x)]; }

    // An operating system command: only the clipboard's (OSC 52 with base64 text), ended
    // by ST; it changes no cell.
    std::size_t operatingSystemCommand(std::string_view out, std::size_t pos) {
        // The terminator is looked for first, since the body can only be judged once its end is
        // known. Without one the rest of the output is swallowed, and returning its size ends the
        // loop in apply.
        const std::size_t end = out.find("\x1b\\", pos);
        if (end == std::string_view::npos) {
            faults.push_back("cut-off sequence");
            return out.size();
        }
        const std::string_view body = out.substr(pos + 2, end - pos - 2);
        constexpr std::string_view clipboard = "52;c;";
        // Only the alphabet is checked, not the length or the place of the padding, and an empty
        // payload passes. In "52;c;QUJD" the part tested is "QUJD". The prefix test comes first,
        // so that substr never starts past the end of the body.
        const bool base64 =
            body.starts_with(clipboard) &&
            body.substr(clipboard.size())
                    .find_first_not_of(
                        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=") ==
                std::string_view::npos;
        if (!base64)
            faults.push_back("operating system command other than the clipboard's");
        return end + 2;
    }

    // Takes the position of the escape byte and returns the position after the sequence. For
    // "\x1b[1;31m" at 0 the parameters are "1;31", the final byte is 'm' and the result is 7.
    std::size_t escape(std::string_view out, std::size_t pos) {
        if (pos + 1 < out.size() && out[pos + 1] == ']')
            return operatingSystemCommand(out, pos);
        if (pos + 1 >= out.size() || out[pos + 1] != '[') {
            // Only the escape byte is skipped, so whatever follows it is replayed as ordinary
            // text.
            faults.push_back("escape without CSI");
            return pos + 1;
        }
        std::size_t i = pos + 2;
        std::string params;
        // The range 0x30 to 0x3f holds the digits, ';' and '?', so the mark of a private mode ends
        // up in front of the parameters, where csi looks for it.
        while (i < out.size() && out[i] >= 0x30 && out[i] <= 0x3f)
            params += out[i++];
        if (i >= out.size()) {
            faults.push_back("cut-off sequence");
            return i;
        }
        csi(params, out[i]);
        return i + 1;
    }

    static std::vector<int> numbers(const std::string& params) {
        // Starting with one zero means the result is never empty: "" gives {0}, which makes a bare
        // "\x1b[m" a reset, and "38;5;200" gives {38, 5, 200}. A missing number between or after
        // semicolons is 0.
        std::vector<int> v{0};
        for (char c : params) {
            if (c == ';')
                v.push_back(0);
            else if (c >= '0' && c <= '9')
                v.back() = v.back() * 10 + (c - '0');
        }
        return v;
    }

    void csi(const std::string& params, char final) {
        if (!params.empty() && params[0] == '?') {
            const std::string mode = params.substr(1);
            if (mode == "2026")
                synchronized_ = final == 'h';
            else if (mode == "25")
                cursorVisible_ = final == 'h';
            else
                faults.push_back("mode " + params);
            return;
        }
        const std::vector<int> n = numbers(params);
        // A missing or zero count means one step, so "\x1b[C" and "\x1b[1C" both move one column.
        const int count = n[0] == 0 ? 1 : n[0];
        switch (final) {
        case 'H':
            // Positions are sent counting from 1, row first: "5;10" puts the cursor at y_ 4 and x_
            // 9, and no parameters put it at the top left.
            y_ = count - 1;
            x_ = n.size() > 1 && n[1] > 0 ? n[1] - 1 : 0;
            break;
        case 'A':
            y_ -= count;
            break;
        case 'B':
            y_ += count;
            break;
        case 'C':
            x_ += count;
            break;
        case 'D':
            x_ -= count;
            break;
        case 'J':
            // Erasing fills the grid with the current background but drops the foreground and
            // attributes, so the background set before the erase shows in every blank. The cursor
            // stays where it is.
            if (n[0] == 2)
                cells_.assign(cells_.size(), Cell{U' ', 1, Style{Color{}, style_.bg, 0}});
            else
                faults.push_back("erase " + params);
            break;
        case 'm':
            sgr(n);
            break;
        default:
            faults.push_back(std::string("sequence ") + final);
        }
        if (x_ < 0 || y_ < 0 || x_ >= width_ || y_ >= height_)
            faults.push_back("cursor off the screen");
    }

    void sgr(const std::vector<int>& n) {
        // Parameters apply from left to right and several may share one sequence: {0, 1, 97}
        // resets, turns bold on and sets the foreground to palette entry 97 - 90 + 8 = 15.
        for (std::size_t i = 0; i < n.size(); ++i) {
            const int c = n[i];
            if (c == 0)
                style_ = Style{};
            else if (c == 1)
                style_.attrs |= AttrBold;
            else if (c == 4)
                style_.attrs |= AttrUnderline;
            else if (c == 7)
                style_.attrs |= AttrReverse;
            else if (c == 22)
                style_.attrs &= static_cast<std::uint8_t>(~AttrBold);
            else if (c == 24)
                style_.attrs &= static_cast<std::uint8_t>(~AttrUnderline);
            else if (c == 27)
                style_.attrs &= static_cast<std::uint8_t>(~AttrReverse);
            else if (c >= 30 && c <= 37)
                style_.fg = Color::palette(static_cast<std::uint8_t>(c - 30));
            else if (c >= 90 && c <= 97)
                style_.fg = Color::palette(static_cast<std::uint8_t>(c - 90 + 8));
            else if (c >= 40 && c <= 47)
                style_.bg = Color::palette(static_cast<std::uint8_t>(c - 40));
            else if (c >= 100 && c <= 107)
                style_.bg = Color::palette(static_cast<std::uint8_t>(c - 100 + 8));
            else if (c == 39)
                style_.fg = Color{};
            else if (c == 49)
                style_.bg = Color{};
            else if ((c == 38 || c == 48) && i + 2 < n.size() && n[i + 1] == 5) {
                (c == 38 ? style_.fg : style_.bg) =
                    Color::palette(static_cast<std::uint8_t>(n[i + 2]));
                // Steps over the operands so they are not read as codes of their own. In {38, 5,
                // 200, 1} the index goes from 0 to 2, the loop adds one, and 1 is then read as
                // bold.
                i += 2;
            } else if ((c == 38 || c == 48) && i + 4 < n.size() && n[i + 1] == 2) {
                (c == 38 ? style_.fg : style_.bg) = Color::rgb(static_cast<std::uint8_t>(n[i + 2]),
                                                               static_cast<std::uint8_t>(n[i + 3]),
                                                               static_cast<std::uint8_t>(n[i + 4]));
                i += 4;
            } else {
                // An extended color with too few operands also ends here, because the length
                // checks above keep it from reading past the vector.
                faults.push_back("SGR " + std::to_string(c));
            }
        }
    }

    int (*widthOf_)(char32_t);
    int width_ = 0, height_ = 0;
    std::vector<Cell> cells_;
    // The cursor, counted from 0. x_ equals width_ after the last column was written, until the
    // next character wraps or a sequence moves the cursor.
    int x_ = 0, y_ = 0;
    Style style_{};
    bool cursorVisible_ = true;
    bool synchronized_ = false;
};

} // namespace velto::tui
