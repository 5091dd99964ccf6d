#include "store/command_file_io.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "os/windows/file_handle.h"
#include "os/windows/system_message.h"
#include "os/windows/utf16.h"
#include "store/replacement.h"
#include "store/whole_file.h"

namespace velto::store {

using os::FileHandle;
using os::systemMessage;
using os::toUtf16;
namespace {

FileError systemError(FileStep step, std::string_view path, DWORD code) {
    return fileError(step, path, systemMessage(code));
}

// Other programs may read and write the file meanwhile. Deleting is allowed too, so
// that the handle kept open during a save does not stand in the way of the rename.
constexpr DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE openExisting(const std::wstring& path, DWORD access) {
    return CreateFileW(path.c_str(), access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// Writes all of `content`; returns the error code of a failed write, or 0.
DWORD writeAll(HANDLE file, std::string_view content) {
    while (!content.empty()) {
        const DWORD chunk =
            content.size() > 0x10000000 ? 0x10000000u : static_cast<DWORD>(content.size());
        DWORD written = 0;
        if (!WriteFile(file, content.data(), chunk, &written, nullptr))
            return GetLastError();
        content.remove_prefix(written);
    }
    return 0;
}

// The file a handle finally names, through any symbolic links.
std::wstring finalPath(HANDLE file, const std::wstring& fallback) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), 0);
        if (length == 0)
            return fallback;
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length);
    }
}

// A new, empty file next to `target`, or the error code of the last attempt.
struct TempFile {
    FileHandle handle;
    std::wstring path;
    DWORD error = 0;
};

void createTempFileNextTo(const std::wstring& target, TempFile& temp) {
    const std::wstring stem = target + L".tmp-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(GetTickCount64()) + L"-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp.path = stem + std::to_wstring(attempt);
        const HANDLE file = CreateFileW(temp.path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            temp.handle = FileHandle(file);
            temp.error = 0;
            return;
        }
        temp.error = GetLastError();
        if (temp.error != ERROR_FILE_EXISTS && temp.error != ERROR_ALREADY_EXISTS)
            return;
    }
}

// Creating a file was refused by the folder itself, not by a lack of space.
bool folderRefusesNewFiles(DWORD code) {
    return code == ERROR_ACCESS_DENIED || code == ERROR_WRITE_PROTECT ||
           code == ERROR_FILENAME_EXCED_RANGE;
}

// Whether the file can be removed from its place, which replacing it needs. Asking first
// spares a replacement that can only fail.
bool mayBeReplaced(const std::wstring& target) {
    const FileHandle probe(CreateFileW(target.c_str(), DELETE, sharing, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    return probe.valid() || !refusesReplacement(GetLastError());
}

// Writes all of `content` from the start of the file and cuts the file after it; returns
// the error code of a failure, or 0.
DWORD writeFromStartAndCut(HANDLE file, std::string_view content) {
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN))
        return GetLastError();
    if (const DWORD code = writeAll(file, content))
        return code;
    return SetEndOfFile(file) ? 0 : GetLastError();
}

// The fallback where no new file can take the old one's place: overwrite through the
// handle opened for the writable check, then cut the file to the new length. Nothing is
// cut before the new text is all there, so a write that fails part-way (a full disk, a
// locked range) only ever covered bytes the file already had; the old text is put back
// over them.
std::optional<FileError> rewriteInPlace(FileHandle& file, const std::string& path,
                                        std::string_view content) {
    FileText previous;
    const bool canRestore = !readWholeFile(path, previous);
    if (const DWORD code = writeFromStartAndCut(file.get(), content)) {
        if (canRestore && writeFromStartAndCut(file.get(), previous.view()) == 0)
            FlushFileBuffers(file.get());
        return systemError(FileStep::Write, path, code);
    }
    if (!FlushFileBuffers(file.get()))
        return systemError(FileStep::Write, path, GetLastError());
    if (const DWORD code = file.close())
        return systemError(FileStep::Close, path, code);
    return std::nullopt;
}

