/*
 * Checks how raw terminal bytes become Key values. Bytes go into an InputDecoder through feed,
 * which returns the finished keys and holds back an unfinished sequence; hasPending and
 * pendingTimeout report that state, and flush settles it when nothing more is coming. The small
 * helpers build the expected keys, and many tests compare one read of the whole input with the
 * same bytes cut into pieces. That comparison works only if each run starts with its own decoder,
 * because held bytes carry over between calls.
 */
#include <gtest/gtest.h>

#include <random>

#include "tui/input_decoder.h"

#include "key_printer.h"

namespace velto::tui {
namespace {

// The function key's number takes the place of the character, so F5 holds the value 5 and not the
// digit '5'.
Key fn(int number, std::uint8_t mods = ModNone) {
    return Key{KeyCode::Function, static_cast<char32_t>(number), mods, {}};
}
// Alt with a character is one Char key carrying a modifier, not an Escape key followed by the
// character.
Key alt(char32_t c) {
    return Key{KeyCode::Char, c, ModAlt, {}};
}
Key special(KeyCode code, std::uint8_t mods = ModNone) {
    return Key::special(code, mods);
}

// Feeds everything in one read and then flushes, so input that ends in the middle of a sequence is
// settled too. Keys from the flush go last, which keeps the order in which the bytes came.
std::vector<Key> decodeAll(std::string_view bytes) {
    InputDecoder decoder;
    std::vector<Key> keys = decoder.feed(bytes);
    for (Key& k : decoder.flush())
        keys.push_back(std::move(k));
    return keys;
}

// The bytes are a C string that ends at its first NUL, so a NUL byte cannot be tested through this
// table.
struct KeyCase {
    const char* bytes;
    Key key;
};

// Shows the bytes of a case readably in test names and messages.
void PrintTo(const KeyCase& c, std::ostream* os) {
    for (const char* p = c.bytes; *p; ++p) {
        // Plain char may be signed; without the cast a byte such as 0xc3 would turn negative and
        // index outside the digit table below.
        const auto byte = static_cast<unsigned char>(*p);
        // A blank falls outside this range on purpose of legibility: it prints as \x20, so it
        // stays visible in a test name.
        if (byte >= 0x21 && byte < 0x7f) {
            *os << *p;
        } else {
            // Each half of the byte picks one digit: 0x1b gives 1 and 11, printed as \x1b.
            static const char hex[] = "0123456789abcdef";
            *os << "\\x" << hex[byte >> 4] << hex[byte & 15];
        }
    }
}

class SingleKey : public testing::TestWithParam<KeyCase> {};

// Each sequence decodes to exactly one key, with nothing held back.
TEST_P(SingleKey, Decodes) {
    InputDecoder decoder;
    // There is no flush here, so a complete sequence has to yield its key from feed itself,
    // without waiting for a timeout.
    const std::vector<Key> keys = decoder.feed(GetParam().bytes);
    ASSERT_EQ(keys.size(), 1u) << testing::PrintToString(GetParam().bytes);
    EXPECT_EQ(keys[0], GetParam().key);
    EXPECT_FALSE(decoder.hasPending());
}

// In the modified keys the second parameter is one more than the sum of Shift 1, Alt 2 and Ctrl 4:
// 5 means Ctrl, and 8 means all three. When adding a case, remember that a hex escape takes every
// hex digit after it, so Escape followed by b must be written as two adjacent literals.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SingleKey,
    testing::Values(
        // arrows: normal and application mode
        KeyCase{"\x1b[A", special(KeyCode::Up)}, KeyCase{"\x1b[B", special(KeyCode::Down)},
        KeyCase{"\x1b[C", special(KeyCode::Right)}, KeyCase{"\x1b[D", special(KeyCode::Left)},
        KeyCase{"\x1bOA", special(KeyCode::Up)}, KeyCase{"\x1bOB", special(KeyCode::Down)},
        KeyCase{"\x1bOC", special(KeyCode::Right)}, KeyCase{"\x1bOD", special(KeyCode::Left)},
        // Home/End: xterm, linux console / VT220, rxvt, SS3
        KeyCase{"\x1b[H", special(KeyCode::Home)}, KeyCase{"\x1b[F", special(KeyCode::End)},
        KeyCase{"\x1b[1~", special(KeyCode::Home)}, KeyCase{"\x1b[4~", special(KeyCode::End)},
        KeyCase{"\x1b[7~", special(KeyCode::Home)}, KeyCase{"\x1b[8~", special(KeyCode::End)},
        KeyCase{"\x1bOH", special(KeyCode::Home)}, KeyCase{"\x1bOF", special(KeyCode::End)},
        KeyCase{"\x1b[5~", special(KeyCode::PageUp)},
        KeyCase{"\x1b[6~", special(KeyCode::PageDown)},
        KeyCase{"\x1b[2~", special(KeyCode::Insert)}, KeyCase{"\x1b[3~", special(KeyCode::Delete)},
        KeyCase{"\x1b[Z", special(KeyCode::BackTab)},
        // modified keys
        KeyCase{"\x1b[1;5C", special(KeyCode::Right, ModCtrl)},
        KeyCase{"\x1b[1;2A", special(KeyCode::Up, ModShift)},
        KeyCase{"\x1b[1;3D", special(KeyCode::Left, ModAlt)},
        KeyCase{"\x1b[1;8H", special(KeyCode::Home, ModShift | ModAlt | ModCtrl)},
        KeyCase{"\x1b[3;5~", special(KeyCode::Delete, ModCtrl)},
        KeyCase{"\x1b[a", special(KeyCode::Up, ModShift)},  // rxvt
        KeyCase{"\x1bOd", special(KeyCode::Left, ModCtrl)}, // rxvt
        KeyCase{"\x1b[7^", special(KeyCode::Home, ModCtrl)},
        KeyCase{"\x1b[8$", special(KeyCode::End, ModShift)},
        // function keys: xterm SS3, VT220 tilde, linux console
        KeyCase{"\x1bOP", fn(1)}, KeyCase{"\x1bOS", fn(4)}, KeyCase{"\x1b[1;5P", fn(1, ModCtrl)},
        KeyCase{"\x1b[15~", fn(5)}, KeyCase{"\x1b[17~", fn(6)}, KeyCase{"\x1b[21~", fn(10)},
        KeyCase{"\x1b[24~", fn(12)}, KeyCase{"\x1b[[A", fn(1)}, KeyCase{"\x1b[[E", fn(5)},
        // control bytes
        KeyCase{"\r", special(KeyCode::Enter)}, KeyCase{"\n", special(KeyCode::Enter)},
        KeyCase{"\x1bOM", special(KeyCode::Enter)}, KeyCase{"\t", special(KeyCode::Tab)},
        KeyCase{"\x7f", special(KeyCode::Backspace)}, KeyCase{"\x08", special(KeyCode::Backspace)},
        KeyCase{"\x03", Key::ctrl('c')}, KeyCase{"\x01", Key::ctrl('a')},
        KeyCase{"\x1a", Key::ctrl('z')}, KeyCase{"\x0b", Key::ctrl('k')},
        KeyCase{"\x1c", Key::ctrl('\\')},
        // text
        KeyCase{"a", Key::character(U'a')}, KeyCase{" ", Key::character(U' ')},
        KeyCase{"~", Key::character(U'~')}, KeyCase{"é", Key::character(U'é')},
        KeyCase{"漢", Key::character(U'漢')}, KeyCase{"😀", Key::character(U'😀')},
        KeyCase{"\xef\xbf\xbd", Key::character(0xFFFD)}, // typed as a character
        // Alt as an Escape prefix
        KeyCase{"\x1bx", alt(U'x')}, KeyCase{"\x1b\x7f", special(KeyCode::Backspace, ModAlt)},
        KeyCase{"\x1b\x1b[A", special(KeyCode::Up, ModAlt)}, KeyCase{"\x1bé", alt(U'é')}));

// The ~ that ends the Delete sequence must not take the x after it along, and the keys have to
// come out in the order of their bytes.
TEST(InputDecoder, SeveralKeysInOneRead) {
    EXPECT_EQ(
        decodeAll("ab\x1b[B\r\x1b[3~x"),
        (std::vector<Key>{Key::character('a'), Key::character('b'), special(KeyCode::Down),
                          special(KeyCode::Enter), special(KeyCode::Delete), Key::character('x')}));
}

// Every sequence decodes the same when cut into two reads at any point.
TEST(InputDecoder, SequencesSplitAcrossReadsDecode) {
    // Eight keys: Ctrl+Right, Home, F12, three characters of two, three and four bytes, one paste
    // and BackTab. The paste contains an Escape and a bracket of its own, which look like the
    // start of the end marker but are content.
    const std::string stream = "\x1b[1;5C\x1bOH\x1b[24~é漢😀\x1b[200~pa\x1b[ste\x1b[201~\x1b[Z";
    const std::vector<Key> whole = decodeAll(stream);
    ASSERT_EQ(whole.size(), 8u);
    // Starting at 1 and stopping before the full size keeps both reads non-empty.
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        InputDecoder decoder;
        std::vector<Key> keys = decoder.feed(stream.substr(0, cut));
        // Bytes may not vanish: after the first read there is either a finished key or something
        // held.
        EXPECT_TRUE(decoder.hasPending() || !keys.empty()) << cut;
        for (Key& k : decoder.feed(stream.substr(cut)))
            keys.push_back(std::move(k));
        // The stream ends with a complete sequence, so nothing may be left over even though flush
        // is not called.
        EXPECT_FALSE(decoder.hasPending()) << cut;
        EXPECT_EQ(keys, whole) << "cut at " << cut;
    }
}

