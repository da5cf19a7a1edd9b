#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "host/automation/CommandLine.h"
#include "host/automation/JsonWriter.h"

namespace ashfront {

// A command's work: it reads its arguments and writes the fields of its answer after "ok": true,
// or throws CommandError (or any std::exception) to fail.
using CommandHandler = std::function<void(const CommandLine& command, JsonWriter& answer)>;

// The commands of a session by their word, and the one-line answer each gives.
class CommandTable {
public:
    // Throws std::logic_error when the word is taken: two subsystems must not both answer it.
    void Add(std::string name, CommandHandler handler);
    // A member function of a command group as the handler.
    template <class Group>
    void Add(std::string name, Group& group, void (Group::*handler)(const CommandLine&, JsonWriter&)) {
        Add(std::move(name), [&group, handler](const CommandLine& command, JsonWriter& answer) {
            (group.*handler)(command, answer);
        });
    }
    bool Has(std::string_view name) const { return handlers_.find(name) != handlers_.end(); }

    // Runs the command on the line and answers {"ok": true, ...} or {"ok": false, "error": why}.
    // The text is valid until the next call.
    const std::string& Answer(std::string_view line);

private:
    std::string Run(const CommandLine& command);

    std::map<std::string, CommandHandler, std::less<>> handlers_;
    JsonWriter answer_;
};

}  // namespace ashfront
