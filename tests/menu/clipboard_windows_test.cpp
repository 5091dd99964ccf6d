/*
 * Puts text on the real Windows clipboard and reads it back through the API, so a run replaces
 * whatever the clipboard held.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "menu/clipboard.h"

namespace velto::menu {
namespace {

// What the clipboard holds as text, read back through the API.
std::wstring clipboardText() {
    if (!OpenClipboard(nullptr))
        return L"<clipboard not opened>";
    std::wstring text = L"<no text>";
    // The handle still belongs to the clipboard: it is locked and copied but not freed, and the
    // copy is made before CloseClipboard.
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

TEST(WindowsClipboard, PutsTheLineOnTheClipboardAsUnicodeText) {
    const std::unique_ptr<Clipboard> clipboard = createSystemClipboard();
    const ClipboardWay api{"the clipboard", {}, {}};
    // Holds UTF-8 for ö and for an emoji above U+FFFF, which takes two wchar_t on Windows.
    const std::string line = "notepad \"C:\\My Files\\n\xc3\xb6tes.txt\" & echo \xf0\x9f\x98\x80";
    ASSERT_EQ(clipboard->put(api, line), (ClipboardAttempt{ClipboardAttempt::Kind::Done, 0, {}}));
    EXPECT_EQ(clipboardText(), L"notepad \"C:\\My Files\\n\u00f6tes.txt\" & echo \U0001F600");
    // Programs are the POSIX way: none is started here.
    EXPECT_EQ(clipboard->put(ClipboardWay{"xclip", {"xclip"}, {}}, line),
              (ClipboardAttempt{ClipboardAttempt::Kind::NotFound, 0, {}}));
    // Empty text still replaces the earlier line: it reads back as "" and not as the "<no text>"
    // marker.
    EXPECT_EQ(clipboard->put(api, ""), (ClipboardAttempt{ClipboardAttempt::Kind::Done, 0, {}}));
    EXPECT_EQ(clipboardText(), L"");
}

} // namespace
} // namespace velto::menu