TEST(InputDecoder, ByteByByteDecodes) {
    InputDecoder decoder;
    std::vector<Key> keys;
    // The last three bytes form a single €, so the decoder has to collect a character across three
    // reads just as it does an escape sequence.
    for (char c : std::string("\x1b[6~\x1bOB\xe2\x82\xac"))
        for (Key& k : decoder.feed(std::string(1, c)))
            keys.push_back(std::move(k));
    EXPECT_EQ(keys, (std::vector<Key>{special(KeyCode::PageDown), special(KeyCode::Down),
                                      Key::character(U'€')}));
}

// A single Escape byte is ambiguous: it may be the key itself, an Alt prefix or the start of a
// sequence. Only the end of the wait decides, and the caller learns from pendingTimeout how long
// to wait before calling flush.
TEST(InputDecoder, LoneEscapeWaitsThenFlushesAsEscape) {
    InputDecoder decoder;
    // With nothing held there is no timeout at all, rather than one of zero.
    EXPECT_FALSE(decoder.pendingTimeout());
    EXPECT_TRUE(decoder.feed("\x1b").empty());
    EXPECT_TRUE(decoder.hasPending());
    ASSERT_TRUE(decoder.pendingTimeout());
    // Too short a wait would tear a slowly arriving sequence into Escape and text; too long a wait
    // would make the Escape key itself feel late.
    EXPECT_GE(*decoder.pendingTimeout(), std::chrono::milliseconds(25));
    EXPECT_LE(*decoder.pendingTimeout(), std::chrono::milliseconds(50));
    EXPECT_EQ(decoder.flush(), std::vector<Key>{special(KeyCode::Escape)});
    EXPECT_FALSE(decoder.hasPending());
    // The first flush used up the held byte, so a second one must not report Escape again.
    EXPECT_TRUE(decoder.flush().empty());
}

