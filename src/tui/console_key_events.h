#pragma once

#include <cstdint>
#include <string>

namespace velto::tui {

// One keyboard record of the Windows console input queue, as the console reports it.
struct ConsoleKeyEvent {
    bool keyDown = true;
    std::uint16_t repeatCount = 1;
    std::uint16_t virtualKeyCode = 0;
    char16_t unicodeChar = 0; // the character typed, one UTF-16 unit; 0 for none
    std::uint32_t controlKeyState = 0;
};

// The console's bits of `controlKeyState` that matter here.
namespace console_key_state {
inline constexpr std::uint32_t rightAlt = 0x0001;
inline constexpr std::uint32_t leftAlt = 0x0002;
inline constexpr std::uint32_t rightCtrl = 0x0004;
inline constexpr std::uint32_t leftCtrl = 0x0008;
inline constexpr std::uint32_t shift = 0x0010;
} // namespace console_key_state

// Turns console key records into the bytes a terminal sends for the same keys, so that
// one decoder serves the console and terminals alike. Key-up records give nothing (but
// the character composed with Alt and the number pad, which arrives on Alt's key-up);
// the two halves of a UTF-16 surrogate pair, which arrive as two records, are joined.
class ConsoleKeyTranslator {
  public:
    // Appends the bytes for `event` to `out`.
    void translate(const ConsoleKeyEvent& event, std::string& out);

  private:
    void appendCharacter(char16_t unit, bool alt, std::string& out);

    char16_t pendingHighSurrogate_ = 0;
};

} // namespace velto::tui
