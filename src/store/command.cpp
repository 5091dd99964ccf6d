/*
 * Stores command records as one-word entries and rebuilds their three fields as views on each
 * read. push_back copies a record into an arena of blocks, while pushPacked first tries to encode
 * it over its own bytes in the file's text. recordAt is the way back: the entry's flag bits tell
 * it whether to read an arena record, a packed record or text between quotation marks. Copies of a
 * list share text and arena through one Texts object but have their own entries.
 */
#include "store/command.h"

#include <algorithm>
#include <cstring>

namespace velto::store {
namespace {

// An arena record: the three fields' lengths, then their bytes one after another.
struct ArenaRecord {
    std::size_t lengths[3];

    const char* bytes() const { return reinterpret_cast<const char*>(this + 1); }
    char* bytes() { return reinterpret_cast<char*>(this + 1); }
};

// The record of a null element or an empty object, shared by every list.
constexpr ArenaRecord emptyRecord{};

// The text that starts at `p` and ends before the next quotation mark, which comes
// before `end`.
std::string_view untilQuote(const char* p, const char* end) {
    const auto* quote =
        static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p)));
    return {p, static_cast<std::size_t>(quote - p)};
}

// A packed record: the three fields' lengths, each in 7-bit groups from the lowest, the
// high bit set in every group but the last; then their bytes one after another.
char* appendLength(char* out, std::size_t length) {
    // Length 300 (0x12C) becomes 0xAC, its low seven bits 0x2C with the high bit set, then 0x02.
    for (; length >= 0x80; length >>= 7)
        *out++ = static_cast<char>((length & 0x7F) | 0x80);
    *out++ = static_cast<char>(length);
    return out;
}

// Reverses appendLength and leaves `p` just behind the number: 0xAC 0x02 gives 0x2C + (2 << 7) =
// 300.
std::size_t readLength(const char*& p) {
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto group = static_cast<unsigned char>(*p++);
        length |= std::size_t{group & 0x7Fu} << shift;
        if (group < 0x80)
            return length;
    }
}

CommandView packedRecordAt(const char* p) {
    // Each read moves `p`, so the lengths must be read in the order they were written; afterwards
    // `p` stands at the name's first byte.
    const std::size_t nameLength = readLength(p);
    const std::size_t commandLength = readLength(p);
    const std::size_t typeLength = readLength(p);
    return {{p, nameLength},
            {p + nameLength, commandLength},
            {p + nameLength + commandLength, typeLength}};
}

} // namespace

class CommandList::Texts {
  public:
    explicit Texts(FileText text) : fileText(std::move(text)) {}

    FileText fileText;

    const ArenaRecord* add(CommandView record) {
        if (fieldBytes(record) == 0)
            return &emptyRecord;
        const std::size_t lengths[3] = {record.Name.size(), record.Command.size(),
                                        record.Type.size()};
        // With a 24-byte header, 30 bytes of fields make 54 bytes, which round up to 3 units.
        const std::size_t bytes = sizeof(ArenaRecord) + fieldBytes(record);
        // Whole units of a header's size, so that every record's header stays aligned.
        const std::size_t units = (bytes + sizeof(ArenaRecord) - 1) / sizeof(ArenaRecord);
        if (units > left_) {
            // A record larger than the usual block gets a block of its own size, and what was left
            // of the previous block stays unused. Growing `blocks_` moves only the pointers, so
            // stored records keep their addresses and views of them stay valid.
            const std::size_t blockUnits = std::max(units, minimumBlockUnits);
            blocks_.push_back(std::make_unique_for_overwrite<ArenaRecord[]>(blockUnits));
            next_ = blocks_.back().get();
            left_ = blockUnits;
        }
        ArenaRecord* stored = next_;
        next_ += units;
        left_ -= units;
        std::copy(std::begin(lengths), std::end(lengths), stored->lengths);
        char* out = stored->bytes();
        for (const std::string_view field : {record.Name, record.Command, record.Type}) {
            out = std::copy_n(field.data(), field.size(), out);
        }
        return stored;
    }

  private:
    static constexpr std::size_t minimumBlockUnits = (64 << 10) / sizeof(ArenaRecord);

    std::vector<std::unique_ptr<ArenaRecord[]>> blocks_;
    ArenaRecord* next_ = nullptr;
    std::size_t left_ = 0;
};

CommandList::CommandList(std::initializer_list<CommandView> records) {
    reserve(records.size());
    for (const CommandView record : records)
        push_back(record);
}

CommandList::CommandList(std::size_t count, CommandView record) {
    reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        push_back(record);
}

CommandList::CommandList(FileText fileText)
    : texts_(std::make_shared<Texts>(std::move(fileText))) {}

std::string_view CommandList::fileText() const {
    return texts_ ? texts_->fileText.view() : std::string_view();
}

