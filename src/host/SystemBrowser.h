#pragma once

#include <string>

namespace ashfront {

// Where an http or https address is opened for the player: the desktop's own browser through
// xdg-open, or a new tab beside the game's page in the browser build.
class SystemBrowser {
public:
    // Empty when the address was handed on, else why it could not be.
    static std::string Open(const std::string& address);
};

}  // namespace ashfront
