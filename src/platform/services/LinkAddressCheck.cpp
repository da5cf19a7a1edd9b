/*
 * Checks a web address for excess length, control bytes and bidirectional text controls, and
 * renders an address as printable text. Fault stops at the first problem and describes it, while
 * Printable escapes the same characters rather than refusing them. Both rely on the same two
 * tests, so what one reports the other makes visible.
 */
#include "platform/services/LinkAddressCheck.h"

#include <array>
#include <cstdint>

namespace ashfront {

namespace {

// Takes unsigned char because a signed one would make UTF-8 bytes from 0x80 up negative, and so
// less than 0x20.
bool IsControlByte(unsigned char byte) { return byte < 0x20 || byte == 0x7f; }

struct BidiControl {
    std::string_view utf8;
    std::uint16_t codePoint;
};

// Each entry pairs the UTF-8 bytes to match with the code point that Printable writes out.
constexpr std::array<BidiControl, 12> kBidiControls{{
    {"\xE2\x80\xAA", 0x202A}, {"\xE2\x80\xAB", 0x202B}, {"\xE2\x80\xAC", 0x202C}, {"\xE2\x80\xAD", 0x202D},
    {"\xE2\x80\xAE", 0x202E}, {"\xE2\x81\xA6", 0x2066}, {"\xE2\x81\xA7", 0x2067}, {"\xE2\x81\xA8", 0x2068},
    {"\xE2\x81\xA9", 0x2069}, {"\xE2\x80\x8E", 0x200E}, {"\xE2\x80\x8F", 0x200F}, {"\xD8\x9C", 0x061C},
}};

// The bidirectional control that starts at the front of text, if any.
const BidiControl* BidiControlAt(std::string_view text) {
    for (const BidiControl& control : kBidiControls)
        if (text.starts_with(control.utf8)) return &control;
    return nullptr;
}

void AppendHex(std::string& out, unsigned value, int digits) {
    constexpr char kHex[] = "0123456789abcdef";
    // Goes from the highest digit down, keeping leading zeros: 0x061C with 4 digits uses shifts
    // 12, 8, 4 and 0 and gives "061c".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xf];
}

}  // namespace

std::string LinkAddressCheck::Fault(std::string_view address) {
    // Length first: the other checks then never walk a huge text.
    if (address.size() > kMaxBytes)
        return "the address is " + std::to_string(address.size()) + " bytes long, longer than " +
               std::to_string(kMaxBytes);
    for (const char c : address)
        if (IsControlByte(static_cast<unsigned char>(c))) return "the address holds control characters";
    // Trying every byte offset gives no false match in valid UTF-8, as a lead byte never occurs
    // inside another character.
    for (std::size_t i = 0; i < address.size(); ++i)
        if (BidiControlAt(address.substr(i))) return "the address holds bidirectional text controls";
    return {};
}

std::string LinkAddressCheck::Printable(std::string_view address) {
    const std::string_view shown = address.substr(0, kShownBytes);
    std::string printable;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto byte = static_cast<unsigned char>(shown[i]);
        if (const BidiControl* control = BidiControlAt(shown.substr(i))) {
            printable += "\\u";
            AppendHex(printable, control->codePoint, 4);
            // The loop adds one more, so a three-byte control moves i by 2 here and 3 in all.
            i += control->utf8.size() - 1;
        } else if (IsControlByte(byte)) {
            printable += "\\x";
            AppendHex(printable, byte, 2);
        } else {
            printable += shown[i];
        }
    }
    // Gives the full size, not the number of bytes cut off.
    if (shown.size() < address.size()) printable += "... (" + std::to_string(address.size()) + " bytes)";
    return printable;
}

}  // namespace ashfront
