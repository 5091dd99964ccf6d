#include "store/command_codec.h"
#include "store/json_bytes.h"
#include "store/record_frame.h"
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

struct SyntaxError {
    std::string message;
};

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

// Steps `p` over `text` when the bytes before `end` continue with it.
bool skipText(const Byte*& p, const Byte* end, std::string_view text) {
    if (static_cast<std::size_t>(end - p) < text.size() ||
        std::memcmp(p, text.data(), text.size()) != 0)
        return false;
    p += text.size();
    return true;
}

// The reader, with one of the forms of the byte search (json_bytes.h).
template <class Scan> class Decoder {
  public:
    // `readUsualRecords`: records as the writer puts them, and those readUsualRecord takes,
    // are read by their own readers; else every record by the general one.
    Decoder(FileText content, bool readUsualRecords)
        : usualRecords(readUsualRecords), commands(std::move(content)),
          start(reinterpret_cast<const Byte*>(commands.fileText().data())), pos(start),
          end(start + commands.fileText().size()) {}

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
    const bool usualRecords;
    CommandList commands;
    const Byte* const start;
    const Byte* pos;
    const Byte* const end;
    std::size_t records = 0; // elements of the list so far, the current one included
    std::string fields[3];   // the current record's texts, on the general path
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

    std::string recordPlace() const { return "record " + std::to_string(records); }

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
        ++records;
        if (kind == Kind::Object) {
            if (!usualRecords || (!readWrittenRecord() && !readUsualRecord()))
                readCommandObject();
            return;
        }
        if (kind != Kind::Null && kind != Kind::Invalid) {
            noteWrongKind(kind, recordPlace() + ", which must be an object or null");
        }
        skipValue();
        commands.push_back({});
    }

    // The end of a string at `p` (after its opening quotation mark) that is valid UTF-8
    // without escapes, or null for any other string. `asWritten` is cleared when the
    // string holds a character that the writer escapes.
    const Byte* plainStringEnd(const Byte* p, bool& asWritten) const {
        for (;;) {
            p = Scan::writtenStop(p, end);
            if (p == end)
                return nullptr;
            const Byte c = *p;
            if (c == '"')
                return p;
            if (c == '<' || c == '>' || c == '&') {
                asWritten = false;
                ++p;
                continue;
            }
            const std::size_t length = c >= 0x80 ? utf8SequenceLength(p, end) : 0;
            if (length == 0)
                return nullptr; // an escape, a control byte or invalid UTF-8
            if (isUnicodeLineBreak(p, length))
                asWritten = false;
            p += length;
        }
    }

    // Takes the object at `pos` when it stands exactly as the writer puts a record with
    // plain strings, keeping only its place. Anything else is left to the general reader,
    // which reads the same record the same way and finds every error.
    bool readWrittenRecord() {
        const Byte* p = pos;
        bool asWritten = true;
        if (!skipText(p, end, record_frame::beforeName) || !(p = plainStringEnd(p, asWritten)) ||
            !skipText(p, end, record_frame::afterName) || !(p = plainStringEnd(p, asWritten)) ||
            !skipText(p, end, record_frame::afterCommand) || !(p = plainStringEnd(p, asWritten)) ||
            !skipText(p, end, record_frame::afterType))
            return false;
        commands.pushWritten(static_cast<std::size_t>(pos - start),
                             static_cast<std::size_t>(p - pos), asWritten);
        pos = p;
        return true;
    }

    void skipSpace() {
        while (pos < end && isJsonSpace(*pos))
            ++pos;
    }

    // Takes the object at `pos` when its members are fields, each at most once, in any
    // order and letter case of their keys, with string values, and any whitespace between
    // the tokens. Anything else (a `null` or another kind of value, another key, a field
    // twice, no member at all) is left to the general reader, which reads the same record
    // the same way. A syntax error in a string is worded as that reader words it: it
    // reads strings with the same code.
    bool readUsualRecord() {
        const Byte* const recordStart = pos;
        std::string_view texts[3];
        bool seen[3] = {};
        ++pos;
        for (;;) {
            skipSpace();
            const int field = pos < end && *pos == '"' ? readFieldKey() : -1;
            if (field < 0 || seen[field])
                return leaveTo(recordStart);
            seen[field] = true;
            skipSpace();
            if (pos == end || *pos != ':')
                return leaveTo(recordStart);
            ++pos;
            skipSpace();
            if (pos == end || *pos != '"')
                return leaveTo(recordStart);
            texts[field] = readStringText(fields[field]);
            skipSpace();
            if (pos < end && *pos == ',') {
                ++pos;
                continue;
            }
            if (pos == end || *pos != '}')
                return leaveTo(recordStart);
            ++pos;
            break;
        }
        commands.pushPacked(static_cast<std::size_t>(recordStart - start),
                            static_cast<std::size_t>(pos - recordStart),
                            {texts[0], texts[1], texts[2]});
        return true;
    }

    static constexpr std::string_view quotedKeys[] = {
        record_frame::writtenKeys[0].substr(0, record_frame::writtenKeys[0].size() - 1),
        record_frame::writtenKeys[1].substr(0, record_frame::writtenKeys[1].size() - 1),
        record_frame::writtenKeys[2].substr(0, record_frame::writtenKeys[2].size() - 1),
    };

    bool leaveTo(const Byte* recordStart) {
        pos = recordStart;
        return false;
    }

    // The field that the key at `pos` names, when it is written in ASCII letters without
    // escapes, with `pos` after it; else -1. Each byte is compared with its letter's
    // lower case: only the two cases of that letter match.
    int readFieldKey() {
        // First the keys as the writer puts them, without the colon that may follow later.
        for (int i = 0; i < 3; ++i) {
            const std::string_view quoted = quotedKeys[i];
            if (skipText(pos, end, quoted))
                return i;
        }
        constexpr std::size_t longestKey = 7;
        const Byte* const key = pos + 1;
        const Byte* close = key;
        while (close < end && static_cast<std::size_t>(close - key) <= longestKey &&
               (*close | 0x20) >= 'a' && (*close | 0x20) <= 'z')
            ++close;
        if (close == end || *close != '"')
            return -1;
        const auto length = static_cast<std::size_t>(close - key);
        for (int i = 0; i < 3; ++i) {
            const std::string_view name = record_frame::keys[i];
            if (name.size() != length)
                continue;
            std::size_t same = 0;
            while (same < length && (key[same] | 0x20) == static_cast<Byte>(name[same]))
                ++same;
            if (same == length) {
                pos = close + 1;
                return i;
            }
        }
        return -1;
    }

    // The text of the string at `pos`: its bytes in the file when it holds only valid
    // UTF-8 and no escape, else its decoded text, kept in `decoded`.
    std::string_view readStringText(std::string& decoded) {
        const Byte* const text = pos + 1;
        const Byte* p = text;
        for (;;) {
            p = Scan::decodedStringStop(p, end);
            if (p == end || *p < 0x80)
                break;
            const std::size_t length = utf8SequenceLength(p, end);
            if (length == 0)
                break;
            p += length;
        }
        if (p < end && *p == '"') {
            pos = p + 1;
            return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(p - text)};
        }
        readString(decoded);
        return decoded;
    }

    void readCommandObject() {
        for (std::string& field : fields)
            field.clear();
        readCommandMembers();
        commands.push_back({fields[0], fields[1], fields[2]});
    }

    void readCommandMembers() {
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

    // Reads a member key and its colon; gives the index of the field it names, or -1.
    int readKeyAndColon() {
        // First the keys as the writer puts them: quoted and followed directly by the colon.
        if (skipText(pos, end, record_frame::writtenKeys[0]))
            return 0;
        if (skipText(pos, end, record_frame::writtenKeys[1]))
            return 1;
        if (skipText(pos, end, record_frame::writtenKeys[2]))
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
        const Byte* keyStart = pos + 1;
        const Byte* stop = Scan::decodedStringStop(keyStart, end);
        if (stop < end && *stop == '"') {
            key = std::string_view(reinterpret_cast<const char*>(keyStart),
                                   static_cast<std::size_t>(stop - keyStart));
            pos = stop + 1;
        } else {
            readString(keyScratch);
            key = keyScratch;
        }
        for (int i = 0; i < 3; ++i) {
            if (equalIgnoringAsciiCase(key, record_frame::keys[i]))
                return i;
        }
        return -1;
    }

    void readFieldValue(int field, Byte first) {
        const Kind kind = kindStartingWith(first);
        if (kind == Kind::String) {
            readString(fields[field]); // a later member of the same field wins
            return;
        }
        if (kind != Kind::Null && kind != Kind::Invalid) {
            noteWrongKind(kind, "field \"" + std::string(record_frame::keys[field]) + "\" of " +
                                    recordPlace() + ", which must be a string or null");
        }
        skipValue();
    }

    // Decodes the string at `pos` into `out`. Escapes are resolved; unpaired surrogate escapes
    // and bytes outside valid UTF-8 become U+FFFD.
    void readString(std::string& out) {
        const Byte* plain = ++pos;
        pos = Scan::decodedStringStop(pos, end);
        out.assign(reinterpret_cast<const char*>(plain), static_cast<std::size_t>(pos - plain));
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
            pos = Scan::decodedStringStop(pos, end);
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
        if (unit < 0x80) { // the writer's escapes of <, > and &, and of control characters
            out.push_back(static_cast<char>(unit));
            return;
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
            pos = Scan::checkedStringStop(pos, end);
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

DecodedCommands decodeCommands(FileText content, json_bytes::Scanner scanner) {
    switch (scanner) {
#if VELTO_JSON_BYTES_X86
    case Scanner::Avx2:
        return Decoder<Avx2Scan>(std::move(content), true).run();
    case Scanner::Sse2:
        return Decoder<Sse2Scan>(std::move(content), true).run();
#endif
    default:
        return Decoder<PortableScan>(std::move(content), true).run();
    }
}

DecodedCommands decodeCommandsGenerally(FileText content) {
    return Decoder<PortableScan>(std::move(content), false).run();
}

DecodedCommands decodeCommands(FileText content) {
    return decodeCommands(std::move(content), fastestScanner());
}

} // namespace velto::store