// What the file carries beyond its bytes that a replacement may drop: the Hidden,
// System and Archive attributes, its creation time and its security descriptor.
struct FileTraits {
    DWORD links = 1;
    DWORD attributes = 0;
    FILETIME created{};
    bool hasCreated = false;
    std::vector<BYTE> security;
};

constexpr DWORD keptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
constexpr SECURITY_INFORMATION keptSecurity =
    OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;

FileTraits traitsOf(const std::wstring& path) {
    FileTraits traits;
    const FileHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, sharing, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (file.valid() && GetFileInformationByHandle(file.get(), &information)) {
        traits.links = information.nNumberOfLinks;
        traits.attributes = information.dwFileAttributes & keptAttributes;
        traits.created = information.ftCreationTime;
        traits.hasCreated = true;
    }
    DWORD size = 0;
    GetFileSecurityW(path.c_str(), keptSecurity, nullptr, 0, &size);
    if (size > 0) {
        traits.security.resize(size);
        if (!GetFileSecurityW(path.c_str(), keptSecurity, traits.security.data(), size, &size))
            traits.security.clear();
    }
    return traits;
}

// Sets again on the new file at `path` what the replacement did not carry over.
void restoreTraits(const std::wstring& path, const FileTraits& traits) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & keptAttributes) != traits.attributes)
        SetFileAttributesW(path.c_str(), (attributes & ~keptAttributes) | traits.attributes);
    if (!traits.security.empty())
        SetFileSecurityW(path.c_str(), keptSecurity, const_cast<BYTE*>(traits.security.data()));
    if (!traits.hasCreated)
        return;
    const FileHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                      sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
    FILETIME created{};
    if (file.valid() && GetFileTime(file.get(), &created, nullptr, nullptr) &&
        CompareFileTime(&created, &traits.created) != 0)
        SetFileTime(file.get(), &traits.created, nullptr, nullptr);
}

// Reads at the offset an OVERLAPPED names, which serves several threads at once.
class WindowsFileReader : public FileReader {
  public:
    WindowsFileReader(FileHandle file, std::string path)
        : file_(std::move(file)), path_(std::move(path)) {
        LARGE_INTEGER size{};
        if (GetFileSizeEx(file_.get(), &size) && size.QuadPart > 0)
            size_ = static_cast<std::size_t>(size.QuadPart);
    }

    std::size_t sizeAtOpen() const override { return size_; }

    Read readAt(std::size_t offset, char* data, std::size_t size) const override {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
        DWORD got = 0;
        const DWORD chunk = size > 0x10000000 ? 0x10000000u : static_cast<DWORD>(size);
        if (ReadFile(file_.get(), data, chunk, &got, &at))
            return {got, std::nullopt};
        // A read at an offset reports the end of the file as a failure.
        const DWORD code = GetLastError();
        if (code == ERROR_HANDLE_EOF)
            return {0, std::nullopt};
        return {0, systemError(FileStep::Read, path_, code)};
    }

  private:
    FileHandle file_;
    std::string path_;
    std::size_t size_ = 0;
};

// The replacement's steps on the real files.
class WindowsReplacement : public ReplacementSteps {
  public:
    WindowsReplacement(const std::wstring& target, const std::wstring& newFile,
                       const FileTraits& traits,
                       std::function<std::optional<FileError>()> rewriteInPlace,
                       const std::string& path)
        : target_(target), newFile_(newFile), traits_(traits),
          rewriteInPlace_(std::move(rewriteInPlace)), path_(path) {}

