// Test program: writes each of its arguments, argv[0] included, followed by a
// NUL byte, to the file named by VELTO_ARGV_FILE.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const char* file = std::getenv("VELTO_ARGV_FILE");
    if (file == nullptr)
        return 99;
    std::FILE* out = std::fopen(file, "wb");
    if (out == nullptr)
        return 98;
    for (int i = 0; i < argc; ++i)
        std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, out);
    return std::fclose(out) == 0 ? 0 : 97;
}