// No flush comes between the two reads, so the Escape is still held and joins the q.
TEST(InputDecoder, EscapeFollowedLaterByAKeyIsAlt) {
    InputDecoder decoder;
    EXPECT_TRUE(decoder.feed("\x1b").empty());
    EXPECT_EQ(decoder.feed("q"), std::vector<Key>{alt(U'q')});
}

// What was held decides the result. Escape followed by a single [ or O can still be read as Alt
// with that character, but once parameters have come, as in "\x1b[1;5", no key fits and the rest
// is dropped instead of showing up as text.
TEST(InputDecoder, FlushSettlesWhatMightHaveBeenASequence) {
    struct Case {
        const char* bytes;
        std::vector<Key> keys;
    };
    const Case cases[] = {
        {"\x1b[", {alt(U'[')}},
        {"\x1bO", {alt(U'O')}},
        {"\x1b\x1b", {special(KeyCode::Escape, ModAlt)}},
        {"\x1b[1;5", {}}, // cut-off sequence: dropped
        {"\xe2\x82", {}}, // cut-off UTF-8
        {"x\x1b", {Key::character('x'), special(KeyCode::Escape)}},
    };
    for (const Case& c : cases) {
        InputDecoder decoder;
        std::vector<Key> keys = decoder.feed(c.bytes);
        for (Key& k : decoder.flush())
            keys.push_back(std::move(k));
        EXPECT_EQ(keys, c.keys) << testing::PrintToString(c.bytes);
        EXPECT_FALSE(decoder.hasPending());
    }
}

TEST(InputDecoder, UnknownSequencesAreSwallowedWhole) {
    const char* unknown[] = {
        "\x1b[?1;2c",    // device attributes reply
        "\x1b[<0;10;5M", // mouse report
        "\x1b[I",        // focus in
        "\x1b[99~",      // no such key
        "\x1b[201~",     // paste end without a start
        "\x1b[1 q",      // with an intermediate byte
        "\x1bOz",
        "\xc2\x9b", // C1 control as UTF-8
    };
    for (const char* seq : unknown) {
        // The letters on both sides prove that exactly the sequence is removed: swallowing too
        // little would leave bytes such as the q of "\x1b[1 q" as text, and too much would cost
        // the b.
        const std::vector<Key> keys = decodeAll(std::string("a") + seq + "b");
        EXPECT_EQ(keys, (std::vector<Key>{Key::character('a'), Key::character('b')}))
            << testing::PrintToString(seq);
    }
}

