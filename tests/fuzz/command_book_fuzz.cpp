// What a save writes after a run's changes: a fuzzed command file is read, a fuzzed
// sequence of creates, deletions, edits and undos is made to it through the record book,
// and after each the text the codec writes must be, byte for byte, what a small encoder
// written here from the file's escape table makes of the records a plain model of the
// run holds. Every form of the byte search reads and writes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "menu/command_book.h"
#include "store/command_codec.h"

namespace {

using velto::store::json_bytes::Scanner;

struct Record {
    std::string name, command, type;
};

[[noreturn]] void fail(const char* what, std::string_view expected, std::string_view written) {
    std::fprintf(stderr, "%s\nexpected: %.*s\nwritten:  %.*s\n", what,
                 static_cast<int>(expected.size()), expected.data(),
                 static_cast<int>(written.size()), written.data());
    std::abort();
}

// The length of the valid UTF-8 sequence at `at`, or 0: no overlong forms, no
// surrogates, nothing above U+10FFFF.
std::size_t validSequence(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    std::size_t length;
    unsigned min, code;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// A JSON string as the command file's table has it written.
void putString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        const std::size_t length = validSequence(text, at);
        if (length == 0) {
            out += "\\ufffd";
            at += 1;
            continue;
        }
        const std::string_view character = text.substr(at, length);
        at += length;
        if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20)
            out += std::string("\\u00") + hex[c >> 4] + hex[c & 0xF];
        else if (c == '<')
            out += "\\u003c";
        else if (c == '>')
            out += "\\u003e";
        else if (c == '&')
            out += "\\u0026";
        else if (character == "\u2028")
            out += "\\u2028";
        else if (character == "\u2029")
            out += "\\u2029";
        else
            out += character;
    }
    out += '"';
}

std::string referenceText(const std::vector<Record>& records) {
    if (records.empty())
        return "null";
    std::string out = "[";
    for (const Record& r : records) {
        if (out.size() > 1)
            out += ',';
        out += "{\"name\":";
        putString(out, r.name);
        out += ",\"command\":";
        putString(out, r.command);
        out += ",\"type\":";
        putString(out, r.type);
        out += '}';
    }
    return out + "]";
}

// The run as plainly as it can be told: the records by slot (loaded, then created),
// which of them are deleted, and the deletions that can still be taken back.
struct RunModel {
    std::vector<Record> slots;
    std::vector<bool> deleted;
    std::vector<std::vector<std::size_t>> deletions;

    void deleteName(const std::string& name) {
        std::vector<std::size_t> taken;
        for (std::size_t s = 0; s < slots.size(); ++s) {
            if (!deleted[s] && slots[s].name == name) {
                deleted[s] = true;
                taken.push_back(s);
            }
        }
        if (!taken.empty())
            deletions.push_back(taken);
    }
    void undo() {
        if (deletions.empty())
            return;
        for (const std::size_t s : deletions.back())
            deleted[s] = false;
        deletions.pop_back();
    }
    void edit(std::size_t slot, Record record) {
        slots[slot] = std::move(record);
        if (!deleted[slot])
            return;
        deleted[slot] = false;
        std::vector<std::vector<std::size_t>> kept;
        for (std::vector<std::size_t>& deletion : deletions) {
            std::erase(deletion, slot);
            if (!deletion.empty())
                kept.push_back(std::move(deletion));
        }
        deletions = std::move(kept);
    }
    void create(Record record) {
        slots.push_back(std::move(record));
        deleted.push_back(false);
    }
    std::vector<Record> saved() const {
        std::vector<Record> records;
        for (std::size_t s = 0; s < slots.size(); ++s) {
            if (!deleted[s])
                records.push_back(slots[s]);
        }
        return records;
    }
};

Record recordFrom(FuzzedDataProvider& data) {
    return {data.ConsumeRandomLengthString(24), data.ConsumeRandomLengthString(24),
            data.ConsumeRandomLengthString(8)};
}

void runOn(std::string_view file, std::string_view operations, Scanner scanner) {
    const velto::store::DecodedCommands decoded =
        velto::store::decodeCommands(velto::store::FileText(file), scanner);
    if (decoded.error)
        return;
    const velto::store::CommandList& loaded = decoded.commands;
    velto::menu::CommandBook book(loaded);
    RunModel model;
    for (const velto::store::CommandView r : loaded)
        model.create({std::string(r.Name), std::string(r.Command), std::string(r.Type)});

    const auto check = [&] {
        const std::string expected = referenceText(model.saved());
        const velto::store::FileText written =
            velto::store::encodeCommands(book.saved().records, scanner);
        if (written.view() != expected)
            fail("a save writes other bytes than the file's table gives", expected, written.view());
    };
    check(); // the loaded records as they are
    FuzzedDataProvider data(reinterpret_cast<const std::uint8_t*>(operations.data()),
                            operations.size());
    for (int step = 0; step < 32 && data.remaining_bytes() > 0; ++step) {
        const std::size_t slots = model.slots.size();
        switch (data.ConsumeIntegralInRange(0, 3)) {
        case 0: {
            const Record record = recordFrom(data);
            book.create(velto::store::CommandView{record.name, record.command, record.type});
            model.create(record);
            break;
        }
        case 1: {
            // The name of an entry, as the menu deletes, or any name.
            const std::string name =
                slots > 0 && data.ConsumeBool()
                    ? model.slots[data.ConsumeIntegralInRange<std::size_t>(0, slots - 1)].name
                    : data.ConsumeRandomLengthString(8);
            book.deleteName(name);
            model.deleteName(name);
            break;
        }
        case 2: {
            if (slots == 0)
                continue;
            const std::size_t slot = data.ConsumeIntegralInRange<std::size_t>(0, slots - 1);
            const Record record = recordFrom(data);
            book.edit(slot, book.record(slot),
                      velto::store::CommandView{record.name, record.command, record.type});
            model.edit(slot, record);
            break;
        }
        default:
            book.undoDeletion();
            model.undo();
            break;
        }
        check();
    }
}

} // namespace

// The input is the file, a zero byte, then the operations.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    const std::size_t split = input.find('\0');
    const std::string_view file = input.substr(0, split);
    const std::string_view operations =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    for (const Scanner scanner : velto::store::json_bytes::availableScanners())
        runOn(file, operations, scanner);
    return 0;
}
