#include <windows.h>

#include <algorithm>
#include <atomic>

#include "os/environment.h"
#include "os/windows/system_message.h"
#include "os/windows/utf16.h"
#include "tui/console_key_events.h"
#include "tui/escape_sequences.h"
#include "tui/system_terminal.h"

namespace velto::tui {

using os::systemMessage;
using os::toUtf16;

namespace {

namespace keyState = tui::console_key_state;
static_assert(keyState::rightAlt == RIGHT_ALT_PRESSED && keyState::leftAlt == LEFT_ALT_PRESSED &&
              keyState::rightCtrl == RIGHT_CTRL_PRESSED &&
              keyState::leftCtrl == LEFT_CTRL_PRESSED && keyState::shift == SHIFT_PRESSED);

// The console is taken over with the alternate screen of the escape sequences, not a
// second console buffer: the renderer's bytes work unchanged, and the user's buffer, its
// size and content come back untouched.

// What is needed to give the console back, set before it is taken over. Only one
// console is taken over at a time.
struct SavedConsole {
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE output = INVALID_HANDLE_VALUE;
    DWORD inputMode = 0;
    DWORD outputMode = 0;
    UINT inputCodePage = 0;
    UINT outputCodePage = 0;
    CONSOLE_CURSOR_INFO cursor{};
};
SavedConsole saved;
std::atomic<bool> activeHeld{false};

void writeConsole(HANDLE output, std::wstring_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        if (!WriteConsoleW(output, text.data(), static_cast<DWORD>(text.size()), &written,
                           nullptr) ||
            written == 0)
            return;
        text.remove_prefix(written);
    }
}

// The sequence is ASCII; it is widened on the stack, since a crash may have left the heap
// unusable.
void writeLeaveSequence(HANDLE output) {
    constexpr std::string_view ascii = escape::leaveConsoleFullScreen;
    wchar_t wide[ascii.size()];
    std::copy(ascii.begin(), ascii.end(), wide);
    writeConsole(output, {wide, ascii.size()});
}

// Safe from any thread, once: a console control handler or a crash may run it while the
// loop runs.
void restoreHeldConsole() {
    if (!activeHeld.exchange(false))
        return;
    writeLeaveSequence(saved.output);
    SetConsoleMode(saved.input, saved.inputMode);
    SetConsoleMode(saved.output, saved.outputMode);
    SetConsoleCP(saved.inputCodePage);
    SetConsoleOutputCP(saved.outputCodePage);
    SetConsoleCursorInfo(saved.output, &saved.cursor);
}

// Ctrl+Break and closing the window end the program by the system's default action;
// the console is given back first.
BOOL WINAPI onConsoleControl(DWORD) {
    restoreHeldConsole();
    return FALSE;
}

// A crash (an access violation, an invalid instruction) gives the console back, then goes
// on as it would have: to the filter there was before, else to the system's report.
LPTOP_LEVEL_EXCEPTION_FILTER previousCrashFilter = nullptr;
bool crashFilterSet = false;

LONG WINAPI onCrash(EXCEPTION_POINTERS* exception) {
    restoreHeldConsole();
    return previousCrashFilter ? previousCrashFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

std::string systemError(const char* what) {
    return std::string(what) + ": " + systemMessage(GetLastError());
}

HANDLE openConsole(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

class WindowsConsole final : public tui::Terminal {
  public:
    WindowsConsole() = default;
    ~WindowsConsole() override { close(); }
    // Owns the console handles and what is needed to give the console back.
    WindowsConsole(const WindowsConsole&) = delete;
    WindowsConsole& operator=(const WindowsConsole&) = delete;

    std::optional<text::ErrorText> open() override;
    void close() override;
    tui::TerminalSize size() const override;
    // A console that runs virtual-terminal sequences shows 24-bit colour.
    tui::ColorDepth colorDepth() const override {
        return tui::honourNoColor(tui::ColorDepth::TrueColor,
                                  os::getEnvironmentVariable("NO_COLOR"));
    }
    void write(std::string_view bytes) override { writeConsole(output_, toUtf16(bytes)); }
    tui::TerminalInput read(std::optional<std::chrono::milliseconds> timeout) override;

  private:
    std::optional<text::ErrorText> takeOver();
    void releaseHandles();

    HANDLE input_ = INVALID_HANDLE_VALUE;
    HANDLE output_ = INVALID_HANDLE_VALUE;
    tui::ConsoleKeyTranslator translator_;
    bool resizePending_ = false;
};

std::optional<text::ErrorText> WindowsConsole::open() {
    if (input_ != INVALID_HANDLE_VALUE)
        return std::nullopt;
    // The console itself, also when standard input or output is redirected.
    input_ = openConsole(L"CONIN$");
    if (input_ == INVALID_HANDLE_VALUE)
        return systemError("open CONIN$");
    output_ = openConsole(L"CONOUT$");
    if (output_ == INVALID_HANDLE_VALUE) {
        std::string error = systemError("open CONOUT$");
        releaseHandles();
        return error;
    }
    if (auto error = takeOver()) {
        restoreHeldConsole();
        releaseHandles();
        return error;
    }
    tui::setActiveTerminalRestore(&restoreHeldConsole);
    writeConsole(output_, toUtf16(escape::enterConsoleFullScreen));
    translator_ = tui::ConsoleKeyTranslator{};
    resizePending_ = false;
    return std::nullopt;
}

std::optional<text::ErrorText> WindowsConsole::takeOver() {
    saved.input = input_;
    saved.output = output_;
    if (!GetConsoleMode(input_, &saved.inputMode))
        return systemError("GetConsoleMode CONIN$");
    if (!GetConsoleMode(output_, &saved.outputMode))
        return systemError("GetConsoleMode CONOUT$");
    saved.inputCodePage = GetConsoleCP();
    saved.outputCodePage = GetConsoleOutputCP();
    GetConsoleCursorInfo(output_, &saved.cursor);
    activeHeld.store(true); // from here on the saved state is put back on every exit
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
    previousCrashFilter = SetUnhandledExceptionFilter(onCrash);
    crashFilterSet = true;

    // Escape sequences run; the cursor waits at the right edge instead of wrapping at
    // once, so the last cell of the window can be written without scrolling.
    const DWORD vt = saved.outputMode | ENABLE_PROCESSED_OUTPUT |
                     ENABLE_VIRTUAL_TERMINAL_PROCESSING | DISABLE_NEWLINE_AUTO_RETURN;
    if (!SetConsoleMode(output_, vt) &&
        !SetConsoleMode(output_, vt & ~static_cast<DWORD>(DISABLE_NEWLINE_AUTO_RETURN)))
        return systemError("SetConsoleMode CONOUT$");
    // Keys one by one, without echo; Ctrl+C is a key; window-size changes are reported.
    const DWORD raw =
        (saved.inputMode &
         ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                             ENABLE_MOUSE_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT)) |
        ENABLE_WINDOW_INPUT;
    if (!SetConsoleMode(input_, raw))
        return systemError("SetConsoleMode CONIN$");
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
    return std::nullopt;
}

void WindowsConsole::close() {
    if (input_ == INVALID_HANDLE_VALUE)
        return;
    tui::setActiveTerminalRestore(nullptr);
    // Keys typed meanwhile stay in the input queue for whoever reads next.
    restoreHeldConsole();
    releaseHandles();
}

void WindowsConsole::releaseHandles() {
    SetConsoleCtrlHandler(onConsoleControl, FALSE);
    if (crashFilterSet)
        SetUnhandledExceptionFilter(previousCrashFilter);
    crashFilterSet = false;
    for (HANDLE* handle : {&input_, &output_}) {
        if (*handle != INVALID_HANDLE_VALUE)
            CloseHandle(*handle);
        *handle = INVALID_HANDLE_VALUE;
    }
}

tui::TerminalSize WindowsConsole::size() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (output_ != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(output_, &info)) {
        const int width = info.srWindow.Right - info.srWindow.Left + 1;
        const int height = info.srWindow.Bottom - info.srWindow.Top + 1;
        if (width > 0 && height > 0)
            return {width, height};
    }
    return {80, 24};
}

tui::TerminalInput WindowsConsole::read(std::optional<std::chrono::milliseconds> timeout) {
    using Kind = tui::TerminalInput::Kind;
    if (input_ == INVALID_HANDLE_VALUE)
        return {Kind::Closed, {}};
    if (resizePending_) {
        resizePending_ = false;
        return {Kind::Resized, {}};
    }
    const ULONGLONG deadline =
        timeout ? GetTickCount64() + static_cast<ULONGLONG>(timeout->count()) : 0;
    for (;;) {
        DWORD wait = INFINITE;
        if (timeout) {
            const ULONGLONG now = GetTickCount64();
            wait = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
        }
        const DWORD ready = WaitForSingleObject(input_, wait);
        if (ready == WAIT_TIMEOUT)
            return {Kind::Timeout, {}};
        if (ready != WAIT_OBJECT_0)
            return {Kind::Closed, {}};
        INPUT_RECORD records[128];
        DWORD count = 0;
        if (!ReadConsoleInputW(input_, records, static_cast<DWORD>(std::size(records)), &count))
            return {Kind::Closed, {}};
        std::string bytes;
        bool resized = false;
        for (DWORD i = 0; i < count; ++i) {
            const INPUT_RECORD& record = records[i];
            if (record.EventType == KEY_EVENT) {
                const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
                translator_.translate({key.bKeyDown != FALSE, key.wRepeatCount, key.wVirtualKeyCode,
                                       static_cast<char16_t>(key.uChar.UnicodeChar),
                                       key.dwControlKeyState},
                                      bytes);
            } else if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
                resized = true;
            } // focus, menu and mouse records mean nothing here
        }
        if (!bytes.empty()) {
            resizePending_ = resized;
            return {Kind::Bytes, std::move(bytes)};
        }
        if (resized)
            return {Kind::Resized, {}};
    }
}

} // namespace

std::unique_ptr<tui::Terminal> createSystemTerminal() {
    return std::make_unique<WindowsConsole>();
}

} // namespace velto::tui
