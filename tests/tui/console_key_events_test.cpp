/*
 * Checks the way from Windows console key records to the program's keys. ConsoleKeyTranslator
 * turns each record into terminal input bytes, and InputDecoder turns those bytes into keys, so
 * the tests compare the end result and not the bytes between. The helpers down and up build the
 * records, and keysOf runs a list of them through both stages. The order of records matters, since
 * half of a surrogate pair waits in the translator for the next record.
 */
#include <gtest/gtest.h>

#include "tui/console_key_events.h"
#include "tui/input_decoder.h"

#include "key_printer.h"

namespace velto::tui {
namespace {

namespace state = console_key_state;

// The second field is the repeat count, 1 unless a test changes it afterwards.
ConsoleKeyEvent down(std::uint16_t virtualKey, char16_t ch = 0, std::uint32_t keyState = 0) {
    return {true, 1, virtualKey, ch, keyState};
}
ConsoleKeyEvent up(std::uint16_t virtualKey, char16_t ch = 0, std::uint32_t keyState = 0) {
    return {false, 1, virtualKey, ch, keyState};
}

// The keys the program sees for a run of console records.
std::vector<Key> keysOf(const std::vector<ConsoleKeyEvent>& events) {
    // One translator serves the whole run, because it carries a surrogate half from one record to
    // the next.
    ConsoleKeyTranslator translator;
    std::string bytes;
    for (const ConsoleKeyEvent& event : events)
        translator.translate(event, bytes);
    InputDecoder decoder;
    std::vector<Key> keys = decoder.feed(bytes);
    // A lone Escape byte stays in the decoder as a possible start of a sequence; without the flush
    // the Escape case would give no key.
    for (Key& key : decoder.flush())
        keys.push_back(std::move(key));
    return keys;
}

Key special(KeyCode code, std::uint8_t mods = ModNone) {
    return Key::special(code, mods);
}
Key withMods(char32_t ch, std::uint8_t mods) {
    return Key{KeyCode::Char, ch, mods, {}};
}

struct Case {
    // Names the case in the failure message through SCOPED_TRACE.
    const char* what;
    ConsoleKeyEvent event;
    Key key;
};

TEST(ConsoleKeyEvents, EachKeyDownGivesTheKeyTheDecoderKnows) {
    // The modifiers change what a record means. Right Alt alone makes Alt+d, but together with
    // Ctrl it is AltGr and gives the plain character @. Ctrl+Backspace comes out as Backspace with
    // Alt. Ctrl+K has no character in its record, so its letter must come from the virtual key
    // code.
    constexpr std::uint32_t ctrl = state::leftCtrl, alt = state::leftAlt, shift = state::shift;
    const Case cases[] = {
        {"letter", down('A', u'a'), Key::character('a')},
        {"capital", down('A', u'A', shift), Key::character('A')},
        {"non-ASCII", down(0xBA, u'ü'), Key::character(U'ü')},
        {"space", down(0x20, u' '), Key::character(' ')},
        {"Enter", down(0x0D, u'\r'), special(KeyCode::Enter)},
        {"Escape", down(0x1B, 0x1B), special(KeyCode::Escape)},
        {"Tab", down(0x09, u'\t'), special(KeyCode::Tab)},
        {"Shift+Tab", down(0x09, u'\t', shift), special(KeyCode::BackTab)},
        {"Backspace", down(0x08, 0x08), special(KeyCode::Backspace)},
        {"Ctrl+Backspace", down(0x08, 0x7F, ctrl), special(KeyCode::Backspace, ModAlt)},
        {"Ctrl+C, processed input off", down('C', 0x03, ctrl), Key::ctrl('c')},
        {"Ctrl+W", down('W', 0x17, state::rightCtrl), Key::ctrl('w')},
        {"Ctrl+letter without a character", down('K', 0, ctrl), Key::ctrl('k')},
        {"Ctrl+Space", down(0x20, u' ', ctrl), Key::ctrl(' ')},
        {"Alt+b", down('B', u'b', alt), withMods('b', ModAlt)},
        {"Alt+d, right Alt", down('D', u'd', state::rightAlt), withMods('d', ModAlt)},
        {"AltGr types its character", down('Q', u'@', state::rightAlt | ctrl), Key::character('@')},
        {"Up", down(0x26), special(KeyCode::Up)},
        {"Down", down(0x28), special(KeyCode::Down)},
        {"Left", down(0x25), special(KeyCode::Left)},
        {"Right", down(0x27), special(KeyCode::Right)},
        {"Ctrl+Left", down(0x25, 0, ctrl), special(KeyCode::Left, ModCtrl)},
        {"Alt+Right", down(0x27, 0, alt), special(KeyCode::Right, ModAlt)},
        {"Shift+Ctrl+Right", down(0x27, 0, ctrl | shift),
         special(KeyCode::Right, ModCtrl | ModShift)},
        {"Home", down(0x24), special(KeyCode::Home)},
        {"Shift+End", down(0x23, 0, shift), special(KeyCode::End, ModShift)},
        {"PgUp", down(0x21), special(KeyCode::PageUp)},
        {"PgDn", down(0x22), special(KeyCode::PageDown)},
        {"Insert", down(0x2D), special(KeyCode::Insert)},
        {"Shift+Insert", down(0x2D, 0, shift), special(KeyCode::Insert, ModShift)},
        {"Ctrl+Insert", down(0x2D, 0, ctrl), special(KeyCode::Insert, ModCtrl)},
        {"Delete", down(0x2E), special(KeyCode::Delete)},
        {"Shift+Delete", down(0x2E, 0, shift), special(KeyCode::Delete, ModShift)},
        {"Ctrl+Delete", down(0x2E, 0, ctrl), special(KeyCode::Delete, ModCtrl)},
        {"F1", down(0x70), Key{KeyCode::Function, 1, ModNone, {}}},
        {"Shift+F4", down(0x73, 0, shift), Key{KeyCode::Function, 4, ModShift, {}}},
        {"F5", down(0x74), Key{KeyCode::Function, 5, ModNone, {}}},
        {"Ctrl+F12", down(0x7B, 0, ctrl), Key{KeyCode::Function, 12, ModCtrl, {}}},
    };
    // Each case gets a new translator and decoder through keysOf, so no state passes from one case
    // to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keysOf({c.event}), std::vector<Key>{c.key});
    }
}

// The keys of the filter, the edit form, undo in delete mode and the keys box.
TEST(ConsoleKeyEvents, FilterEditUndoAndHelpKeys) {
    // The Ctrl keys come both with their control character and without one, and both forms must
    // give the same key.
    constexpr std::uint32_t ctrl = state::leftCtrl;
    const Case cases[] = {
        {"F1", down(0x70), Key{KeyCode::Function, 1, ModNone, {}}},
        {"F2", down(0x71), Key{KeyCode::Function, 2, ModNone, {}}},
        {"F3", down(0x72), Key{KeyCode::Function, 3, ModNone, {}}},
        {"Ctrl+F", down('F', 0x06, ctrl), Key::ctrl('f')},
        {"Ctrl+F, right Ctrl, no character", down('F', 0, state::rightCtrl), Key::ctrl('f')},
        {"Ctrl+Z", down('Z', 0x1A, ctrl), Key::ctrl('z')},
        {"Ctrl+Z without a character", down('Z', 0, ctrl), Key::ctrl('z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The key-up repeats the code, character and modifiers of the key-down, so a translator
        // that ignored the direction would give the key twice.
        EXPECT_EQ(keysOf({c.event, up(c.event.virtualKeyCode, c.event.unicodeChar,
                                      c.event.controlKeyState)}),
                  std::vector<Key>{c.key});
    }
}

TEST(ConsoleKeyEvents, KeyUpRecordsAndLoneModifiersGiveNothing) {
    EXPECT_EQ(keysOf({down('A', u'a'), up('A', u'a'), down('B', u'b'), up('B', u'b')}),
              (std::vector<Key>{Key::character('a'), Key::character('b')}));
    // A release gives nothing even when it carries a character, as Enter does here; the release of
    // Alt in the number pad test is different.
    EXPECT_EQ(keysOf({up(0x26), up(0x0D, u'\r')}), std::vector<Key>{});
    // These are key-downs, but they have no character and stand for no key of their own.
    EXPECT_EQ(keysOf({down(0x10, 0, state::shift), down(0x11, 0, state::leftCtrl),
                      down(0x12, 0, state::leftAlt), down(0x14)}),
              std::vector<Key>{});
}

// One record can stand for several presses of a held key: the counts 3 and 2 give five keys, in
// the order of the records. This holds for keys sent as a sequence and for plain characters alike.
TEST(ConsoleKeyEvents, TheRepeatCountRepeatsTheKey) {
    ConsoleKeyEvent held = down(0x28);
    held.repeatCount = 3;
    ConsoleKeyEvent letters = down('X', u'x');
    letters.repeatCount = 2;
    EXPECT_EQ(keysOf({held, letters}),
              (std::vector<Key>{special(KeyCode::Down), special(KeyCode::Down),
                                special(KeyCode::Down), Key::character('x'), Key::character('x')}));
}

TEST(ConsoleKeyEvents, ASurrogatePairInTwoRecordsIsOneCharacter) {
    // U+1F600 as UTF-16: D83D DE00; the key-up between the halves changes nothing.
    EXPECT_EQ(keysOf({down(0, 0xD83D), up(0, 0xD83D), down(0, 0xDE00), up(0, 0xDE00)}),
              std::vector<Key>{Key::character(U'\U0001F600')});
    // Both halves carry Alt, yet it must apply once, to the joined character: 0x10000 + (0x3D <<
    // 10) + 0x200 = 0x1F600.
    EXPECT_EQ(keysOf({down(0, 0xD83D, state::leftAlt), down(0, 0xDE00, state::leftAlt)}),
              std::vector<Key>{withMods(U'\U0001F600', ModAlt)});
}

TEST(ConsoleKeyEvents, AnUnpairedSurrogateIsNoKey) {
    // A low half with no high half before it is dropped, and the letter after it is not affected.
    EXPECT_EQ(keysOf({down(0, 0xDE00), down('A', u'a')}), (std::vector<Key>{Key::character('a')}));
    // A high half followed by an ordinary character is dropped, while that character is kept.
    EXPECT_EQ(keysOf({down(0, 0xD83D), down('A', u'a')}), (std::vector<Key>{Key::character('a')}));
    // A second high half takes the place of the first, so the low half still completes a pair.
    EXPECT_EQ(keysOf({down(0, 0xD83D), down(0, 0xD83D), down(0, 0xDE00)}),
              (std::vector<Key>{Key::character(U'\U0001F600')}));
    // A high half at the end of the input waits for a partner that never comes and gives no key,
    // not even a replacement character.
    EXPECT_EQ(keysOf({down(0, 0xD83D)}), std::vector<Key>{});
}

// While Alt is held, the digit on the number pad has no character and must give no key, neither a
// digit nor an Alt combination. The composed character comes in the key-up record of Alt, whose
// modifier state is already 0, so é arrives as a plain character. Ignoring every key-up would lose
// it.
TEST(ConsoleKeyEvents, ACharacterComposedOnTheNumberPadArrivesWithAltsRelease) {
    EXPECT_EQ(keysOf({down(0x12, 0, state::leftAlt), down(0x61, 0, state::leftAlt),
                      up(0x61, 0, state::leftAlt), up(0x12, u'é')}),
              std::vector<Key>{Key::character(U'é')});
}

} // namespace
} // namespace velto::tui
