/*
 * Answers the program lookups' questions about files on Windows, by path attributes for the kind
 * and by opened handles for identity.
 */
#include "launch/process.h"

#include <windows.h>

#include "os/windows/file_handle.h"
#include "os/windows/utf16.h"

namespace velto::launch {

using os::FileHandle;
using os::toUtf16;
namespace {

class SystemFileProbe final : public FileProbe {
  public:
    FileKind kind(const std::string& path) const override {
        const DWORD found = GetFileAttributesW(toUtf16(path).c_str());
        if (found == INVALID_FILE_ATTRIBUTES)
            return FileKind::Missing;
        // Whatever exists and is not a folder counts as a File; there is no further test for
        // regular files.
        return (found & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Directory : FileKind::File;
    }
    // Windows starts a file by its extension, which the lookup has already chosen.
    bool mayExecute(const std::string&) const override { return true; }
    // The same volume and the same file index on it.
    bool sameFile(const std::string& first, const std::string& second) const override {
        BY_HANDLE_FILE_INFORMATION a{}, b{};
        // Two paths that differ in spelling, or are hard links to one file, still match here. When
        // either cannot be opened the answer is false.
        return identity(first, a) && identity(second, b) &&
               a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
               a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
    }

  private:
    static bool identity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
        // Access 0 is enough to read the identity without asking for the contents, full sharing
        // keeps other users of the file from being blocked, and FILE_FLAG_BACKUP_SEMANTICS is
        // needed to open a folder.
        const FileHandle file(CreateFileW(
            toUtf16(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        return file.valid() && GetFileInformationByHandle(file.get(), &info);
    }
};

} // namespace

const FileProbe& systemFileProbe() {
    static const SystemFileProbe probe;
    return probe;
}

} // namespace velto::launch
