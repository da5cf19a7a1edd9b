#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "host/automation/CombatCommands.h"
#include "host/automation/CommandTable.h"
#include "host/automation/DataCommands.h"
#include "host/automation/ModelCommands.h"
#include "host/automation/ObjectCommands.h"
#include "host/automation/PrefCommands.h"
#include "host/automation/ServiceCommands.h"
#include "host/automation/ShellCommands.h"
#include "host/automation/TimeCommands.h"
#include "host/automation/UiCommands.h"

namespace ashfront {

class HostRuntime;

// The automation session: QA, the end-to-end tests and the benchmarks drive the real game with
// one command per line and read one line of JSON back for each. Between two commands the game
// stands still; only step and until run frames.
class AutomationServer {
public:
    explicit AutomationServer(HostRuntime& host);
    AutomationServer(const AutomationServer&) = delete;
    AutomationServer& operator=(const AutomationServer&) = delete;

    // Further commands for the subsystems that bring their own (sound, adverts, enemies, ...).
    // Throws std::logic_error when the word is taken.
    void AddCommand(std::string name, CommandHandler handler) { commands_.Add(std::move(name), std::move(handler)); }

    // Answers every command read from `in` on `out`, flushing each answer, until the input ends
    // or the game is asked to quit (by the quit command or by the game itself).
    void Run(std::istream& in, std::ostream& out);
    // One line in, its answer out; none for a note (a blank line or one starting with '#').
    std::optional<std::string> Answer(std::string_view line);

private:
    // Blank lines and lines whose first character is '#' are notes, not commands.
    static bool IsCommand(std::string_view line);

    HostRuntime& host_;
    CommandTable commands_;
    TimeCommands time_;
    ObjectCommands objects_;
    UiCommands ui_;
    PrefCommands prefs_;
    ShellCommands shell_;
    ServiceCommands services_;
    CombatCommands combat_;
    DataCommands data_;
    ModelCommands models_;
};

}  // namespace ashfront
