#pragma once

#include <functional>
#include <map>
#include <string>

namespace ashfront {

class CommandLine;
class CommandTable;
class JsonWriter;
class PrefStore;

// The "pref" command: reads and writes the saved-data store through the same PrefStore the game
// uses, so a value set here is a value the game finds.
class PrefCommands {
public:
    explicit PrefCommands(PrefStore& prefs);

    void Register(CommandTable& table);

private:
    using Action = void (PrefCommands::*)(const CommandLine&, JsonWriter&);

    void Pref(const CommandLine& command, JsonWriter& answer);
    void Get(const CommandLine& command, JsonWriter& answer);
    void Set(const CommandLine& command, JsonWriter& answer);
    void Delete(const CommandLine& command, JsonWriter& answer);
    void Dump(const CommandLine& command, JsonWriter& answer);

    PrefStore& prefs_;
    std::map<std::string, Action, std::less<>> actions_;
};

}  // namespace ashfront
