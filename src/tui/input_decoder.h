#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tui/key.h"

namespace velto::tui {

// Turns the bytes a terminal sends into keys. Pure: it knows nothing of time,
// so a caller that gets no more bytes within `pendingTimeout()` calls `flush()`
// to settle what is held back (a lone Escape, an unfinished sequence).
class InputDecoder {
  public:
    // Decodes every complete key in `bytes` (appended to what was held back)
    // and holds back a trailing incomplete one.
    std::vector<Key> feed(std::string_view bytes);

    // Settles the bytes held back as if nothing more will follow: a lone
    // Escape becomes the Escape key, ESC plus one character that might have
    // begun a sequence becomes that character with Alt, a cut-off sequence is
    // dropped, a cut-off UTF-8 character becomes U+FFFD, an unfinished paste
    // ends with what has arrived.
    std::vector<Key> flush();

    bool hasPending() const { return inPaste_ || inAbandonedSequence_ || !pending_.empty(); }

    // How long to wait for more bytes before calling flush(), or none when
    // nothing is held back. A paste gets longer than a key sequence.
    std::optional<std::chrono::milliseconds> pendingTimeout() const;

    static constexpr std::chrono::milliseconds escapeTimeout{40};
    static constexpr std::chrono::milliseconds pasteTimeout{1000};

  private:
    void decode(std::vector<Key>& out, bool final);
    bool decodePaste(std::vector<Key>& out, bool final);
    // Drops what arrives of an overlong sequence; returns where its bytes end.
    std::size_t skipAbandonedSequence(std::size_t pos, bool final);

    std::string pending_;
    bool inPaste_ = false;
    bool inAbandonedSequence_ = false; // an overlong sequence is being dropped
    std::size_t pasteScanned_ = 0;     // bytes of the paste already searched for its end
};

} // namespace velto::tui
