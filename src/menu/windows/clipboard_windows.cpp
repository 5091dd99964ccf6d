#include "menu/clipboard.h"

#include <cstring>
#include <windows.h>

#include "os/windows/system_message.h"
#include "os/windows/utf16.h"

namespace velto::menu {
namespace {

using Kind = ClipboardAttempt::Kind;

ClipboardAttempt lastError() {
    return {Kind::Failed, 0, os::systemMessage(GetLastError())};
}

// The clipboard is the system's while it is open; it is closed on every path.
class OpenClipboardGuard {
  public:
    OpenClipboardGuard() : open_(OpenClipboard(nullptr) != 0) {}
    ~OpenClipboardGuard() {
        if (open_)
            CloseClipboard();
    }
    OpenClipboardGuard(const OpenClipboardGuard&) = delete;
    OpenClipboardGuard& operator=(const OpenClipboardGuard&) = delete;
    bool open() const { return open_; }

  private:
    bool open_;
};

// The text as UTF-16 with its terminating NUL, in memory the clipboard takes over.
HGLOBAL clipboardMemory(std::string_view text) {
    const std::wstring wide = os::toUtf16(text);
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr)
        return nullptr;
    void* place = GlobalLock(memory);
    if (place == nullptr) {
        GlobalFree(memory);
        return nullptr;
    }
    std::memcpy(place, wide.c_str(), bytes);
    GlobalUnlock(memory);
    return memory;
}

class WindowsClipboard final : public Clipboard {
  public:
    ClipboardAttempt put(const ClipboardWay& way, std::string_view text) override {
        if (!way.program.empty())
            return {Kind::NotFound, 0, {}};
        const OpenClipboardGuard clipboard;
        if (!clipboard.open() || !EmptyClipboard())
            return lastError();
        HGLOBAL memory = clipboardMemory(text);
        if (memory == nullptr)
            return lastError();
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
            const ClipboardAttempt refused = lastError();
            GlobalFree(memory); // still ours: the clipboard did not take it
            return refused;
        }
        return {Kind::Done, 0, {}};
    }
};

} // namespace

std::unique_ptr<Clipboard> createSystemClipboard() {
    return std::make_unique<WindowsClipboard>();
}

} // namespace velto::menu
