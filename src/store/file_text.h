#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace velto {

// A file's bytes as they were read. Unlike a string, the room for them is not filled
// with zeros first: for a large file that would be one more pass over all of its memory.
class FileText {
  public:
    FileText() = default;
    explicit FileText(std::string_view text) {
        reserve(text.size());
        std::memcpy(bytes_.get(), text.data(), text.size());
        size_ = text.size();
    }

    // Room for `capacity` bytes, keeping those there are; the new room holds no defined value.
    void reserve(std::size_t capacity) {
        if (capacity <= capacity_)
            return;
        auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
        std::copy_n(bytes_.get(), size_, bytes.get());
        bytes_ = std::move(bytes);
        capacity_ = capacity;
    }
    // The first `size` bytes of the room (at most its capacity) are the text.
    void setSize(std::size_t size) { size_ = size; }

    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    std::string_view view() const { return {bytes_.get(), size_}; }

  private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace velto