    // The replacement is meant to take over the old file's attributes and permissions;
    // restoreTraits sets again what it dropped.
    std::optional<unsigned long> replace() override {
        if (ReplaceFileW(target_.c_str(), newFile_.c_str(), nullptr,
                         REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                         nullptr))
            return std::nullopt;
        return GetLastError();
    }
    std::optional<unsigned long> moveOver() override {
        if (MoveFileExW(newFile_.c_str(), target_.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return std::nullopt;
        return GetLastError();
    }
    bool targetExists() override {
        return GetFileAttributesW(target_.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    void deleteNewFile() override { DeleteFileW(newFile_.c_str()); }
    void restoreTraits() override { store::restoreTraits(target_, traits_); }
    std::optional<FileError> rewriteInPlace() override { return rewriteInPlace_(); }
    FileError failure(unsigned long code) override {
        return systemError(FileStep::Write, path_, static_cast<DWORD>(code));
    }

  private:
    const std::wstring& target_;
    const std::wstring& newFile_;
    const FileTraits& traits_;
    std::function<std::optional<FileError>()> rewriteInPlace_;
    const std::string& path_;
};

} // namespace

OpenedFile openForReading(const std::string& path) {
    FileHandle file(openExisting(toUtf16(path), GENERIC_READ));
    if (!file.valid())
        return {nullptr, systemError(FileStep::Open, path, GetLastError())};
    return {std::make_unique<WindowsFileReader>(std::move(file), path), std::nullopt};
}

std::string outOfMemoryMessage() {
    return systemMessage(ERROR_NOT_ENOUGH_MEMORY);
}

std::optional<FileError> checkFileExists(const std::string& path) {
    const FileHandle file(openExisting(toUtf16(path), GENERIC_READ));
    if (!file.valid())
        return systemError(FileStep::Open, path, GetLastError());
    return std::nullopt;
}

bool fileIsMissing(const std::string& path) {
    if (GetFileAttributesW(toUtf16(path).c_str()) != INVALID_FILE_ATTRIBUTES)
        return false;
    const DWORD code = GetLastError();
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

std::optional<FileError> createFileWithContent(const std::string& path, std::string_view content) {
    // A new file gets the folder's inherited permissions: in the user's own folders
    // those already keep other users out.
    const std::wstring widePath = toUtf16(path);
    FileHandle file(CreateFileW(widePath.c_str(), GENERIC_WRITE, sharing, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return systemError(FileStep::Open, path, GetLastError());
    const auto discard = [&](FileStep step, DWORD code) {
        static_cast<void>(file.close()); // the first failure is the one reported
        DeleteFileW(widePath.c_str());
        return systemError(step, path, code);
    };
    if (const DWORD code = writeAll(file.get(), content))
        return discard(FileStep::Write, code);
    if (!FlushFileBuffers(file.get()))
        return discard(FileStep::Write, GetLastError());
    if (const DWORD code = file.close())
        return systemError(FileStep::Close, path, code);
    return std::nullopt;
}

std::optional<FileError> replaceFileContent(const std::string& path, std::string_view content) {
    // Opening for writing without truncating or creating proves the file may be written
    // (a read-only file fails here) and leaves it as it is.
    const std::wstring widePath = toUtf16(path);
    FileHandle existing(openExisting(widePath, GENERIC_WRITE));
    if (!existing.valid())
        return systemError(FileStep::Open, path, GetLastError());
    const std::wstring target = finalPath(existing.get(), widePath);
    const FileTraits traits = traitsOf(target);
    // A new file would leave every other name of a linked file with the old text.
    if (traits.links > 1 || !mayBeReplaced(target))
        return rewriteInPlace(existing, path, content);

    TempFile temp;
    createTempFileNextTo(target, temp);
    if (!temp.handle.valid()) {
        if (folderRefusesNewFiles(temp.error))
            return rewriteInPlace(existing, path, content);
        return systemError(FileStep::Write, path, temp.error);
    }
    const auto discardTemp = [&](FileStep step, DWORD code) {
        DeleteFileW(temp.path.c_str());
        return systemError(step, path, code);
    };
    if (const DWORD code = writeAll(temp.handle.get(), content))
        return discardTemp(FileStep::Write, code);
    if (!FlushFileBuffers(temp.handle.get()))
        return discardTemp(FileStep::Write, GetLastError());
    if (const DWORD code = temp.handle.close())
        return discardTemp(FileStep::Close, code);

    WindowsReplacement steps(
        target, temp.path, traits, [&] { return rewriteInPlace(existing, path, content); }, path);
    return putReplacement(steps);
}

} // namespace velto::store
