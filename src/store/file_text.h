#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace velto::store {

// A command file's bytes, as read or as to be written. Unlike a string's, the room for
// them is not filled with zeros first (for a large file that would be one more pass over
// all of its memory), and a large room is asked to be served by huge pages. The room
// comes from malloc, not new: a file larger than memory is the read's failure (reserve
// throws std::bad_alloc), which names the file, not the program's end for lack of memory.
class FileText {
  public:
    FileText() = default;
    explicit FileText(std::string_view text) {
        reserve(text.size());
        std::copy_n(text.data(), text.size(), bytes_.get());
        size_ = text.size();
    }

    // Room for `capacity` bytes, keeping those there are; the new room holds no defined value.
    void reserve(std::size_t capacity);
    // The first `size` bytes of the room (at most its capacity) are the text.
    void setSize(std::size_t size) { size_ = size; }

    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    std::string_view view() const { return {bytes_.get(), size_}; }

  private:
    struct FreeBytes {
        void operator()(char* bytes) const { std::free(bytes); }
    };
    std::unique_ptr<char[], FreeBytes> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace velto::store
