/*
 * Grows a text's buffer by filling a larger one first and only then swapping it in.
 */
#include "store/file_text.h"

#include "os/memory_advice.h"

#include <new>

namespace velto::store {

void FileText::reserve(std::size_t capacity) {
    if (capacity <= capacity_)
        return;
    std::unique_ptr<char[], FreeBytes> bytes(static_cast<char*>(std::malloc(capacity)));
    // Thrown before any member changes, so the existing text stays intact.
    if (!bytes)
        throw std::bad_alloc();
    os::adviseLargeBuffer(bytes.get(), capacity);
    std::copy_n(bytes_.get(), size_, bytes.get());
    bytes_ = std::move(bytes);
    capacity_ = capacity;
}

} // namespace velto::store
