#include "store/whole_file.h"

#include "os/parallel.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>

namespace velto::store {
namespace {

constexpr std::size_t smallestRoom = 4096;
constexpr std::size_t largeFile = 16 << 20;

// Reads the first `size` bytes of the file into `data` in a few pieces at once. For a large
// file most of a read is the system clearing the memory that receives it and copying into
// it, which then runs on several processors. False when a piece could not be read whole
// (the file shrank, or a read failed); the caller then reads the file from its start.
bool readPiecesAtOnce(const FileReader& file, char* data, std::size_t size) {
    constexpr std::size_t pieces = 4;
    const std::size_t piece = (size + pieces - 1) / pieces;
    bool whole[pieces] = {};
    const auto readPiece = [&](std::size_t index) {
        std::size_t at = index * piece;
        const std::size_t stop = std::min(size, at + piece);
        while (at < stop) {
            const FileReader::Read got = file.readAt(at, data + at, stop - at);
            if (got.error || got.count == 0)
                return;
            at += got.count;
        }
        whole[index] = true;
    };
    os::runInParts(pieces, readPiece);
    return std::all_of(std::begin(whole), std::end(whole), [](bool done) { return done; });
}

} // namespace

std::optional<FileError> readAll(const FileReader& file, std::string_view path, FileText& content) {
    const std::size_t expected = file.sizeAtOpen();
    try {
        content.reserve(std::max(expected + 1, smallestRoom));
        std::size_t used = 0;
        if (expected >= largeFile && readPiecesAtOnce(file, content.data(), expected)) {
            used = expected; // what the file gained since it was opened is read below
            content.setSize(used);
        }
        for (;;) {
            if (used == content.capacity())
                content.reserve(content.capacity() * 2);
            FileReader::Read got =
                file.readAt(used, content.data() + used, content.capacity() - used);
            if (got.error)
                return std::move(got.error);
            if (got.count == 0)
                break;
            used += got.count;
            content.setSize(used);
        }
    } catch (const std::bad_alloc&) { // more than memory holds
        content = FileText();
        return fileError(FileStep::Read, path, outOfMemoryMessage());
    }
    return std::nullopt;
}

Comparison compareWhole(const FileReader& file, std::string_view expected) {
    if (file.sizeAtOpen() != 0 && file.sizeAtOpen() != expected.size())
        return {false, std::nullopt}; // another size: no need to read
    constexpr std::size_t room = 1 << 20;
    const std::unique_ptr<char[]> piece(new char[room]);
    for (std::size_t at = 0;;) {
        const FileReader::Read got = file.readAt(at, piece.get(), room);
        if (got.error)
            return {false, got.error};
        if (got.count == 0)
            return {at == expected.size(), std::nullopt};
        if (got.count > expected.size() - at ||
            expected.compare(at, got.count, std::string_view(piece.get(), got.count)) != 0)
            return {false, std::nullopt};
        at += got.count;
    }
}

std::optional<FileError> readWholeFile(const std::string& path, FileText& content) {
    OpenedFile opened = openForReading(path);
    if (opened.error)
        return std::move(opened.error);
    return readAll(*opened.reader, path, content);
}

} // namespace velto::store
