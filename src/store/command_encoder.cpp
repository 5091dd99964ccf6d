#include "store/command_codec.h"
#include "store/json_bytes.h"
#include "store/record_frame.h"

#include <algorithm>
#include <array>

namespace velto::store {
namespace {

using namespace json_bytes;

// Every byte expands to at most six: "\u003c" for one byte, "\ufffd" for an invalid byte,
// and "\u2028" for the three bytes of U+2028.
constexpr std::size_t maxExpansion = 6;

// A record's frame and the comma after it.
constexpr std::size_t recordFrame = record_frame::bytes + 1;

Byte* put(Byte* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

Byte* putUnicodeEscape(Byte* out, unsigned code) {
    static constexpr char hex[] = "0123456789abcdef";
    const std::array<char, 6> escape = {'\\',
                                        'u',
                                        hex[(code >> 12) & 0xF],
                                        hex[(code >> 8) & 0xF],
                                        hex[(code >> 4) & 0xF],
                                        hex[code & 0xF]};
    return put(out, std::string_view(escape.data(), escape.size()));
}

// Writes one ASCII byte that the escape table names.
Byte* putEscapedAscii(Byte* out, Byte c) {
    switch (c) {
    case '"':
        return put(out, R"(\")");
    case '\\':
        return put(out, R"(\\)");
    case '\n':
        return put(out, R"(\n)");
    case '\r':
        return put(out, R"(\r)");
    case '\t':
        return put(out, R"(\t)");
    default:
        return putUnicodeEscape(out, c);
    }
}

// Writes the non-ASCII sequence at `in` and returns the input position after it.
const Byte* putNonAscii(Byte*& out, const Byte* in, const Byte* end) {
    const std::size_t length = utf8SequenceLength(in, end);
    if (length == 0) {
        out = put(out, R"(\ufffd)");
        return in + 1;
    }
    if (isUnicodeLineBreak(in, length)) {
        out = putUnicodeEscape(out, in[2] == 0xA8 ? 0x2028u : 0x2029u);
    } else {
        std::memcpy(out, in, length);
        out += length;
    }
    return in + length;
}

// Writes `text` escaped; `out` has room for maxExpansion bytes per input byte and
// copySlack bytes more.
template <class Scan> Byte* putEscaped(Byte* out, std::string_view text) {
    const Byte* in = reinterpret_cast<const Byte*>(text.data());
    const Byte* const end = in + text.size();
    for (;;) {
        const Byte* const stop = Scan::copyWritable(in, end, out);
        out += stop - in;
        in = stop;
        if (in == end)
            return out;
        if (*in >= 0x80) {
            in = putNonAscii(out, in, end);
        } else {
            out = putEscapedAscii(out, *in);
            ++in;
        }
    }
}

class Output {
  public:
    explicit Output(std::size_t capacity) { text.reserve(capacity); }

    // A pointer to at least `room` writable bytes after what is written so far.
    Byte* reserve(std::size_t room) {
        if (text.capacity() - text.size() < room)
            text.reserve(std::max(text.capacity() + text.capacity() / 2, text.size() + room));
        return reinterpret_cast<Byte*>(text.data()) + text.size();
    }

    void commit(const Byte* written) {
        text.setSize(
            static_cast<std::size_t>(written - reinterpret_cast<const Byte*>(text.data())));
    }

    FileText finish() && { return std::move(text); }

  private:
    FileText text;
};

template <class Scan> FileText encodeWith(const CommandList& commands) {
    if (commands.empty())
        return FileText("null");

    // Texts written as they are need no more than their own size; the margin covers the
    // usual few escapes, and a list with many grows the output as it goes.
    const std::size_t plainSize = commands.textBytes() + commands.size() * recordFrame + 1;
    Output output(plainSize + plainSize / 16 + copySlack);
    Byte* out = output.reserve(1);
    *out++ = '[';
    output.commit(out);
    // Records that stand in the read text as they would be written are copied from there,
    // a run of neighbours at once.
    std::string_view run;
    const auto putRun = [&] {
        out = output.reserve(run.size() + 1);
        out = put(out, run);
        *out++ = ',';
        output.commit(out);
        run = {};
    };
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (const std::string_view written = commands.writtenForm(i); !written.empty()) {
            if (!run.empty() && run.data() + run.size() + 1 == written.data()) {
                run = {run.data(), run.size() + 1 + written.size()};
                continue;
            }
            if (!run.empty())
                putRun();
            run = written;
            continue;
        }
        if (!run.empty())
            putRun();
        const CommandView command = commands[i];
        const std::size_t fields =
            command.Name.size() + command.Command.size() + command.Type.size();
        out = output.reserve(maxExpansion * fields + recordFrame + copySlack);
        out = put(out, record_frame::beforeName);
        out = putEscaped<Scan>(out, command.Name);
        out = put(out, record_frame::afterName);
        out = putEscaped<Scan>(out, command.Command);
        out = put(out, record_frame::afterCommand);
        out = putEscaped<Scan>(out, command.Type);
        out = put(out, record_frame::afterType);
        *out++ = ',';
        output.commit(out);
    }
    if (!run.empty())
        putRun();
    out[-1] = ']'; // the last record's comma closes the list
    return std::move(output).finish();
}

} // namespace

FileText encodeCommands(const CommandList& commands, Scanner scanner) {
    switch (scanner) {
#if VELTO_JSON_BYTES_X86
    case Scanner::Avx2:
        return encodeWith<Avx2Scan>(commands);
    case Scanner::Sse2:
        return encodeWith<Sse2Scan>(commands);
#endif
    default:
        return encodeWith<PortableScan>(commands);
    }
}

FileText encodeCommands(const CommandList& commands) {
    return encodeCommands(commands, fastestScanner());
}

} // namespace velto::store
