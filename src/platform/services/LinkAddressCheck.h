#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ashfront {

// What no address the game opens may hold, whoever wrote it (a scene or a downloaded catalogue).
// A control character would let one address hand the opener more than itself; a bidirectional
// text control (U+202A..U+202E, U+2066..U+2069, U+200E, U+200F, U+061C in UTF-8) makes the
// address read differently from where it leads; and no real store link is longer than kMaxBytes.
class LinkAddressCheck {
public:
    LinkAddressCheck() = delete;

    static constexpr std::size_t kMaxBytes = 2048;

    // Why the address may not be opened ("the address holds control characters", ...), or empty.
    static std::string Fault(std::string_view address);
    // The address as one log line can show it: control bytes written as \xNN, bidirectional
    // controls as \uNNNN, and past kShownBytes cut off with the full length said.
    static std::string Printable(std::string_view address);

private:
    static constexpr std::size_t kShownBytes = 200;
};

}  // namespace ashfront
