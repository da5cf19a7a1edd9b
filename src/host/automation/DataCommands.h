#pragma once

namespace ashfront {

class CommandLine;
class CommandTable;
class FetchService;
class FolderFileStore;
class JsonWriter;

// The commands that watch what a run keeps and fetches: files, fetches.
class DataCommands {
public:
    DataCommands(FolderFileStore& files, FetchService& web) : files_(files), web_(web) {}

    void Register(CommandTable& table);

private:
    void Files(const CommandLine& command, JsonWriter& answer);
    void Fetches(const CommandLine& command, JsonWriter& answer);

    FolderFileStore& files_;
    FetchService& web_;
};

}  // namespace ashfront
