/*
 * Reads one answer straight from the console: it saves the input mode, switches to unechoed single
 * keys and passes each batch of typed characters to enterAnswerOf until an answer comes back.
 * Failing to open, configure or read the console counts as Interrupt. Once the mode is saved,
 * every path runs through the restoring calls at the end.
 */
#include "tui/enter_prompt.h"

#include <windows.h>

#include <string>

namespace velto::tui {

EnterAnswer waitForEnter() {
    // The console itself, also when standard input is redirected.
    const HANDLE input =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (input == INVALID_HANDLE_VALUE)
        return EnterAnswer::Interrupt;
    DWORD saved = 0;
    if (!GetConsoleMode(input, &saved)) {
        CloseHandle(input);
        return EnterAnswer::Interrupt;
    }
    std::optional<EnterAnswer> answer;
    // Keys one by one, without echo; Ctrl+C is a key, not a control event.
    if (!SetConsoleMode(input, saved & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT |
                                                           ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT)))
        answer = EnterAnswer::Interrupt;
    while (!answer) {
        INPUT_RECORD records[16];
        DWORD count = 0;
        if (!ReadConsoleInputW(input, records, 16, &count)) {
            answer = EnterAnswer::Interrupt;
            break;
        }
        // Starts empty for each batch, so characters from an earlier read are not carried over.
        // Key releases, non-key events and characters outside ASCII add nothing.
        std::string typed;
        for (DWORD i = 0; i < count; ++i) {
            const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
            if (records[i].EventType == KEY_EVENT && key.bKeyDown && key.uChar.UnicodeChar != 0 &&
                key.uChar.UnicodeChar < 0x80)
                typed += static_cast<char>(key.uChar.UnicodeChar);
        }
        answer = enterAnswerOf(typed);
    }
    // Also reached when changing the mode or reading failed, so the handle is closed exactly once.
    SetConsoleMode(input, saved);
    CloseHandle(input);
    return *answer;
}

} // namespace velto::tui
