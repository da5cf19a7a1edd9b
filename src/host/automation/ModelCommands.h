#pragma once

namespace ashfront {

class CommandLine;
class CommandTable;
class JsonWriter;
class ModelLibrary;

// The command that lists the models read so far: models.
class ModelCommands {
public:
    explicit ModelCommands(const ModelLibrary& models) : models_(models) {}

    void Register(CommandTable& table);

private:
    void Models(const CommandLine& command, JsonWriter& answer);

    const ModelLibrary& models_;
};

}  // namespace ashfront
