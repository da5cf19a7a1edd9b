#pragma once

namespace ashfront {

class BackgroundPictureDecoder;
class CommandLine;
class CommandTable;
class FetchService;
class FolderFileStore;
class JsonWriter;

// The commands that watch what a run keeps and fetches: files, fetches and the pictures being decoded.
class DataCommands {
public:
    DataCommands(FolderFileStore& files, FetchService& web, BackgroundPictureDecoder& decoder)
        : files_(files), web_(web), decoder_(decoder) {}

    void Register(CommandTable& table);

private:
    void Files(const CommandLine& command, JsonWriter& answer);
    void Fetches(const CommandLine& command, JsonWriter& answer);

    FolderFileStore& files_;
    FetchService& web_;
    BackgroundPictureDecoder& decoder_;
};

}  // namespace ashfront
