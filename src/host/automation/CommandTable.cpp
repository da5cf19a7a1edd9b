/*
 * Turns a command line into one JSON object by looking up its first word and running the handler
 * stored for it. Answer opens the object with "ok": true beforehand, so a handler only appends
 * fields. Run reduces an exception to a reason text, and a reason makes Answer start the object
 * over as a failure.
 */
#include "host/automation/CommandTable.h"

#include <exception>
#include <stdexcept>

namespace ashfront {

void CommandTable::Add(std::string name, CommandHandler handler) {
    if (Has(name)) throw std::logic_error("automation command \"" + name + "\" added twice");
    handlers_.emplace(std::move(name), std::move(handler));
}

const std::string& CommandTable::Answer(std::string_view line) {
    const CommandLine command(line);
    answer_.Clear();
    answer_.BeginObject().Field("ok", true);
    const std::string error = Run(command);
    if (!error.empty()) {
        // Whatever the handler wrote before it failed is dropped: a failure answers its reason only.
        answer_.Clear();
        answer_.BeginObject().Field("ok", false).Field("error", error);
    }
    answer_.EndObject();
    return answer_.text();
}

std::string CommandTable::Run(const CommandLine& command) {
    const auto found = handlers_.find(command.name());
    if (found == handlers_.end()) return "unknown command";
    try {
        found->second(command, answer_);
        return {};
    } catch (const std::exception& failure) {
        const std::string reason = failure.what();
        // Answer takes an empty text for success, so an exception without a message must still
        // yield some words.
        return reason.empty() ? "failed" : reason;
    } catch (...) {
        return "failed with an unknown fault";
    }
}

}  // namespace ashfront
