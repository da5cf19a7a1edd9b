#pragma once

#include <string>

namespace ashfront {

// Addresses the game opens, in a new tab beside the game's page.
class PageSystemBrowser {
public:
    // Empty when the address was handed on: the page cannot tell a blocked tab from an opened one.
    static std::string Open(const std::string& address);
};

}  // namespace ashfront
