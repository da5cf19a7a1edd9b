#include "native/XdgSystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace ashfront {

std::string XdgSystemBrowser::Open(const std::string& address) {
    // An argument vector and no shell: the address cannot become a command.
    std::string argument(address);
    char program[] = "xdg-open";
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) return "Could not start xdg-open to open " + address;
    // xdg-open hands the address on and exits; reap it without holding up the frame.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return {};
}

}  // namespace ashfront
