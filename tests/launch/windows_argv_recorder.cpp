// Test program: writes the path of its own file and then each of its arguments, argv[0]
// included, as UTF-8 followed by a NUL byte, to the file named by VELTO_ARGV_FILE, and
// exits with the code given in VELTO_EXIT_CODE (0 when unset).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "os/windows/utf16.h"

int wmain(int argc, wchar_t** argv) {
    using velto::os::toUtf8;
    const wchar_t* file = _wgetenv(L"VELTO_ARGV_FILE");
    if (file == nullptr)
        return 99;
    std::FILE* out = _wfopen(file, L"wb");
    if (out == nullptr)
        return 98;
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::string record = toUtf8(std::wstring_view(self, length));
    record += '\0';
    for (int i = 0; i < argc; ++i) {
        record += toUtf8(argv[i]);
        record += '\0';
    }
    std::fwrite(record.data(), 1, record.size(), out);
    if (std::fclose(out) != 0)
        return 97;
    const wchar_t* code = _wgetenv(L"VELTO_EXIT_CODE");
    return code == nullptr ? 0 : static_cast<int>(std::wcstoul(code, nullptr, 10));
}
