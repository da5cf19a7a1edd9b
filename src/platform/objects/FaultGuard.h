#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/services/AppShell.h"

namespace ashfront {

// Runs one call of game code; a fault ends that call with an error line and nothing more.
// Answers whether the call ran to its end.
template <class Call>
bool RunGuarded(AppShell& shell, std::string_view what, Call&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& fault) {
        shell.Error(std::string(what) + " failed: " + fault.what());
    } catch (...) {
        shell.Error(std::string(what) + " failed with an unknown fault");
    }
    return false;
}

}  // namespace ashfront
