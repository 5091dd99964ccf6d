#include "tui/input_decoder.h"

#include <optional>

#include "text/utf8.h"
#include "tui/escape_sequences.h"

namespace velto::tui {

namespace {

constexpr unsigned char escapeByte = 0x1b;
// A sequence with more than this many bytes before its final byte is garbage. It is
// dropped whole, however its bytes arrive, so none of them is taken for typed text.
constexpr std::size_t longestSequence = 64;

// Abandoned: the first `length` bytes of an overlong sequence; the rest of it, up to and
// with its final byte, is dropped as it arrives.
enum class Status { Key, Skip, Abandoned, NeedMore, PasteStart };

struct Step {
    Status status = Status::Skip;
    std::size_t length = 0;
    Key key{};
};

Step keyStep(std::size_t length, Key key) {
    return Step{Status::Key, length, std::move(key)};
}
Step skipStep(std::size_t length) {
    return Step{Status::Skip, length, {}};
}
const Step needMore{Status::NeedMore, 0, {}};

Step abandonedStep(std::size_t length) {
    return Step{Status::Abandoned, length, {}};
}

Key functionKey(int number, std::uint8_t mods) {
    return Key{KeyCode::Function, static_cast<char32_t>(number), mods, {}};
}

Key controlKey(unsigned char byte) {
    switch (byte) {
    case '\r':
    case '\n':
        return Key::special(KeyCode::Enter);
    case '\t':
        return Key::special(KeyCode::Tab);
    case 0x7f:
    case 0x08:
        return Key::special(KeyCode::Backspace);
    case 0x00:
        return Key::ctrl(' ');
    default:
        // 0x01..0x1a are Ctrl+a..z; 0x1c..0x1f are Ctrl+\ ] ^ _.
        return byte <= 0x1a ? Key::ctrl(static_cast<char>('a' + byte - 1))
                            : Key::ctrl(static_cast<char>(byte + 0x40));
    }
}

// The xterm modifier parameter: 1 + (1 shift, 2 alt, 4 ctrl, 8 meta).
std::uint8_t modifiersFrom(int parameter) {
    if (parameter < 2)
        return ModNone;
    const int bits = parameter - 1;
    std::uint8_t mods = ModNone;
    if (bits & 1)
        mods |= ModShift;
    if (bits & (2 | 8))
        mods |= ModAlt;
    if (bits & 4)
        mods |= ModCtrl;
    return mods;
}

// Numeric parameters separated by ';' (an empty one counts as 0).
std::vector<int> parseParameters(std::string_view text) {
    std::vector<int> values{0};
    for (char c : text) {
        if (c == ';') {
            values.push_back(0);
        } else if (c >= '0' && c <= '9' && values.back() < 100000) {
            values.back() = values.back() * 10 + (c - '0');
        }
    }
    return values;
}

std::optional<KeyCode> letterKey(char final) {
    switch (final) {
    case 'A':
        return KeyCode::Up;
    case 'B':
        return KeyCode::Down;
    case 'C':
        return KeyCode::Right;
    case 'D':
        return KeyCode::Left;
    case 'H':
        return KeyCode::Home;
    case 'F':
        return KeyCode::End;
    default:
        return std::nullopt;
    }
}

// The keys of "ESC [ n ~" (and rxvt's "$", "^", "@" variants).
std::optional<Key> tildeKey(int number, std::uint8_t mods) {
    switch (number) {
    case 1:
    case 7:
        return Key::special(KeyCode::Home, mods);
    case 2:
        return Key::special(KeyCode::Insert, mods);
    case 3:
        return Key::special(KeyCode::Delete, mods);
    case 4:
    case 8:
        return Key::special(KeyCode::End, mods);
    case 5:
        return Key::special(KeyCode::PageUp, mods);
    case 6:
        return Key::special(KeyCode::PageDown, mods);
    default:
        break;
    }
    if (number >= 11 && number <= 15)
        return functionKey(number - 10, mods);
    if (number >= 17 && number <= 21)
        return functionKey(number - 11, mods);
    if (number == 23 || number == 24)
        return functionKey(number - 12, mods);
    return std::nullopt;
}

// Maps a complete CSI sequence; `length` covers it whole.
Step mapCsi(std::string_view params, char final, std::size_t length) {
    if (!params.empty() &&
        (params[0] == '<' || params[0] == '=' || params[0] == '>' || params[0] == '?'))
        return skipStep(length);
    const std::vector<int> values = parseParameters(params);
    const std::uint8_t mods = values.size() > 1 ? modifiersFrom(values[1]) : std::uint8_t{ModNone};
    if (auto code = letterKey(final))
        return keyStep(length, Key::special(*code, mods));
    if (final >= 'P' && final <= 'S')
        return keyStep(length, functionKey(final - 'P' + 1, mods));
    if (final >= 'a' && final <= 'd') // rxvt: Shift+arrows
        return keyStep(length,
                       Key::special(*letterKey(static_cast<char>(final - 'a' + 'A')), ModShift));
    if (final == 'Z')
        return keyStep(length, Key::special(KeyCode::BackTab));
    std::uint8_t extra = ModNone;
    switch (final) {
    case '~':
        break;
    case '$':
        extra = ModShift;
        break;
    case '^':
        extra = ModCtrl;
        break;
    case '@':
        extra = ModCtrl | ModShift;
        break;
    default:
        return skipStep(length);
    }
    if (values[0] == 200)
        return Step{Status::PasteStart, length, {}};
    if (auto key = tildeKey(values[0], static_cast<std::uint8_t>(mods | extra)))
        return keyStep(length, *key);
    return skipStep(length);
}

bool isParameterByte(unsigned char c) {
    return c >= 0x30 && c <= 0x3f;
}
bool isIntermediateByte(unsigned char c) {
    return c >= 0x20 && c <= 0x2f;
}
bool isFinalByte(unsigned char c) {
    return c >= 0x40 && c <= 0x7e;
}

// A sequence from `pos` whose parameters end before `i`: the step that ends it when
// buf[i] is not its final byte (too long, cut off by the end of the input, or broken
// off by a byte that cannot be part of it); none when buf[i] ends it.
std::optional<Step> endedEarly(std::string_view buf, std::size_t pos, std::size_t i, bool final) {
    if (i - pos > longestSequence)
        return abandonedStep(i - pos);
    if (i >= buf.size())
        return final ? skipStep(i - pos) : needMore;
    if (!isFinalByte(static_cast<unsigned char>(buf[i])))
        return skipStep(i - pos);
    return std::nullopt;
}

// "ESC [" at `pos`.
Step decodeCsi(std::string_view buf, std::size_t pos, bool final) {
    std::size_t i = pos + 2;
    if (i >= buf.size())
        return final ? keyStep(2, Key{KeyCode::Char, U'[', ModAlt, {}}) : needMore;
    if (buf[i] == '[') { // Linux console F1..F5: ESC [ [ A..E
        if (i + 1 >= buf.size())
            return final ? skipStep(3) : needMore;
        const char c = buf[i + 1];
        if (c >= 'A' && c <= 'E')
            return keyStep(4, functionKey(c - 'A' + 1, ModNone));
        return skipStep(isFinalByte(static_cast<unsigned char>(c)) ? 4 : 3);
    }
    const std::size_t paramStart = i;
    while (i < buf.size() && isParameterByte(static_cast<unsigned char>(buf[i])))
        ++i;
    const std::string_view params = buf.substr(paramStart, i - paramStart);
    // rxvt ends Shift+Home etc. with '$', which is an intermediate byte elsewhere.
    const bool digitsOnly = params.find_first_not_of("0123456789;") == std::string_view::npos;
    while (i < buf.size() && isIntermediateByte(static_cast<unsigned char>(buf[i]))) {
        if (buf[i] == '$' && digitsOnly && !params.empty())
            return i - pos > longestSequence ? abandonedStep(i + 1 - pos)
                                             : mapCsi(params, '$', i + 1 - pos);
        ++i;
    }
    if (auto early = endedEarly(buf, pos, i, final))
        return *early;
    return mapCsi(params, buf[i], i + 1 - pos);
}

// "ESC O" at `pos`: keys sent in application mode.
Step decodeSs3(std::string_view buf, std::size_t pos, bool final) {
    std::size_t i = pos + 2;
    if (i >= buf.size())
        return final ? keyStep(2, Key{KeyCode::Char, U'O', ModAlt, {}}) : needMore;
    const std::size_t paramStart = i;
    while (i < buf.size() && isParameterByte(static_cast<unsigned char>(buf[i])))
        ++i;
    if (auto early = endedEarly(buf, pos, i, final))
        return *early;
    const auto c = static_cast<unsigned char>(buf[i]);
    const std::size_t length = i + 1 - pos;
    const std::vector<int> values = parseParameters(buf.substr(paramStart, i - paramStart));
    const std::uint8_t mods = modifiersFrom(values.back());
    const char f = static_cast<char>(c);
    if (auto code = letterKey(f))
        return keyStep(length, Key::special(*code, mods));
    if (f >= 'P' && f <= 'S')
        return keyStep(length, functionKey(f - 'P' + 1, mods));
    if (f == 'M')
        return keyStep(length, Key::special(KeyCode::Enter, mods));
    if (f >= 'a' && f <= 'd') // rxvt: Ctrl+arrows
        return keyStep(length, Key::special(*letterKey(static_cast<char>(f - 'a' + 'A')), ModCtrl));
    return skipStep(length);
}

// What decodeUtf8 gives for a byte that does not start a valid sequence; a U+FFFD
// written in UTF-8 takes three bytes.
bool isNotUtf8(char32_t decoded, std::size_t length) {
    return decoded == text::replacementCharacter && length == 1;
}

// True when `text` is the start of a valid multi-byte character cut short.
bool isCutUtf8(std::string_view text) {
    const std::size_t length = text::utf8SequenceLength(static_cast<unsigned char>(text[0]));
    if (length < 2 || text.size() >= length)
        return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!text::isUtf8Continuation(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

Step decodeAt(std::string_view buf, std::size_t pos, bool final, bool allowAlt);

Step decodeEscape(std::string_view buf, std::size_t pos, bool final, bool allowAlt) {
    if (pos + 1 >= buf.size())
        return final ? keyStep(1, Key::special(KeyCode::Escape)) : needMore;
    const char next = buf[pos + 1];
    if (next == '[')
        return decodeCsi(buf, pos, final);
    if (next == 'O')
        return decodeSs3(buf, pos, final);
    if (!allowAlt)
        return keyStep(1, Key::special(KeyCode::Escape));
    // ESC before a key is how terminals send Alt with it.
    Step inner = decodeAt(buf, pos + 1, final, false);
    switch (inner.status) {
    case Status::NeedMore:
        return needMore;
    case Status::PasteStart:
        return keyStep(1, Key::special(KeyCode::Escape));
    case Status::Skip:
        return skipStep(inner.length + 1);
    case Status::Abandoned:
        return abandonedStep(inner.length + 1);
    case Status::Key:
        inner.key.mods |= ModAlt;
        inner.length += 1;
        return inner;
    }
    return skipStep(1);
}

Step decodeAt(std::string_view buf, std::size_t pos, bool final, bool allowAlt) {
    const auto byte = static_cast<unsigned char>(buf[pos]);
    if (byte == escapeByte)
        return decodeEscape(buf, pos, final, allowAlt);
    if (byte < 0x20 || byte == 0x7f)
        return keyStep(1, controlKey(byte));
    if (byte < 0x80)
        return keyStep(1, Key::character(byte));
    if (!final && isCutUtf8(buf.substr(pos)))
        return needMore;
    std::size_t end = pos;
    const char32_t cp = text::decodeUtf8(buf, end);
    // C1 controls are not text, and neither is a byte that is not UTF-8 (a Latin-1
    // terminal's é): no key was meant by it.
    if ((cp >= 0x80 && cp < 0xA0) || isNotUtf8(cp, end - pos))
        return skipStep(end - pos);
    return keyStep(end - pos, Key::character(cp));
}

// The text without the bytes that are not UTF-8.
std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t cp = text::decodeUtf8(text, pos);
        if (!isNotUtf8(cp, pos - start))
            out.append(text.substr(start, pos - start));
    }
    return out;
}

} // namespace

std::vector<Key> InputDecoder::feed(std::string_view bytes) {
    pending_.append(bytes);
    std::vector<Key> keys;
    decode(keys, false);
    return keys;
}

std::vector<Key> InputDecoder::flush() {
    std::vector<Key> keys;
    decode(keys, true);
    return keys;
}

std::optional<std::chrono::milliseconds> InputDecoder::pendingTimeout() const {
    if (inPaste_)
        return pasteTimeout;
    if (!pending_.empty() || inAbandonedSequence_)
        return escapeTimeout;
    return std::nullopt;
}

void InputDecoder::decode(std::vector<Key>& out, bool final) {
    std::size_t pos = 0;
    for (;;) {
        if (inPaste_) {
            pending_.erase(0, pos);
            pos = 0;
            if (!decodePaste(out, final))
                return;
            continue;
        }
        if (inAbandonedSequence_)
            pos = skipAbandonedSequence(pos, final);
        if (pos >= pending_.size())
            break;
        Step step = decodeAt(pending_, pos, final, true);
        if (step.status == Status::NeedMore)
            break;
        if (step.status == Status::Key)
            out.push_back(std::move(step.key));
        if (step.status == Status::PasteStart) {
            inPaste_ = true;
            pasteScanned_ = 0;
        }
        inAbandonedSequence_ = step.status == Status::Abandoned;
        pos += step.length;
    }
    pending_.erase(0, pos);
}

std::size_t InputDecoder::skipAbandonedSequence(std::size_t pos, bool final) {
    while (pos < pending_.size()) {
        const auto c = static_cast<unsigned char>(pending_[pos]);
        if (isParameterByte(c) || isIntermediateByte(c)) {
            ++pos;
            continue;
        }
        // The final byte ends it; any other byte broke it off and is a key of its own.
        if (isFinalByte(c))
            ++pos;
        inAbandonedSequence_ = false;
        return pos;
    }
    if (final)
        inAbandonedSequence_ = false;
    return pos;
}

// pending_ holds the pasted text so far. Returns false while the end marker
// has not arrived (and the paste is not being flushed).
bool InputDecoder::decodePaste(std::vector<Key>& out, bool final) {
    const std::size_t from = pasteScanned_ >= escape::pasteEnd.size()
                                 ? pasteScanned_ - (escape::pasteEnd.size() - 1)
                                 : 0;
    const std::size_t end = pending_.find(escape::pasteEnd, from);
    if (end == std::string::npos && !final) {
        pasteScanned_ = pending_.size();
        return false;
    }
    const std::size_t textLength = end == std::string::npos ? pending_.size() : end;
    out.push_back(Key::paste(validUtf8(std::string_view(pending_).substr(0, textLength))));
    pending_.erase(0, end == std::string::npos ? pending_.size() : end + escape::pasteEnd.size());
    inPaste_ = false;
    return true;
}

} // namespace velto::tui
