// The key decoder on what a terminal may send. The input is read as a script of pieces:
// typed characters, escape sequences of every shape the decoder knows (CSI with any
// parameters and intermediates, SS3, the Linux console's function keys, Alt with a key),
// control bytes and bracketed pastes, or raw bytes. The bytes reach the decoder in
// chunks cut anywhere. Checked:
// - it never crashes, on any bytes;
// - cutting the bytes into chunks changes nothing: the keys equal those of one feed;
// - with no raw bytes in the script, the characters typed (without Ctrl) are exactly the
//   text pieces, Alt only on the Alt pieces, and the pastes exactly the pasted texts:
//   no byte of an escape sequence ever comes out as text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "text/utf8.h"
#include "tui/input_decoder.h"

namespace {

using velto::tui::Key;
using velto::tui::KeyCode;

constexpr char esc = '\x1b';

struct Script {
    std::string bytes;
    std::vector<Key> typed; // the text, Alt and paste keys the bytes must give, in order
    bool raw = false;       // holds arbitrary bytes: only the chunking check applies
};

char byteIn(FuzzedDataProvider& data, unsigned char low, unsigned char high) {
    return static_cast<char>(data.ConsumeIntegralInRange<unsigned char>(low, high));
}

// A printable code point: ASCII, or from U+00A0 up, surrogates excluded.
char32_t printable(FuzzedDataProvider& data) {
    if (data.ConsumeBool())
        return static_cast<char32_t>(byteIn(data, 0x20, 0x7e));
    char32_t cp = data.ConsumeIntegralInRange<char32_t>(0xa0, 0x10ffff);
    if (cp >= 0xd800 && cp <= 0xdfff)
        cp -= 0x800;
    return cp;
}

// The first numeric parameter as the decoder reads it: digits only, other bytes skipped.
unsigned firstParameter(const std::string& params) {
    unsigned value = 0;
    for (const char c : params) {
        if (c == ';')
            break;
        if (c >= '0' && c <= '9' && value < 100000)
            value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

// ESC [ with parameter bytes, intermediate bytes and a final byte, or ESC O with
// parameter bytes and a final byte; of any length.
std::string controlSequence(FuzzedDataProvider& data, char introducer) {
    std::string params;
    const std::size_t paramCount = data.ConsumeIntegralInRange<std::size_t>(0, 80);
    for (std::size_t i = 0; i < paramCount; ++i)
        params += data.ConsumeBool() ? byteIn(data, '0', '9') : byteIn(data, 0x30, 0x3f);
    std::string intermediates;
    if (introducer == '[') {
        const bool digitsOnly =
            !params.empty() && params.find_first_not_of("0123456789;") == std::string::npos;
        const std::size_t intermediateCount = data.ConsumeIntegralInRange<std::size_t>(0, 3);
        for (std::size_t i = 0; i < intermediateCount; ++i) {
            const char c = byteIn(data, 0x20, 0x2f);
            // After digits, '$' ends rxvt's Shift+key sequences, a piece of their own.
            if (!(digitsOnly && c == '$'))
                intermediates += c;
        }
    }
    char final = byteIn(data, 0x40, 0x7e);
    if (introducer == '[') {
        // "ESC [ [" starts the Linux console's keys, a piece of their own.
        if (params.empty() && intermediates.empty() && final == '[')
            final = 'A';
        // "ESC [ 200 ~" starts a paste, a piece of its own.
        const bool privateMode =
            !params.empty() && std::string_view("<=>?").find(params[0]) != std::string_view::npos;
        if (!privateMode && (final == '~' || final == '^' || final == '@') &&
            firstParameter(params) == 200)
            final = 'A';
    }
    return std::string{esc, introducer} + params + intermediates + final;
}

void addPiece(FuzzedDataProvider& data, Script& script) {
    std::string& out = script.bytes;
    switch (data.ConsumeIntegralInRange(0, 8)) {
    case 0: { // a typed character
        const char32_t cp = printable(data);
        velto::text::appendUtf8(out, cp);
        script.typed.push_back(Key::character(cp));
        break;
    }
    case 1:
        out += controlSequence(data, '[');
        break;
    case 2:
        out += controlSequence(data, 'O');
        break;
    case 3: // Linux console F1..F5 and the like: ESC [ [ and one final byte
        out += std::string{esc, '[', '['} + byteIn(data, 0x40, 0x7e);
        break;
    case 4: // rxvt's Shift+Home and the like: ESC [ digits $
        out += "\x1b[" + std::to_string(data.ConsumeIntegralInRange(0, 99)) + "$";
        break;
    case 5: { // Alt with a character
        char32_t cp = printable(data);
        if (cp == U'[' || cp == U'O')
            cp = U'x';
        out += esc;
        velto::text::appendUtf8(out, cp);
        script.typed.push_back(Key{KeyCode::Char, cp, velto::tui::ModAlt, {}});
        break;
    }
    case 6: { // a control byte, alone or with Alt
        if (data.ConsumeBool())
            out += esc;
        char c = data.ConsumeBool() ? '\x7f' : byteIn(data, 0x00, 0x1f);
        if (c == esc)
            c = '\r';
        out += c;
        break;
    }
    case 7: { // a bracketed paste
        std::string text = data.ConsumeRandomLengthString(200);
        for (char& c : text) {
            if (c == esc)
                c = 'e';
        }
        out += "\x1b[200~" + text + "\x1b[201~";
        // The bytes that are not UTF-8 are no text; the rest arrives as it is.
        std::string valid;
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t start = pos;
            const char32_t cp = velto::text::decodeUtf8(text, pos);
            if (cp != velto::text::replacementCharacter || pos - start > 1)
                valid.append(text, start, pos - start);
        }
        script.typed.push_back(Key::paste(std::move(valid)));
        break;
    }
    default: // anything at all
        out += data.ConsumeRandomLengthString(16);
        script.raw = true;
        break;
    }
}

std::vector<Key> decodeAtOnce(const std::string& bytes) {
    velto::tui::InputDecoder decoder;
    std::vector<Key> keys = decoder.feed(bytes);
    for (Key& key : decoder.flush())
        keys.push_back(std::move(key));
    return keys;
}

std::vector<Key> decodeInChunks(const std::string& bytes, FuzzedDataProvider& cuts) {
    velto::tui::InputDecoder decoder;
    std::vector<Key> keys;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = cuts.remaining_bytes() > 0
                                       ? cuts.ConsumeIntegralInRange<std::size_t>(1, 16)
                                       : bytes.size() - pos;
        for (Key& key : decoder.feed(std::string_view(bytes).substr(pos, length)))
            keys.push_back(std::move(key));
        pos += length;
    }
    for (Key& key : decoder.flush())
        keys.push_back(std::move(key));
    if (decoder.hasPending())
        std::abort(); // a flush settles everything held back
    return keys;
}

bool isTyped(const Key& key) {
    return key.code == KeyCode::Paste ||
           (key.code == KeyCode::Char && (key.mods & velto::tui::ModCtrl) == 0);
}

void describe(const char* what, const std::string& bytes) {
    std::fprintf(stderr, "%s, bytes:", what);
    for (const char c : bytes)
        std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    // The first half of the input writes the script, the rest cuts it into chunks.
    const std::size_t scriptSize = size / 2;
    FuzzedDataProvider scriptData(bytes, scriptSize);
    FuzzedDataProvider cuts(bytes + scriptSize, size - scriptSize);

    Script script;
    while (scriptData.remaining_bytes() > 0)
        addPiece(scriptData, script);

    const std::vector<Key> atOnce = decodeAtOnce(script.bytes);
    if (decodeInChunks(script.bytes, cuts) != atOnce) {
        describe("chunks decode differently from one feed", script.bytes);
        std::abort();
    }
    if (script.raw)
        return 0;
    std::vector<Key> typed;
    for (const Key& key : atOnce) {
        if (isTyped(key))
            typed.push_back(key);
    }
    if (typed != script.typed) {
        describe("text from an escape sequence, or text lost", script.bytes);
        std::abort();
    }
    return 0;
}
