#pragma once

#include "host/automation/ObjectLocator.h"

namespace ashfront {

class CommandLine;
class CommandTable;
class GameObject;
class HostRuntime;
class JsonWriter;
class UiSystem;

// The commands that read the screen and the object tree: get, find, tree.
class ObjectCommands {
public:
    explicit ObjectCommands(HostRuntime& host);

    void Register(CommandTable& table);

private:
    // These three share the signature that CommandTable::Add expects of a member handler.
    void Get(const CommandLine& command, JsonWriter& answer);
    void Find(const CommandLine& command, JsonWriter& answer);
    void Tree(const CommandLine& command, JsonWriter& answer);

    void WriteUiFields(const GameObject& object, JsonWriter& answer) const;
    // The model shown on the object, the clip it plays and how far into it.
    static void WriteModel(const GameObject& object, JsonWriter& answer);
    static void WriteTransform(const GameObject& object, JsonWriter& answer);
    static void WriteTree(const GameObject& object, JsonWriter& answer);

    const UiSystem& ui_;
    ObjectLocator objects_;
};

}  // namespace ashfront
