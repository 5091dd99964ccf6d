#include "store/command_codec.h"
#include "store/json_bytes.h"
#include "text/utf8.h"

#include <vector>

namespace velto::store {
namespace {

using namespace json_bytes;
using text::appendUtf8;
using text::replacementCharacter;

enum class Kind { Object, Array, String, Number, Bool, Null, Invalid };

Kind kindStartingWith(Byte c) {
    switch (c) {
    case '{':
        return Kind::Object;
    case '[':
        return Kind::Array;
    case '"':
        return Kind::String;
    case 't':
    case 'f':
        return Kind::Bool;
    case 'n':
        return Kind::Null;
    case '-':
        return Kind::Number;
    default:
        return c >= '0' && c <= '9' ? Kind::Number : Kind::Invalid;
    }
}

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Object:
        return "object";
    case Kind::Array:
        return "array";
    case Kind::String:
        return "string";
    case Kind::Number:
        return "number";
    case Kind::Bool:
        return "bool";
    default:
        return "null";
    }
}

// The offending byte as an error message shows it: the character with the byte's value in
// single quotes, with control and other unprintable characters escaped.
std::string quotedCharacter(Byte c) {
    switch (c) {
    case '\'':
        return R"('\'')";
    case '\\':
        return R"('\\')";
    case '\a':
        return R"('\a')";
    case '\b':
        return R"('\b')";
    case '\f':
        return R"('\f')";
    case '\n':
        return R"('\n')";
    case '\r':
        return R"('\r')";
    case '\t':
        return R"('\t')";
    case '\v':
        return R"('\v')";
    default:
        break;
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string quoted = "'";
    if (c < 0x20 || c == 0x7F) {
        quoted += {'\\', 'x', hex[c >> 4], hex[c & 0xF]};
    } else if ((c >= 0x80 && c <= 0xA0) || c == 0xAD) {
        // C1 controls, the no-break space and the soft hyphen do not print.
        quoted += {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
    } else {
        text::appendUtf8(quoted, c);
    }
    quoted += '\'';
    return quoted;
}

bool isJsonSpace(Byte c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int hexValue(Byte c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Finds the end of a run of string bytes that need no attention: it stops at a quotation
// mark, a backslash, a control byte, the end, and (when decoding) at a non-ASCII byte.
template <bool stopAtNonAscii>
inline const Byte* skipPlainStringBytes(const Byte* p, const Byte* end) {
    while (static_cast<std::size_t>(end - p) >= blockSize) {
        const Block block = loadBlock(p);
        const Marks marks =
            either(either(bytesEqualTo(block, '"'), bytesEqualTo(block, '\\')),
                   stopAtNonAscii ? controlOrNonAsciiBytes(block) : controlBytes(block));
        if (const auto bits = markBits(marks))
            return p + firstMarkedByte(bits);
        p += blockSize;
    }
    while (p < end && *p != '"' && *p != '\\' && *p >= 0x20 && (!stopAtNonAscii || *p < 0x80))
        ++p;
    return p;
}

struct SyntaxError {
    std::string message;
};

constexpr std::string_view fieldKeys[] = {"name", "command", "type"};

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

class Decoder {
  public:
    explicit Decoder(std::string_view content)
        : pos(reinterpret_cast<const Byte*>(content.data())), end(pos + content.size()) {}

    DecodedCommands run() {
        DecodedCommands result;
        try {
            readTopLevel();
        } catch (SyntaxError& error) {
            result.error = std::move(error.message);
            return result;
        }
        if (wrongKind) {
            result.error = std::move(wrongKind);
            return result;
        }
        result.commands = std::move(commands);
        return result;
    }

  private:
    const Byte* pos;
    const Byte* end;
    CommandList commands;
    // The first value of a wrong kind; reported only when the whole content is well formed.
    std::optional<std::string> wrongKind;
    std::string keyScratch;
    std::vector<Byte> openContainers;

    [[noreturn]] static void unexpectedEnd() { throw SyntaxError{"unexpected end of JSON input"}; }

    // A syntax error at `pos`, which may also be the end of the content.
    [[noreturn]] void fail(std::string_view context) const {
        if (pos == end)
            unexpectedEnd();
        std::string message = "invalid character ";
        message += quotedCharacter(*pos);
        message += ' ';
        message += context;
        throw SyntaxError{std::move(message)};
    }

    // The next byte after whitespace; the content must not end here.
    Byte nextByte() {
        const bool atValueByte = pos<end&& * pos> ' '; // the compact form has no whitespace
        if (!atValueByte) {
            while (pos < end && isJsonSpace(*pos))
                ++pos;
            if (pos == end)
                unexpectedEnd();
        }
        return *pos;
    }

    void noteWrongKind(Kind found, const std::string& place) {
        if (!wrongKind)
            wrongKind = std::string("json: cannot unmarshal ") + kindName(found) + " into " + place;
    }

    std::string recordPlace() const { return "record " + std::to_string(commands.size()); }

    void readTopLevel() {
        const Kind kind = kindStartingWith(nextByte());
        if (kind == Kind::Array) {
            readCommandList();
        } else {
            if (kind != Kind::Null && kind != Kind::Invalid)
                noteWrongKind(kind, "the command list, which must be an array or null");
            skipValue();
        }
        while (pos < end && isJsonSpace(*pos))
            ++pos;
        if (pos != end)
            fail("after top-level value");
    }

    // Steps into an array or object at `pos`; false when `close` ends it at once, else true
    // with `first` the first byte of its content.
    bool enterContainer(Byte close, Byte& first) {
        ++pos;
        first = nextByte();
        if (first != close)
            return true;
        ++pos;
        return false;
    }

    // After an element or member: true when a comma announces another one, `next` being its
    // first byte; false when `close` ends the container.
    bool continueContainer(Byte close, std::string_view context, Byte& next) {
        const Byte c = nextByte();
        if (c == ',') {
            ++pos;
            next = nextByte();
            return true;
        }
        if (c != close)
            fail(context);
        ++pos;
        return false;
    }

    void readCommandList() {
        // A written record takes 36 bytes and its texts, usually about twice that. Room for
        // one record per 64 bytes spares most regrowth of the list, which costs more than
        // reading; capacity that is never filled is never touched.
        commands.reserve(static_cast<std::size_t>(end - pos) / 64);
        Byte c;
        if (!enterContainer(']', c))
            return;
        do {
            readCommandElement(c);
        } while (continueContainer(']', "after array element", c));
    }

    void readCommandElement(Byte first) {
        const Kind kind = kindStartingWith(first);
        commands.emplace_back();
        if (kind == Kind::Object) {
            readCommandObject();
            return;
        }
        if (kind != Kind::Null && kind != Kind::Invalid) {
            noteWrongKind(kind, recordPlace() + ", which must be an object or null");
        }
        skipValue();
    }

    void readCommandObject() {
        Byte c;
        if (!enterContainer('}', c))
            return;
        do {
            if (c != '"')
                fail("looking for beginning of object key string");
            const int field = readKeyAndColon();
            c = nextByte();
            if (field < 0)
                skipValue();
            else
                readFieldValue(field, c);
        } while (continueContainer('}', "after object key:value pair", c));
    }

    // Steps over `text` when the content continues with it.
    template <std::size_t size> bool skipWritten(const char (&text)[size]) {
        constexpr std::size_t length = size - 1;
        if (static_cast<std::size_t>(end - pos) < length || std::memcmp(pos, text, length) != 0)
            return false;
        pos += length;
        return true;
    }

    // Reads a member key and its colon; gives the index of the field it names, or -1.
    int readKeyAndColon() {
        // First the keys as the writer puts them: quoted and followed directly by the colon.
        if (skipWritten(R"("name":)"))
            return 0;
        if (skipWritten(R"("command":)"))
            return 1;
        if (skipWritten(R"("type":)"))
            return 2;
        const int field = readKey();
        if (nextByte() != ':')
            fail("after object key");
        ++pos;
        return field;
    }

    // Reads a member key and gives the index of the field it names, or -1. A key matches a
    // field exactly or else ignoring ASCII case; as no two field keys differ only in case,
    // one comparison ignoring case covers both.
    int readKey() {
        std::string_view key;
        const Byte* start = pos + 1;
        const Byte* stop = skipPlainStringBytes<true>(start, end);
        if (stop < end && *stop == '"') {
            key = std::string_view(reinterpret_cast<const char*>(start),
                                   static_cast<std::size_t>(stop - start));
            pos = stop + 1;
        } else {
            readString(keyScratch);
            key = keyScratch;
        }
        for (int i = 0; i < 3; ++i) {
            if (equalIgnoringAsciiCase(key, fieldKeys[i]))
                return i;
        }
        return -1;
    }

    void readFieldValue(int field, Byte first) {
        Command& command = commands.back();
        std::string* const fields[] = {&command.Name, &command.Command, &command.Type};
        const Kind kind = kindStartingWith(first);
        if (kind == Kind::String) {
            readString(*fields[field]); // a later member of the same field wins
            return;
        }
        if (kind != Kind::Null && kind != Kind::Invalid) {
            noteWrongKind(kind, "field \"" + std::string(fieldKeys[field]) + "\" of " +
                                    recordPlace() + ", which must be a string or null");
        }
        skipValue();
    }

    // Decodes the string at `pos` into `out`. Escapes are resolved; unpaired surrogate escapes
    // and bytes outside valid UTF-8 become U+FFFD.
    void readString(std::string& out) {
        const Byte* start = ++pos;
        pos = skipPlainStringBytes<true>(pos, end);
        out.assign(reinterpret_cast<const char*>(start), static_cast<std::size_t>(pos - start));
        for (;;) {
            if (pos == end)
                unexpectedEnd();
            const Byte c = *pos;
            if (c == '"') {
                ++pos;
                return;
            }
            if (c == '\\') {
                readEscape(out);
            } else if (c < 0x20) {
                fail("in string literal");
            } else {
                const std::size_t length = utf8SequenceLength(pos, end);
                if (length == 0) {
                    text::appendUtf8(out, text::replacementCharacter);
                    ++pos;
                } else {
                    out.append(reinterpret_cast<const char*>(pos), length);
                    pos += length;
                }
            }
            const Byte* run = pos;
            pos = skipPlainStringBytes<true>(pos, end);
            out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(pos - run));
        }
    }

    void readEscape(std::string& out) {
        ++pos;
        if (pos == end)
            unexpectedEnd();
        const Byte c = *pos;
        char plain = 0;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            plain = static_cast<char>(c);
            break;
        case 'b':
            plain = '\b';
            break;
        case 'f':
            plain = '\f';
            break;
        case 'n':
            plain = '\n';
            break;
        case 'r':
            plain = '\r';
            break;
        case 't':
            plain = '\t';
            break;
        case 'u':
            readUnicodeEscape(out);
            return;
        default:
            fail("in string escape code");
        }
        out.push_back(plain);
        ++pos;
    }

    // Four hex digits after "\u" at `at`, or -1 when they are not all there.
    int peekHex4(const Byte* at) const {
        if (end - at < 6 || at[0] != '\\' || at[1] != 'u')
            return -1;
        int value = 0;
        for (int i = 2; i < 6; ++i) {
            const int digit = hexValue(at[i]);
            if (digit < 0)
                return -1;
            value = value * 16 + digit;
        }
        return value;
    }

    // `pos` is at the 'u' of "\u".
    void readUnicodeEscape(std::string& out) {
        ++pos;
        char32_t unit = 0;
        for (int i = 0; i < 4; ++i, ++pos) {
            const int digit = pos < end ? hexValue(*pos) : -1;
            if (digit < 0)
                fail("in \\u hexadecimal character escape");
            unit = unit * 16 + static_cast<char32_t>(digit);
        }
        if (unit < 0xD800 || unit > 0xDFFF) {
            text::appendUtf8(out, unit);
            return;
        }
        const int low = unit < 0xDC00 ? peekHex4(pos) : -1;
        if (low >= 0xDC00 && low <= 0xDFFF) {
            text::appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) +
                                      (static_cast<char32_t>(low) - 0xDC00));
            pos += 6;
        } else {
            text::appendUtf8(out, text::replacementCharacter);
        }
    }

    // Checks a string at `pos` without keeping it.
    void skipString() {
        ++pos;
        for (;;) {
            pos = skipPlainStringBytes<false>(pos, end);
            if (pos == end)
                unexpectedEnd();
            const Byte c = *pos;
            if (c == '"') {
                ++pos;
                return;
            }
            if (c < 0x20)
                fail("in string literal");
            skipEscape();
        }
    }

    void skipEscape() {
        ++pos;
        if (pos == end)
            unexpectedEnd();
        switch (*pos) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
            ++pos;
            return;
        case 'u':
            ++pos;
            for (int i = 0; i < 4; ++i, ++pos) {
                if (pos == end || hexValue(*pos) < 0)
                    fail("in \\u hexadecimal character escape");
            }
            return;
        default:
            fail("in string escape code");
        }
    }

    void skipLiteral(std::string_view word) {
        for (std::size_t i = 1; i < word.size(); ++i) {
            ++pos;
            if (pos == end || *pos != static_cast<Byte>(word[i])) {
                fail("in literal " + std::string(word) + " (expecting '" + word[i] + "')");
            }
        }
        ++pos;
    }

    bool atDigit() const { return pos < end && *pos >= '0' && *pos <= '9'; }

    void skipDigits() {
        while (atDigit())
            ++pos;
    }

    void skipNumber() {
        if (*pos == '-') {
            ++pos;
            if (!atDigit())
                fail("in numeric literal");
        }
        if (*pos == '0')
            ++pos;
        else
            skipDigits();
        if (pos < end && *pos == '.') {
            ++pos;
            if (!atDigit())
                fail("after decimal point in numeric literal");
            skipDigits();
        }
        if (pos < end && (*pos == 'e' || *pos == 'E')) {
            ++pos;
            if (pos < end && (*pos == '+' || *pos == '-'))
                ++pos;
            if (!atDigit())
                fail("in exponent of numeric literal");
            skipDigits();
        }
    }

    // A member key of a skipped object and its colon; `pos` is at the byte after '{' or ','.
    void skipMemberKey() {
        if (nextByte() != '"')
            fail("looking for beginning of object key string");
        skipString();
        if (nextByte() != ':')
            fail("after object key");
        ++pos;
    }

    // Checks one value of any kind without keeping it. Nesting is tracked on the heap, so
    // depth costs memory, never stack.
    void skipValue() {
        openContainers.clear();
        for (;;) {
            const Byte c = nextByte();
            Byte first;
            bool valueDone = true;
            switch (c) {
            case '{':
                if (enterContainer('}', first)) {
                    openContainers.push_back('{');
                    skipMemberKey();
                    valueDone = false;
                }
                break;
            case '[':
                if (enterContainer(']', first)) {
                    openContainers.push_back('[');
                    valueDone = false;
                }
                break;
            case '"':
                skipString();
                break;
            case 't':
                skipLiteral("true");
                break;
            case 'f':
                skipLiteral("false");
                break;
            case 'n':
                skipLiteral("null");
                break;
            default:
                if (kindStartingWith(c) != Kind::Number)
                    fail("looking for beginning of value");
                skipNumber();
                break;
            }
            if (valueDone && closeContainers())
                return;
        }
    }

    // After a value inside skipped containers: consumes closing brackets and the separator
    // before the next value. Returns true when the outermost skipped value is complete.
    bool closeContainers() {
        while (!openContainers.empty()) {
            const bool inArray = openContainers.back() == '[';
            Byte next;
            if (inArray ? continueContainer(']', "after array element", next)
                        : continueContainer('}', "after object key:value pair", next)) {
                if (!inArray)
                    skipMemberKey();
                return false;
            }
            openContainers.pop_back();
        }
        return true;
    }
};

} // namespace

DecodedCommands decodeCommands(std::string_view content) {
    return Decoder(content).run();
}

} // namespace velto::store
