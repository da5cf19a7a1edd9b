#pragma once

#include <string>
#include <string_view>

namespace ashfront {

// The web addresses the menu opens: only https ones, with their query values escaped.
class WebAddress {
public:
    WebAddress() = delete;

    // An https address with a host and nothing that would need escaping, that LinkAddressCheck
    // passes too. The text that says why not, or empty.
    static std::string CheckSecure(std::string_view address);
    // base + path + "?" + key + "=" + the value, escaped as a query value.
    static std::string WithQuery(std::string_view base, std::string_view path, std::string_view key, std::string_view value);
};

}  // namespace ashfront
