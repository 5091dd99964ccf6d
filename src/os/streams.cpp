#include "os/streams.h"

#include <ostream>
#include <streambuf>
#include <string>

namespace velto::os {
namespace {

// Keeps what a stream is given until it is flushed, then hands it to `write` at once.
class FlushedBuffer : public std::streambuf {
  public:
    explicit FlushedBuffer(void (*write)(std::string_view)) : write_(write) {}

  protected:
    int_type overflow(int_type ch) override {
        if (!traits_type::eq_int_type(ch, traits_type::eof()))
            pending_ += traits_type::to_char_type(ch);
        return traits_type::not_eof(ch);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<std::size_t>(count));
        return count;
    }
    int sync() override {
        if (!pending_.empty())
            write_(pending_);
        pending_.clear();
        return 0;
    }

  private:
    void (*write_)(std::string_view);
    std::string pending_;
};

} // namespace

std::ostream& standardOutput() {
    // The launcher's lines are best effort: a failed write changes no outcome.
    static FlushedBuffer buffer([](std::string_view text) { (void)writeStandardOutput(text); });
    static std::ostream stream(&buffer);
    return stream;
}

std::ostream& standardError() {
    static FlushedBuffer buffer(writeStandardError);
    static std::ostream stream(&buffer);
    return stream;
}

} // namespace velto::os
