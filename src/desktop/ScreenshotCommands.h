#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace ashfront {

class CommandLine;
class GameView;
class HostRuntime;
class JsonWriter;

// The automation command that draws the game as it stands and saves it: screenshot FILE. A
// headless session has no context until the first screenshot asks for one; it is then made off
// screen and kept.
class ScreenshotCommands {
public:
    ScreenshotCommands(HostRuntime& host, std::filesystem::path artFolder);
    ~ScreenshotCommands();

    // screenshot FILE: draws the frame as it stands and writes it as a PNG.
    void Screenshot(const CommandLine& command, JsonWriter& answer);

private:

    HostRuntime& host_;
    std::filesystem::path artFolder_;
    std::unique_ptr<GameView> view_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace ashfront
