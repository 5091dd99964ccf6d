#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

#include "os/windows/console_text.h"
#include "os/windows/file_handle.h"
#include "os/windows/utf16.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace velto::os {
namespace {

const std::string mixed = "Gr\xc3\xbc\xc3\x9f"
                          "e \xe2\x9c\x93 \xce\xa9 \xf0\x9f\x98\x80";

HANDLE newScreenBuffer() {
    return CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     CONSOLE_TEXTMODE_BUFFER, nullptr);
}

// A console shows the characters whatever its code page: they go through the wide API.
// Wine gives a program a console only on a terminal; the build runs this test once more
// in a pseudo-terminal, with VELTO_REQUIRE_CONSOLE set so that it cannot skip there.
TEST(ConsoleText, AConsoleShowsNonAsciiTextUnderAnyCodePage) {
    FileHandle buffer(newScreenBuffer());
    if (!buffer.valid() && AllocConsole())
        buffer = FileHandle(newScreenBuffer());
    if (!buffer.valid()) {
        if (std::getenv("VELTO_REQUIRE_CONSOLE") != nullptr)
            FAIL() << "no console";
        GTEST_SKIP() << "no console here";
    }
    const UINT savedPage = GetConsoleOutputCP();
    SetConsoleOutputCP(437);
    ASSERT_TRUE(isConsole(buffer.get()));
    writeText(buffer.get(), mixed);
    SetConsoleOutputCP(savedPage);

    const std::wstring expected = toUtf16(mixed);
    std::wstring shown(expected.size(), L'\0');
    DWORD read = 0;
    ASSERT_TRUE(ReadConsoleOutputCharacterW(buffer.get(), shown.data(),
                                            static_cast<DWORD>(shown.size()), COORD{0, 0}, &read));
    shown.resize(read);
    EXPECT_EQ(toUtf8(shown), mixed);
}

TEST(ConsoleText, AFileReceivesTheBytesUnchanged) {
    const testing_support::TempFolder folder;
    const std::string path = folder / "out";
    {
        const FileHandle file(CreateFileW(toUtf16(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(file.valid());
        EXPECT_FALSE(isConsole(file.get()));
        EXPECT_FALSE(writeText(file.get(), mixed + "\n"));
    }
    EXPECT_EQ(testing_support::readFile(path), mixed + "\n");
}

// A handle that takes no writes, and none at all, say why.
TEST(ConsoleText, AWriteThatFailsGivesTheErrorCode) {
    const testing_support::TempFolder folder;
    const std::string path = folder / "in";
    testing_support::writeFile(path, "x");
    const FileHandle readOnly(CreateFileW(toUtf16(path).c_str(), GENERIC_READ, 0, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(readOnly.valid());
    EXPECT_EQ(writeText(readOnly.get(), "lost"), std::optional<std::uint32_t>{ERROR_ACCESS_DENIED});
    EXPECT_EQ(writeText(nullptr, "lost"), std::optional<std::uint32_t>{ERROR_INVALID_HANDLE});
}

} // namespace
} // namespace velto::os
