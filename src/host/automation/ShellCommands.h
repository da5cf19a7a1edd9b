#pragma once

namespace ashfront {

class CommandLine;
class CommandTable;
class JsonWriter;
class ShellService;

// The commands that watch the app around the game and end it: log, opened, quit.
class ShellCommands {
public:
    explicit ShellCommands(ShellService& shell) : shell_(shell) {}

    void Register(CommandTable& table);

private:
    void Log(const CommandLine& command, JsonWriter& answer);
    void Opened(const CommandLine& command, JsonWriter& answer);
    void Quit(const CommandLine& command, JsonWriter& answer);

    ShellService& shell_;
};

}  // namespace ashfront
