/*
 * Turns a new frame into the bytes that lead the terminal there from the previous one. render
 * compares rows, then cells, with last_ and sends the changed cells through writeCell, which calls
 * moveTo and applyStyle for position and style; placeCursor comes last. last_, cursor_, style_ and
 * cursorVisible_ mirror what the terminal is taken to hold, and an empty optional means unknown.
 * The mirror is right only if the returned bytes reach the terminal whole and in order; after
 * anything else has written there, invalidate must come before the next render.
 */
#include "tui/renderer.h"

#include <cstring>
#include <type_traits>
#include <vector>

#include "text/char_width.h"
#include "text/characters.h"
#include "text/utf8.h"
#include "tui/escape_sequences.h"

namespace velto::tui {

namespace {

std::string colorCode(Color color, bool background, ColorDepth depth) {
    const Color c = reduceColor(color, depth);
    switch (c.kind) {
    case Color::Kind::Default:
        return background ? "49" : "39";
    case Color::Kind::Palette:
        if (depth == ColorDepth::Eight || depth == ColorDepth::Sixteen) {
            // The two halves of the 16 colours have separate code ranges: index 1 gives 30 + 1 =
            // 31 as foreground and 41 as background, index 9 gives 82 + 9 = 91 and 101.
            const int base = (c.index < 8 ? 30 : 90 - 8) + (background ? 10 : 0);
            return std::to_string(base + c.index);
        }
        return (background ? "48;5;" : "38;5;") + std::to_string(c.index);
    case Color::Kind::Rgb:
        return (background ? "48;2;" : "38;2;") + std::to_string(c.r) + ';' + std::to_string(c.g) +
               ';' + std::to_string(c.b);
    }
    return {};
}

// With an off code for each attribute, applyStyle can end one without a reset that would lose the
// colours too.
struct AttributeCodes {
    Attribute attribute;
    const char* on;
    const char* off;
};
constexpr AttributeCodes attributeCodes[] = {
    {AttrBold, "1", "22"},
    {AttrUnderline, "4", "24"},
    {AttrReverse, "7", "27"},
};

// The count must be positive, as the letter carries the direction; a count of 1 is left out
// because terminals read a missing count as 1.
std::string cursorMove(int count, char direction) {
    return std::string(escape::controlSequenceIntroducer) +
           (count > 1 ? std::to_string(count) : std::string()) + direction;
}

// Rows and styles are compared as bytes, which needs them without padding.
static_assert(std::has_unique_object_representations_v<Cell>);
static_assert(std::has_unique_object_representations_v<Style>);

// An unknown style equals nothing, so writeCell then has a full one sent.
bool sameStyle(const std::optional<Style>& known, const Style& style) {
    return known && std::memcmp(&*known, &style, sizeof(Style)) == 0;
}

} // namespace

// The glyph must not take more columns than the cell has, or the rest of the row would shift;
// writeCell pads one that is too narrow for a wide cell.
char32_t terminalSafeGlyph(const Cell& cell) {
    const char32_t ch = cell.ch;
    if (cell.width == 0)
        return U' ';
    // A code point that is no character at all; a character newer than the width table
    // is drawn as it is, and a terminal that disagrees on its width loses that cell.
    if (!text::isScalarValue(ch) || text::isNoncharacter(ch))
        return text::replacementCharacter;
    if (text::charWidth(ch) != cell.width)
        return U' ';
    return ch;
}

// last_ can keep its old content, since render replaces it when valid_ is false.
void Renderer::invalidate() {
    valid_ = false;
    cursor_.reset();
    style_.reset();
    cursorVisible_.reset();
}

std::string Renderer::render(const Screen& next) {
    std::string body;
    if (!valid_ || last_.width() != next.width() || last_.height() != next.height()) {
        // Erasing uses the current background, so reset the style first.
        body = std::string(escape::resetStyle) + std::string(escape::clearScreen);
        body.reserve(static_cast<std::size_t>(next.width() * next.height()) * 2);
        style_ = Style{};
        cursor_.reset();
        // The erased window is taken to equal a new Screen, so cells that look like one are not
        // sent.
        last_ = Screen(next.width(), next.height());
    }
    const auto rowBytes = static_cast<std::size_t>(next.width()) * sizeof(Cell);
    for (int y = 0; y < next.height(); ++y) {
        // The width is tested first because an empty row has no cell 0 to compare.
        if (next.width() == 0 || std::memcmp(&next.at(0, y), &last_.at(0, y), rowBytes) == 0)
            continue; // most rows of a frame are unchanged
        for (int x = 0; x < next.width(); ++x) {
            const Cell& cell = next.at(x, y);
            if (cell.width == 0 && x > 0 && next.at(x - 1, y).width == 2)
                continue; // the right half of a wide character, written with it
            // The loop skips right halves, so a change in that half alone must have the whole
            // character written again.
            const bool tailChanged =
                cell.width == 2 && x + 1 < next.width() && next.at(x + 1, y) != last_.at(x + 1, y);
            if (cell != last_.at(x, y) || tailChanged)
                writeCell(body, next, x, y);
        }
    }
    std::string out;
    // An unknown visibility does not count as visible here; placeCursor settles it by sending show
    // or hide.
    if (!body.empty() && cursorVisible_ == true) {
        out = escape::hideCursor; // no cursor flickering over the cells being written
        cursorVisible_ = false;
    }
    out += body;
    placeCursor(out, next);
    last_ = next;
    valid_ = true;
    // An unchanged frame gives an empty string rather than a synchronized update around nothing.
    if (out.empty())
        return out;
    return std::string(escape::beginSynchronized) + out + std::string(escape::endSynchronized);
}

void Renderer::writeCell(std::string& out, const Screen& next, int x, int y) {
    const Cell& cell = next.at(x, y);
    moveTo(out, x, y);
    if (!sameStyle(style_, sentStyle(cell.style, depth_)))
        applyStyle(out, cell.style);
    const char32_t glyph = terminalSafeGlyph(cell);
    text::appendUtf8(out, glyph);
    // A one-column replacement character in a two-column cell gets a space after it, so both
    // columns are overwritten and the terminal's cursor advances by the 2 added below.
    if (cell.width == 2 && text::charWidth(glyph) == 1)
        out += ' ';
    cursor_->x += cell.width;
    // At the right edge terminals differ in where the cursor stands next. Past any
    // other character than printable ASCII, a terminal with another width table than
    // ours may stand elsewhere: the next write there moves the cursor to its cell, so a
    // disagreement costs that one cell, not the rest of the row.
    const bool printableAscii = glyph >= 0x20 && glyph < 0x7F;
    if (cursor_->x >= next.width() || !printableAscii)
        cursor_.reset();
}

void Renderer::moveTo(std::string& out, int x, int y) {
    const Point target{x, y};
    if (cursor_ == target)
        return;
    // The absolute move works from any position, known or not, and gives way only to a strictly
    // shorter relative one. Positions count from 0 here and from 1 in the sequence, hence the + 1.
    std::string best =
        x == 0 && y == 0 ? std::string(escape::cursorHome)
        : x == 0 ? std::string(escape::controlSequenceIntroducer) + std::to_string(y + 1) + "H"
                 : std::string(escape::controlSequenceIntroducer) + std::to_string(y + 1) + ';' +
                       std::to_string(x + 1) + 'H';
    if (cursor_) {
        const int dx = x - cursor_->x, dy = y - cursor_->y;
        std::vector<std::string> candidates;
        if (dy == 0)
            candidates.push_back(cursorMove(dx > 0 ? dx : -dx, dx > 0 ? 'C' : 'D'));
        // A carriage return reaches column 0 from any column: from x 5, y 3 to x 0, y 4 it takes a
        // return and a line feed, two bytes in all.
        if (x == 0) {
            // Line feed is safe: the target row is on the screen, so it never scrolls.
            std::string vertical = dy == 0   ? std::string()
                                   : dy == 1 ? std::string("\n")
                                             : cursorMove(dy > 0 ? dy : -dy, dy > 0 ? 'B' : 'A');
            candidates.push_back("\r" + vertical);
        } else if (dx == 0) {
            candidates.push_back(cursorMove(dy > 0 ? dy : -dy, dy > 0 ? 'B' : 'A'));
        }
        for (std::string& c : candidates) {
            if (c.size() < best.size())
                best = std::move(c);
        }
    }
    out += best;
    cursor_ = target;
}

// Highlight has no terminal code of its own: it is dropped where colours are sent and becomes
// reverse video where they are not. Since writeCell compares this result, cells that differ only
// in what is not sent share a style.
Style sentStyle(const Style& style, ColorDepth depth) {
    const bool highlighted = (style.attrs & AttrHighlight) != 0;
    auto attrs = static_cast<std::uint8_t>(style.attrs & ~AttrHighlight);
    if (depth != ColorDepth::NoColor)
        return Style{style.fg, style.bg, attrs};
    if (highlighted)
        attrs |= AttrReverse;
    return Style{Color::terminalDefault(), Color::terminalDefault(), attrs};
}

void Renderer::applyStyle(std::string& out, const Style& wanted) {
    const Style style = sentStyle(wanted, depth_);
    std::vector<std::string> codes;
    // With nothing known, a reset gives a base and only what differs from the defaults follows.
    // With a known style only the changes are sent: from bold to bold and underlined, that is the
    // single code 4.
    if (!style_) {
        codes.emplace_back("0");
        for (const auto& a : attributeCodes) {
            if (style.attrs & a.attribute)
                codes.emplace_back(a.on);
        }
        if (style.fg.kind != Color::Kind::Default)
            codes.push_back(colorCode(style.fg, false, depth_));
        if (style.bg.kind != Color::Kind::Default)
            codes.push_back(colorCode(style.bg, true, depth_));
    } else {
        for (const auto& a : attributeCodes) {
            const bool was = (style_->attrs & a.attribute) != 0;
            const bool is = (style.attrs & a.attribute) != 0;
            if (was != is)
                codes.emplace_back(is ? a.on : a.off);
        }
        // Compared after reduction, so two RGB colours that become the same palette entry cost no
        // code.
        if (reduceColor(style_->fg, depth_) != reduceColor(style.fg, depth_))
            codes.push_back(colorCode(style.fg, false, depth_));
        if (reduceColor(style_->bg, depth_) != reduceColor(style.bg, depth_))
            codes.push_back(colorCode(style.bg, true, depth_));
    }
    // Stored even if no code follows, so the next cell of this style passes sameStyle without
    // coming here.
    style_ = style;
    if (codes.empty())
        return;
    out += escape::controlSequenceIntroducer;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i > 0)
            out += ';';
        out += codes[i];
    }
    out += 'm';
}

void Renderer::placeCursor(std::string& out, const Screen& next) {
    const std::optional<Point> wanted = next.cursor();
    // This runs after the cells because writing them moves the cursor. A position outside the
    // screen is treated like none: the cursor is hidden.
    if (wanted && next.bounds().contains(*wanted)) {
        moveTo(out, wanted->x, wanted->y);
        if (cursorVisible_ != true)
            out += escape::showCursor;
        cursorVisible_ = true;
    } else {
        if (cursorVisible_ != false)
            out += escape::hideCursor;
        cursorVisible_ = false;
    }
}

} // namespace velto::tui
