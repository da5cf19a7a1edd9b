#pragma once

#include <filesystem>

namespace ashfront {

class HostRuntime;

// The game in a window: SDL events into the device input, a frame of the game, then the frame
// drawn and shown, paced by the display's vertical sync. F11 switches to full screen.
class WindowedRun {
public:
    WindowedRun(HostRuntime& host, std::filesystem::path artFolder) : host_(host), artFolder_(std::move(artFolder)) {}

    // Plays until the game quits or the window is closed; throws std::runtime_error when no
    // window can be opened.
    int Run();

private:
    HostRuntime& host_;
    std::filesystem::path artFolder_;
};

}  // namespace ashfront