// A carriage return cannot belong to the sequence, so it ends it: the digits 12 are lost, but the
// return still counts as Enter and the x after it as text.
TEST(InputDecoder, SequenceBrokenOffByAControlByteIsDroppedAndTheByteKept) {
    EXPECT_EQ(decodeAll("\x1b[12\rx"),
              (std::vector<Key>{special(KeyCode::Enter), Key::character('x')}));
}

TEST(InputDecoder, OverlongUnfinishedSequenceIsDropped) {
    InputDecoder decoder;
    EXPECT_TRUE(decoder.feed("\x1b[" + std::string(100, '1')).empty());
    // The rest of it may still come, up to its final byte.
    EXPECT_TRUE(decoder.hasPending());
    // Skipping the rest of an overlong sequence uses the short Escape wait, not the longer one for
    // a paste.
    EXPECT_EQ(decoder.pendingTimeout(), InputDecoder::escapeTimeout);
    // The 2 and 3 still belong to the dropped sequence and z is its final byte, so none of them is
    // a key; the y in the next read is text again.
    EXPECT_TRUE(decoder.feed("23z").empty());
    EXPECT_EQ(decoder.feed("y"), std::vector<Key>{Key::character('y')});
    // Once nothing more came in time, it is over.
    EXPECT_TRUE(decoder.feed("\x1b[" + std::string(100, '1')).empty());
    // Flush gives no key here but ends the skipping, so the following z is text and not taken for
    // a final byte.
    EXPECT_TRUE(decoder.flush().empty());
    EXPECT_FALSE(decoder.hasPending());
    EXPECT_EQ(decoder.feed("z"), std::vector<Key>{Key::character('z')});
}

// However the bytes of an overlong sequence are cut into reads, none of them is text.
TEST(InputDecoder, OverlongSequenceIsDroppedWholeHoweverItArrives) {
    // In a short sequence the final letters A, P and B would make keys, so giving up on the length
    // too early would leave a visible letter or key behind.
    const std::string sequences[] = {
        "\x1b[" + std::string(70, '1') + "A",
        "\x1b[" + std::string(70, ';') + "!~",
        "\x1bO" + std::string(70, '5') + "P",
        "\x1b\x1b[" + std::string(70, '3') + "B",
    };
    for (const std::string& sequence : sequences) {
        const std::string stream = "a" + sequence + "b";
        EXPECT_EQ(decodeAll(stream), (std::vector<Key>{Key::character('a'), Key::character('b')}))
            << testing::PrintToString(sequence);
        // The second pass goes byte by byte and never flushes, so the final byte alone has to end
        // the skipping for the b to appear.
        InputDecoder decoder;
        std::vector<Key> split;
        for (const char c : stream) {
            for (Key& k : decoder.feed(std::string(1, c)))
                split.push_back(std::move(k));
        }
        EXPECT_EQ(split, (std::vector<Key>{Key::character('a'), Key::character('b')}))
            << testing::PrintToString(sequence);
    }
}