// Arena and packed entries end at the first test: arena records are aligned, so their addresses
// leave this bit clear, and pushPacked never sets it.
std::string_view CommandList::writtenForm(std::size_t index) const {
    const Entry entry = entries_[index];
    if ((entry & asWrittenBit) == 0)
        return {};
    const std::size_t offset = entry >> offsetShift;
    const std::size_t length = (entry >> lengthShift) & (lengthLimit - 1);
    if (length != 0)
        return texts_->fileText.view().substr(offset, length);
    // The length was too large for the entry, so the bounds are found from the fields: back over
    // the frame before the name, forward over the frame after the type.
    const CommandView record = recordAt(entry);
    const char* const start = record.Name.data() - record_frame::beforeName.size();
    return {start, static_cast<std::size_t>(record.Type.data() + record.Type.size() +
                                            record_frame::afterType.size() - start)};
}

CommandView CommandList::recordAt(Entry entry) const {
    // This bit must be tested first, since the rest of an arena entry is an address and not
    // offset, length and flags. Alignment keeps the lowest bit of a real address free for the
    // mark.
    if (entry & arenaBit) {
        const auto* record = reinterpret_cast<const ArenaRecord*>(entry - arenaBit);
        const char* p = record->bytes();
        const std::size_t nameLength = record->lengths[0];
        const std::size_t commandLength = record->lengths[1];
        return {{p, nameLength},
                {p + nameLength, commandLength},
                {p + nameLength + commandLength, record->lengths[2]}};
    }
    const std::string_view text = texts_->fileText.view();
    const char* const start = text.data() + (entry >> offsetShift);
    if (entry & packedBit)
        return packedRecordAt(start);
    const std::size_t length = (entry >> lengthShift) & (lengthLimit - 1);
    // With a known length the type's end follows by subtracting the closing frame. With a stored 0
    // the end of the whole text only bounds the search, and the type's closing quotation mark is
    // looked for below.
    const char* const end =
        length != 0 ? start + length - record_frame::afterType.size() : text.data() + text.size();
    const std::string_view name = untilQuote(start + record_frame::beforeName.size(), end);
    const std::string_view command =
        untilQuote(name.data() + name.size() + record_frame::afterName.size(), end);
    const char* const type = command.data() + command.size() + record_frame::afterCommand.size();
    return {name, command,
            length != 0 ? std::string_view(type, static_cast<std::size_t>(end - type))
                        : untilQuote(type, end)};
}

CommandView CommandList::operator[](std::size_t index) const& {
    return recordAt(entries_[index]);
}

// `record` may view this list's own texts, because adding to the arena moves none of them. Other
// copies of the list share the arena but do not see the new record, as their entries are separate.
void CommandList::push_back(CommandView record) {
    if (!texts_)
        texts_ = std::make_shared<Texts>(FileText());
    entries_.push_back(reinterpret_cast<std::uintptr_t>(texts_->add(record)) | arenaBit);
    textBytes_ += fieldBytes(record);
}

// The list must have been made from a FileText, whose bytes are overwritten here. Copies of the
// list share that text.
void CommandList::pushPacked(std::size_t offset, std::size_t length, CommandView record) {
    // The texts may view the bytes they replace, so the packed form is put together
    // beside them first: on the stack when it is small, as it mostly is.
    constexpr std::size_t lengthsRoom = 3 * ((sizeof(std::size_t) * 8 + 6) / 7);
    // With 8-byte sizes a length takes at most 10 bytes, so lengthsRoom is 30 and fields of up to
    // 226 bytes in total are packed on the stack.
    char small[256];
    const std::size_t room = lengthsRoom + fieldBytes(record);
    std::unique_ptr<char[]> large;
    char* const packing =
        room <= sizeof small ? small : (large = std::make_unique<char[]>(room)).get();
    char* out = packing;
    for (const std::string_view field : {record.Name, record.Command, record.Type})
        out = appendLength(out, field.size());
    // Three fields of 20 bytes in total need 23 with their one-byte lengths. If the written form
    // is shorter than that, the file's text is left as it was and the record goes to the arena.
    if (static_cast<std::size_t>(out - packing) + fieldBytes(record) > length) {
        push_back(record);
        return;
    }
    for (const std::string_view field : {record.Name, record.Command, record.Type})
        out = std::copy_n(field.data(), field.size(), out);
    // From here on, views in `record` may show overwritten bytes; only their sizes are still used.
    std::copy(packing, out, texts_->fileText.data() + offset);
    entries_.push_back((Entry{offset} << offsetShift) | packedBit);
    textBytes_ += fieldBytes(record);
}

// Compares the field texts in order, so equal records match however each list stores them.
bool CommandList::operator==(const CommandList& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
}

} // namespace velto::store
