/*
 * Answers three automation commands from the ShellService. Register ties each command word to its
 * handler, and every handler refuses arguments before it calls the shell, so a mistyped command
 * throws without having taken or ended anything.
 */
#include "host/automation/ShellCommands.h"

#include "host/ShellService.h"
#include "host/automation/CommandError.h"
#include "host/automation/CommandTable.h"

namespace ashfront {

void ShellCommands::Register(CommandTable& table) {
    table.Add("log", *this, &ShellCommands::Log);
    table.Add("opened", *this, &ShellCommands::Opened);
    table.Add("quit", *this, &ShellCommands::Quit);
}

void ShellCommands::Log(const CommandLine& command, JsonWriter& answer) {
    if (command.argumentCount() != 0) throw CommandError::BadArguments("log");
    // The array is opened before the loop and closed after it, so a client gets an empty "lines"
    // array when there is nothing to report, not a missing field.
    answer.Key("lines").BeginArray();
    for (const ShellService::LogLine& line : shell_.TakeLogLines())
        answer.BeginObject().Field("level", LogLevelName(line.level)).Field("text", line.text).EndObject();
    answer.EndArray();
}

void ShellCommands::Opened(const CommandLine& command, JsonWriter& answer) {
    if (command.argumentCount() != 0) throw CommandError::BadArguments("opened");
    answer.Key("urls").BeginArray();
    for (const std::string& url : shell_.TakeOpenedUrls()) answer.Value(url);
    answer.EndArray();
}

void ShellCommands::Quit(const CommandLine& command, JsonWriter&) {
    if (command.argumentCount() != 0) throw CommandError::BadArguments("quit");
    // The session ends after this answer, the same way as when the game itself quits.
    shell_.Quit();
}

}  // namespace ashfront
