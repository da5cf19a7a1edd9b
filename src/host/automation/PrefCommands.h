#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/PrefStore.h"

namespace ashfront {

class CommandLine;
class CommandTable;
class JsonWriter;

// The "pref" command: reads and writes the saved-data store through the same PrefStore the game
// uses, so a value set here is a value the game finds. A change is on disk when its answer is
// given; one the store could not save answers why and is taken back.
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

    std::optional<PrefStore::Entry> Find(std::string_view key) const;
    void SaveOrUndo(std::string_view key, const std::function<void()>& change);
    void Restore(std::string_view key, const std::optional<PrefStore::Entry>& before);

    PrefStore& prefs_;
    std::map<std::string, Action, std::less<>> actions_;
};

}  // namespace ashfront
