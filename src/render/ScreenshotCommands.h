#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace ashfront {

class AutomationServer;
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

    void Register(AutomationServer& server);

private:
    void Screenshot(const CommandLine& command, JsonWriter& answer);

    HostRuntime& host_;
    std::filesystem::path artFolder_;
    std::unique_ptr<GameView> view_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace ashfront
