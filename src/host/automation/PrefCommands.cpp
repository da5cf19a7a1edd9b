/*
 * Runs the actions of one command through a map from word to member function, and reads or changes
 * a PrefStore. Changes go through SaveOrUndo, which notes the old entry, applies the change and
 * commits, and on failure puts the old entry back before it throws. Argument 0 is the action word,
 * so an action's own arguments start at 1.
 */
#include "host/automation/PrefCommands.h"

#include <limits>
#include <type_traits>
#include <utility>
#include <variant>

#include "host/automation/CommandError.h"
#include "host/automation/CommandTable.h"
#include "platform/services/PrefStore.h"

namespace ashfront {

namespace {

constexpr const char* kUsage = "pref get KEY | pref set int|float|string KEY VALUE | pref delete KEY | pref dump";

const char* TypeName(PrefStore::Type type) {
    switch (type) {
        case PrefStore::Type::Int: return "int";
        case PrefStore::Type::Float: return "float";
        case PrefStore::Type::String: return "string";
    }
    return "string";
}

void WriteEntry(JsonWriter& answer, const PrefStore::Entry& entry) {
    answer.Field("type", TypeName(entry.type()));
    answer.Key("value");
    // The type held in the variant picks the Value overload. The lambda is compiled for each
    // alternative, so a type the writer cannot take stops the build.
    std::visit([&](const auto& value) { answer.Value(value); }, entry.value);
}

}  // namespace

PrefCommands::PrefCommands(PrefStore& prefs)
    : prefs_(prefs),
      actions_{{"get", &PrefCommands::Get},
               {"set", &PrefCommands::Set},
               {"delete", &PrefCommands::Delete},
               {"dump", &PrefCommands::Dump}} {}

void PrefCommands::Register(CommandTable& table) { table.Add("pref", *this, &PrefCommands::Pref); }

void PrefCommands::Pref(const CommandLine& command, JsonWriter& answer) {
    const auto action = actions_.find(command.argument(0));
    if (action == actions_.end()) throw CommandError::BadArguments(kUsage);
    (this->*action->second)(command, answer);
}

void PrefCommands::Get(const CommandLine& command, JsonWriter& answer) {
    if (command.argumentCount() != 2) throw CommandError::BadArguments("pref get KEY");
    // A missing key is not an error: both fields are answered as null.
    if (const std::optional<PrefStore::Entry> entry = Find(command.argument(1)))
        WriteEntry(answer, *entry);
    else
        answer.Key("type").Null().Key("value").Null();
}

void PrefCommands::Set(const CommandLine& command, JsonWriter&) {
    static constexpr const char* kSetUsage = "pref set int|float|string KEY VALUE";
    const std::string_view type = command.argument(1);
    const std::string_view key = command.argument(2);
    // The key is tested by itself because a string value may be any number of words, or none, so
    // the argument count means nothing until that type is ruled out.
    if (key.empty()) throw CommandError::BadArguments(kSetUsage);
    if (type == "string") {
        // The rest of the line, spaces and all; nothing at all is the empty text.
        const std::string_view text = command.TextFrom(3);
        SaveOrUndo(key, [&] { prefs_.SetString(key, text); });
        return;
    }
    // A number is a single word: set, the type, the key and the value make four.
    if (command.argumentCount() != 4) throw CommandError::BadArguments(kSetUsage);
    if (type == "int") {
        const auto value = command.IntArgument(3);
        using Limits = std::numeric_limits<std::int32_t>;
        // The empty result is ruled out before it is read, and the range before the narrowing
        // cast, so 2147483648 is refused and not wrapped to a negative number.
        if (!value || *value < Limits::min() || *value > Limits::max())
            throw CommandError("bad arguments, expected a 32-bit integer VALUE");
        SaveOrUndo(key, [&] { prefs_.SetInt(key, static_cast<std::int32_t>(*value)); });
    } else if (type == "float") {
        const auto value = command.FloatArgument(3);
        if (!value) throw CommandError("bad arguments, expected a finite float VALUE");
        SaveOrUndo(key, [&] { prefs_.SetFloat(key, *value); });
    } else {
        throw CommandError::BadArguments(kSetUsage);
    }
}

void PrefCommands::Delete(const CommandLine& command, JsonWriter&) {
    if (command.argumentCount() != 2) throw CommandError::BadArguments("pref delete KEY");
    const std::string_view key = command.argument(1);
    SaveOrUndo(key, [&] { prefs_.DeleteKey(key); });
}

void PrefCommands::Dump(const CommandLine& command, JsonWriter& answer) {
    if (command.argumentCount() != 1) throw CommandError::BadArguments("pref dump");
    answer.Key("prefs").BeginObject();
    for (const PrefStore::Entry& entry : prefs_.Dump()) {
        answer.Key(entry.key).BeginObject();
        WriteEntry(answer, entry);
        answer.EndObject();
    }
    answer.EndObject();
}

std::optional<PrefStore::Entry> PrefCommands::Find(std::string_view key) const {
    // The store tells a key's type only through its listing.
    for (PrefStore::Entry& entry : prefs_.Dump())
        if (entry.key == key) return std::move(entry);
    return std::nullopt;
}

void PrefCommands::SaveOrUndo(std::string_view key, const std::function<void()>& change) {
    // Must be read before the change runs, or the undo would put back the new value.
    const std::optional<PrefStore::Entry> before = Find(key);
    change();
    const std::optional<std::string> failure = prefs_.Commit();
    if (!failure) return;
    // Without this the store would go on holding a value that the answer reports as not saved. If
    // 5 was stored and setting 7 fails, 5 is set again.
    Restore(key, before);
    prefs_.Commit();  // the file still holds the value from before, whatever this answers
    throw CommandError("not saved: " + *failure);
}

void PrefCommands::Restore(std::string_view key, const std::optional<PrefStore::Entry>& before) {
    // No earlier entry means the key did not exist, so undoing the change is deleting it.
    if (!before) {
        prefs_.DeleteKey(key);
        return;
    }
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // Choosing the setter by the held type brings back the key's type along with its
            // value, even when the change had replaced an int with a string.
            if constexpr (std::is_same_v<T, std::int32_t>) prefs_.SetInt(key, value);
            else if constexpr (std::is_same_v<T, float>) prefs_.SetFloat(key, value);
            else prefs_.SetString(key, value);
        },
        before->value);
}

}  // namespace ashfront
