// The command-file codec on arbitrary bytes: decoding never crashes, and whatever it
// accepts survives a save and a load unchanged. Any list of records, however odd its
// bytes, encodes to text that loads back, and the text is stable under a round trip.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fuzzer/FuzzedDataProvider.h>

#include "store/command_codec.h"
#include "text/utf8.h"

namespace {

using velto::store::CommandList;

[[noreturn]] void fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// An accepted file loads, is saved, and loads again as the same list; saving that is
// the same text.
void checkAcceptedContent(std::string_view content) {
    const velto::store::DecodedCommands decoded = velto::store::decodeCommands(content);
    if (decoded.error)
        return;
    const std::string saved = velto::store::encodeCommands(decoded.commands);
    const velto::store::DecodedCommands reloaded = velto::store::decodeCommands(saved);
    if (reloaded.error)
        fail("the saved text does not load", *reloaded.error);
    if (reloaded.commands != decoded.commands)
        fail("the saved text loads as another list", saved);
    if (velto::store::encodeCommands(reloaded.commands) != saved)
        fail("saving the reloaded list gives other text", saved);
}

// Records with arbitrary bytes (invalid UTF-8, controls, quotes) in every field.
velto::store::CommandList recordsFrom(FuzzedDataProvider& data) {
    velto::store::CommandList records;
    while (data.remaining_bytes() > 0 && records.size() < 64) {
        velto::store::Command record;
        record.Name = data.ConsumeRandomLengthString(64);
        record.Command = data.ConsumeRandomLengthString(64);
        record.Type = data.ConsumeRandomLengthString(16);
        records.push_back(std::move(record));
    }
    return records;
}

bool isValidUtf8(const std::string& text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t at = pos;
        const char32_t cp = velto::text::decodeUtf8(text, pos);
        if (cp == U'\uFFFD' && text.compare(at, pos - at, "\xEF\xBF\xBD") != 0)
            return false;
    }
    return true;
}

// Any list loads back from its text. A byte that is no UTF-8 is written as the escape
// of U+FFFD, which loads as that character and is written unescaped the next time; so
// the text is the same after one round trip, and from the start when every field is
// valid UTF-8.
void checkEncodingIsStable(const velto::store::CommandList& records) {
    const std::string first = velto::store::encodeCommands(records);
    const velto::store::DecodedCommands decoded = velto::store::decodeCommands(first);
    if (decoded.error)
        fail("an encoded list does not load", *decoded.error);
    if (decoded.commands.size() != records.size())
        fail("an encoded list loads with another length", first);
    const std::string second = velto::store::encodeCommands(decoded.commands);
    const velto::store::DecodedCommands again = velto::store::decodeCommands(second);
    if (again.error || again.commands != decoded.commands ||
        velto::store::encodeCommands(again.commands) != second)
        fail("encoding is not stable", second);
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (const auto field : {&velto::store::Command::Name, &velto::store::Command::Command,
                                 &velto::store::Command::Type}) {
            const std::string& original = records[i].*field;
            if (isValidUtf8(original) && decoded.commands[i].*field != original)
                fail("a field changed on the way", first);
        }
    }
    if (second != first && std::all_of(records.begin(), records.end(), [](const auto& r) {
            return isValidUtf8(r.Name) && isValidUtf8(r.Command) && isValidUtf8(r.Type);
        }))
        fail("valid text is written differently the second time", first);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(bytes), size);
    checkAcceptedContent(content);
    FuzzedDataProvider data(bytes, size);
    checkEncodingIsStable(recordsFrom(data));
    return 0;
}
