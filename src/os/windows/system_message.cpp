/*
 * Looks up the text of a Windows error code, trying US English, then the default language, then a
 * numbered fallback, and returns it as UTF-8.
 */
#include "os/windows/system_message.h"

#include <windows.h>

#include "os/windows/utf16.h"

namespace velto::os {
namespace {

std::wstring formatMessage(DWORD code, DWORD language) {
    wchar_t buffer[1024];
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                       language, buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    // FormatMessageW returns 0 when it fails, which makes this an empty string and sends
    // systemMessage to its next choice.
    return std::wstring(buffer, length);
}

} // namespace

std::string systemMessage(std::uint32_t errorCode) {
    std::wstring text = formatMessage(errorCode, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    if (text.empty())
        text = formatMessage(errorCode, 0);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n'))
        text.pop_back();
    if (text.empty())
        return "winapi error #" + std::to_string(errorCode);
    return toUtf8(text);
}

} // namespace velto::os