// Bytes that are not UTF-8 (a Latin-1 terminal's é is the lone byte E9) were no key the
// user meant; they are dropped, and the text around them stays.
TEST(InputDecoder, BytesThatAreNotUtf8AreNoKeys) {
    struct Case {
        const char* bytes;
        std::vector<Key> keys;
    };
    // A broken character must not take the byte that broke it along. E9 announces two more bytes,
    // but the ! after it is no continuation, so only E9 is dropped; in the last case the Escape
    // after E9 still starts the Up sequence.
    const Case cases[] = {
        {"\xe9", {}},
        {"caf\xe9!",
         {Key::character('c'), Key::character('a'), Key::character('f'), Key::character('!')}},
        {"\xff\xfe\xc0\xaf", {}},                       // never in UTF-8; an overlong '/'
        {"\xed\xa0\x80x", {Key::character('x')}},       // an encoded surrogate
        {"\xf4\x90\x80\x80", {}},                       // beyond U+10FFFF
        {"\x80\xbf\xe9\x1b[A", {special(KeyCode::Up)}}, // stray continuation bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeAll(c.bytes), c.keys) << c.bytes;
}

TEST(InputDecoder, BracketedPasteIsOneEvent) {
    // Between the markers nothing is interpreted: the line break, the Up sequence and the Ctrl+C
    // byte arrive as plain content of one key.
    EXPECT_EQ(decodeAll("x\x1b[200~ls -la\r\n\x1b[A\x03\x1b[201~y"),
              (std::vector<Key>{Key::character('x'), Key::paste("ls -la\r\n\x1b[A\x03"),
                                Key::character('y')}));
    // An empty paste is still reported, as one key with empty text.
    EXPECT_EQ(decodeAll("\x1b[200~\x1b[201~"), std::vector<Key>{Key::paste("")});
    // The byte that is not UTF-8 is removed from the paste while its neighbours stay. The literal
    // is split because b would be read as a third hex digit.
    EXPECT_EQ(decodeAll("\x1b[200~a\xff"
                        "b\x1b[201~"),
              std::vector<Key>{Key::paste("ab")});
}

TEST(InputDecoder, PasteSpanningManyReadsWaitsLongerAndEndsOnFlush) {
    InputDecoder decoder;
    EXPECT_TRUE(decoder.feed("\x1b[200~").empty());
    EXPECT_TRUE(decoder.hasPending());
    EXPECT_EQ(decoder.pendingTimeout(), InputDecoder::pasteTimeout);
    std::string expected;
    for (int i = 0; i < 1000; ++i) {
        // Each read ends in an Escape that may begin the end marker, so it has to be held until
        // the c of the next chunk shows that it was content.
        EXPECT_TRUE(decoder.feed("chunk\x1b").empty());
        expected += "chunk\x1b";
    }
    // This leaves 1000 times 6 bytes less one, 5999 in all.
    expected.pop_back(); // the last Escape starts the end marker
    // The marker is cut once more before its ~, so three reads together have to complete it.
    EXPECT_TRUE(decoder.feed("[201").empty());
    EXPECT_EQ(decoder.feed("~z"), (std::vector<Key>{Key::paste(expected), Key::character('z')}));

    // If the end marker never comes, flush delivers the text received so far rather than losing
    // it.
    EXPECT_TRUE(decoder.feed("\x1b[200~unfinished").empty());
    EXPECT_EQ(decoder.flush(), std::vector<Key>{Key::paste("unfinished")});
    EXPECT_FALSE(decoder.hasPending());
}

// Random byte soup, heavy in the bytes that build sequences: how it is cut
// into reads never changes the keys, and no key carries a control character.
TEST(InputDecoder, RandomInputDecodesTheSameHoweverItIsSplit) {
    // Single bytes are drawn from this string, so repeating a byte makes it more frequent. The two
    // paste markers at the end only add weight to their bytes; they are not inserted as a whole.
    const std::string alphabet = std::string("\x1b\x1b\x1b[[O;~0123456789ABCDHFZPa~x\r\x03\x7f") +
                                 "\xc3\xa9\xe2\x82\xac\x80\x9b\xff" + "\x1b[200~\x1b[201~";
    // The seed is fixed and the standard prescribes this generator's output, so a failing round
    // can be repeated. Taking the remainder avoids the library distributions, whose results may
    // differ between implementations.
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        std::string stream;
        // Lengths run from 0 to 59, so an empty stream can occur and must give no keys either way.
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i)
            stream += alphabet[random() % alphabet.size()];
        const std::vector<Key> whole = decodeAll(stream);
        for (const Key& key : whole) {
            // Only text is checked: a function key keeps its number in ch, and a value such as 5
            // for F5 would wrongly look like a control character.
            if (key.code != KeyCode::Char || (key.mods & ModCtrl))
                continue;
            EXPECT_TRUE(key.ch >= 0x20 && key.ch != 0x7f && !(key.ch >= 0x80 && key.ch < 0xa0))
                << static_cast<unsigned>(key.ch);
        }
        InputDecoder decoder;
        std::vector<Key> split;
        for (std::size_t pos = 0; pos < stream.size();) {
            // Each read takes 1 to 5 bytes; at least one is needed for the loop to advance, and
            // substr shortens the last piece by itself.
            const std::size_t n = 1 + random() % 5;
            for (Key& k : decoder.feed(stream.substr(pos, n)))
                split.push_back(std::move(k));
            pos += n;
        }
        // decodeAll flushes too, so without this step a trailing Escape would be missing from the
        // split result.
        for (Key& k : decoder.flush())
            split.push_back(std::move(k));
        ASSERT_EQ(split, whole) << testing::PrintToString(stream);
    }
}

} // namespace
} // namespace velto::tui
