/*
 * Turns lines of text into calls on the game and writes one answer line for each command. The
 * constructor fills a single command table from the nine groups, Run loops over a stream, and
 * Answer handles one line, so it also serves a caller that has no streams.
 */
#include "host/automation/AutomationServer.h"

#include <istream>
#include <ostream>

#include "host/HostRuntime.h"

namespace ashfront {

AutomationServer::AutomationServer(HostRuntime& host)
    : host_(host),
      time_(host),
      objects_(host),
      ui_(host),
      prefs_(host.prefs()),
      shell_(host.shellService()),
      services_(host.soundSystem(), host.adService()),
      combat_(host),
      data_(host.dataFiles(), host.webFetch(), host.backgroundDecoder()),
      models_(host.models()) {
    time_.Register(commands_);
    objects_.Register(commands_);
    ui_.Register(commands_);
    prefs_.Register(commands_);
    shell_.Register(commands_);
    services_.Register(commands_);
    combat_.Register(commands_);
    data_.Register(commands_);
    models_.Register(commands_);
}

bool AutomationServer::IsCommand(std::string_view line) {
    // Only the very first character is compared with '#', so a '#' after leading spaces makes the
    // line a command.
    return line.find_first_not_of(" \t") != std::string_view::npos && !line.starts_with('#');
}

void AutomationServer::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // The quit request is tested before reading, so no further line is taken from the input after
    // it.
    while (!host_.shellService().quitRequested() && std::getline(in, line)) {
        // std::getline removes only the '\n'. A '\r' left behind would stick to the last word and
        // make a blank line look like a command.
        if (line.ends_with('\r')) line.pop_back();
        // Flushed at once: the client waits for this line before it writes the next command.
        if (const std::optional<std::string> answer = Answer(line)) out << *answer << '\n' << std::flush;
    }
}

std::optional<std::string> AutomationServer::Answer(std::string_view line) {
    if (!IsCommand(line)) return std::nullopt;
    std::string answer = commands_.Answer(line);
    // Whatever the command wrote is saved before the client hears the answer.
    host_.prefs().Commit();
    return answer;
}

}  // namespace ashfront
