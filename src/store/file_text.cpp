#include "store/file_text.h"

#include "os/memory_advice.h"

namespace velto::store {

void FileText::reserve(std::size_t capacity) {
    if (capacity <= capacity_)
        return;
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    os::adviseLargeBuffer(bytes.get(), capacity);
    std::copy_n(bytes_.get(), size_, bytes.get());
    bytes_ = std::move(bytes);
    capacity_ = capacity;
}

} // namespace velto::store
