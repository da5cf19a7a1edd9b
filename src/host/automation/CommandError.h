#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace ashfront {

// Why a command failed. The session answers {"ok": false, "error": what()} and reads on; a
// handler throws it before it has changed anything.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // usage is the command as it should have been written, e.g. "step [N] [DT]".
    static CommandError BadArguments(std::string_view usage) {
        return CommandError("bad arguments, expected: " + std::string(usage));
    }
};

}  // namespace ashfront
