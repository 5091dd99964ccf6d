/*
 * Inspects the resources embedded in the built velto.exe without running it. One test reads the
 * version strings through versionString, the other searches the manifest text for required
 * settings. Both find the program through programPath, so it must be built before they run, and
 * with the same VELTO_VERSION as this test.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "os/windows/utf16.h"

namespace velto::app {
namespace {

// velto.exe, built next to the test programs' folder.
std::wstring programPath() {
    std::wstring self(MAX_PATH, L'\0');
    // The call returns the number of characters written without the terminator, so resizing trims
    // the buffer to the path.
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    // The first parent_path drops the file name, the other two climb two folders: from
    // build/tests/app/x.exe to build, then down to build/src/velto.exe.
    return (std::filesystem::path(self).parent_path().parent_path().parent_path() / "src" /
            "velto.exe")
        .wstring();
}

// Gives an empty string when any step fails, which then shows up as a mismatch in the caller's
// comparison.
std::string versionString(const std::wstring& file, const std::wstring& name) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0)
        return {};
    std::string data(size, '\0');
    if (!GetFileVersionInfoW(file.c_str(), 0, size, data.data()))
        return {};
    wchar_t* value = nullptr;
    UINT length = 0;
    const std::wstring key = L"\\StringFileInfo\\040904B0\\" + name;
    if (!VerQueryValueW(data.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) ||
        length == 0)
        return {};
    // The value points into data, so it is copied out before data goes away. The length counts the
    // terminator, hence the minus one, and the zero check above keeps that from wrapping around.
    return os::toUtf8(std::wstring_view(value, length - 1));
}

TEST(ProgramResources, VersionInformationNamesTheProduct) {
    const std::wstring file = programPath();
    ASSERT_TRUE(std::filesystem::exists(file)) << os::toUtf8(file);
    EXPECT_EQ(versionString(file, L"ProductName"), "Velto");
    EXPECT_EQ(versionString(file, L"ProductVersion"), VELTO_VERSION);
    EXPECT_EQ(versionString(file, L"FileVersion"), VELTO_VERSION);
    EXPECT_EQ(versionString(file, L"FileDescription"),
              "A keyboard-driven terminal menu for saved command lines");
    EXPECT_EQ(versionString(file, L"LegalCopyright"),
              "Copyright (c) 2026 The Velto authors. MIT License.");
}

TEST(ProgramResources, ManifestAsksForWindows10LongPathsAndUtf8) {
    // Maps the program as data, so none of its code runs.
    const HMODULE module = LoadLibraryExW(
        programPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    // Type 24 is RT_MANIFEST, and 1 is the id of a program's own manifest.
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(resource, nullptr);
    const HGLOBAL loaded = LoadResource(module, resource);
    // Resource bytes carry no terminator, so the size is passed along. The copy must be made
    // before FreeLibrary unmaps them.
    const std::string manifest(static_cast<const char*>(LockResource(loaded)),
                               SizeofResource(module, resource));
    FreeLibrary(module);
    for (const char* part : {
             "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
             ">true</longPathAware>",
             ">UTF-8</activeCodePage>",
             "version=\"" VELTO_VERSION ".0\"",
         })
        EXPECT_NE(manifest.find(part), std::string::npos) << part << "\n" << manifest;
}

} // namespace
} // namespace velto::app
