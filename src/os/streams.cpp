#include "os/streams.h"

#include <ostream>
#include <streambuf>
#include <string>

namespace velto::os {
namespace {

class StandardOutputBuffer : public std::streambuf {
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
            writeStandardOutput(pending_);
        pending_.clear();
        return 0;
    }

  private:
    std::string pending_;
};

} // namespace

std::ostream& standardOutput() {
    static StandardOutputBuffer buffer;
    static std::ostream stream(&buffer);
    return stream;
}

} // namespace velto::os
