// The command-file codec on arbitrary bytes: decoding never crashes, every form of the
// byte search and the general reader alone give the same records or the same message,
// and whatever is accepted
// survives a save and a load unchanged. Any list of records, however odd its bytes,
// encodes to the same text with every form, which loads back and is stable under a
// round trip.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include <fuzzer/FuzzedDataProvider.h>

#include "store/command_codec.h"
#include "text/utf8.h"

namespace {

using velto::store::CommandList;
using velto::store::FileText;
using velto::store::json_bytes::Scanner;

std::span<const Scanner> scanners() {
    return velto::store::json_bytes::availableScanners();
}

velto::store::DecodedCommands decode(std::string_view content) {
    return velto::store::decodeCommands(FileText(content));
}

[[noreturn]] void fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// Every form reads the content alike. An accepted file loads, is saved, and loads again
// as the same list; saving that is the same text.
void checkContent(std::string_view content) {
    const velto::store::DecodedCommands decoded =
        velto::store::decodeCommands(FileText(content), Scanner::Portable);
    for (const Scanner scanner : scanners()) {
        const velto::store::DecodedCommands other =
            velto::store::decodeCommands(FileText(content), scanner);
        if (other.error != decoded.error || other.commands != decoded.commands)
            fail("the forms of the byte search read the content differently", content);
    }
    const velto::store::DecodedCommands general =
        velto::store::decodeCommandsGenerally(FileText(content));
    if (general.error != decoded.error || general.commands != decoded.commands)
        fail("the readers of usual records read the content otherwise than the general one",
             content);
    if (decoded.error)
        return;
    const std::string saved(velto::store::encodeCommands(decoded.commands).view());
    const velto::store::DecodedCommands reloaded = decode(saved);
    if (reloaded.error)
        fail("the saved text does not load", *reloaded.error);
    if (reloaded.commands != decoded.commands)
        fail("the saved text loads as another list", saved);
    if (velto::store::encodeCommands(reloaded.commands).view() != saved)
        fail("saving the reloaded list gives other text", saved);
}

// Records with arbitrary bytes (invalid UTF-8, controls, quotes) in every field.
velto::store::CommandList recordsFrom(FuzzedDataProvider& data) {
    velto::store::CommandList records;
    while (data.remaining_bytes() > 0 && records.size() < 64) {
        const std::string name = data.ConsumeRandomLengthString(64);
        const std::string command = data.ConsumeRandomLengthString(64);
        const std::string type = data.ConsumeRandomLengthString(16);
        records.push_back({name, command, type});
    }
    return records;
}

bool isValidUtf8(std::string_view text) {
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
void checkEncodingIsStable(const CommandList& records) {
    const std::string first(velto::store::encodeCommands(records, Scanner::Portable).view());
    for (const Scanner scanner : scanners()) {
        if (velto::store::encodeCommands(records, scanner).view() != first)
            fail("the forms of the byte search write a list differently", first);
    }
    const velto::store::DecodedCommands decoded = decode(first);
    if (decoded.error)
        fail("an encoded list does not load", *decoded.error);
    if (decoded.commands.size() != records.size())
        fail("an encoded list loads with another length", first);
    const std::string second(velto::store::encodeCommands(decoded.commands).view());
    const velto::store::DecodedCommands again = decode(second);
    if (again.error || again.commands != decoded.commands ||
        velto::store::encodeCommands(again.commands).view() != second)
        fail("encoding is not stable", second);
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (const auto field :
             {&velto::store::CommandView::Name, &velto::store::CommandView::Command,
              &velto::store::CommandView::Type}) {
            const std::string_view original = records[i].*field;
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
    checkContent(content);
    FuzzedDataProvider data(bytes, size);
    checkEncodingIsStable(recordsFrom(data));
    return 0;
}
