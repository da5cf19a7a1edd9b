#pragma once

#include <string>

namespace ashfront {

// The desktop's own browser, reached through xdg-open.
class XdgSystemBrowser {
public:
    // Empty when the address was handed on, else why it could not be.
    static std::string Open(const std::string& address);
};

}  // namespace ashfront
