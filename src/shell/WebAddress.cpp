/*
 * Answers with the first fault an address has, or builds an address with one escaped query value;
 * neither keeps any state.
 */
#include "shell/WebAddress.h"

#include <cctype>

#include "platform/services/LinkAddressCheck.h"

namespace ashfront {

namespace {

constexpr std::string_view kScheme = "https://";

// Takes an unsigned char because isalnum is undefined for negative values, which bytes above 0x7F
// can be as plain char.
bool Unreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

}  // namespace

std::string WebAddress::CheckSecure(std::string_view address) {
    if (!address.starts_with(kScheme)) return "expected an https address";
    const std::string_view rest = address.substr(kScheme.size());
    if (rest.empty() || rest.front() == '/') return "the address names no host";
    if (std::string fault = LinkAddressCheck::Fault(address); !fault.empty()) return fault;
    for (const char c : address)
        if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ' || c == '"' || c == '<' || c == '>' || c == '\\')
            return "the address holds a character that must be escaped";
    return {};
}

std::string WebAddress::WithQuery(std::string_view base, std::string_view path, std::string_view key, std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string address;
    // Room for the worst case: every value byte grows to three characters, and the 2 is for "?"
    // and "=".
    address.reserve(base.size() + path.size() + key.size() + value.size() * 3 + 2);
    address.append(base).append(path).append("?").append(key).append("=");
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (Unreserved(byte)) {
            address.push_back(c);
        } else {
            // Works byte by byte: a space (0x20) becomes %20, and a two-byte UTF-8 character such
            // as C3 A9 becomes %C3%A9.
            address.push_back('%');
            address.push_back(kHex[byte >> 4]);
            address.push_back(kHex[byte & 0x0F]);
        }
    }
    return address;
}

}  // namespace ashfront
