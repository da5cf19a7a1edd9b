#pragma once

namespace ashfront {

class CommandLine;
class CommandTable;
class JsonWriter;
class LocalAdService;
class SoundSystem;

// The commands that watch and steer the sound and advert services: sound, ads.
class ServiceCommands {
public:
    ServiceCommands(SoundSystem& sound, LocalAdService& ads) : sound_(sound), ads_(ads) {}

    void Register(CommandTable& table);

private:
    void Sound(const CommandLine& command, JsonWriter& answer);
    void Ads(const CommandLine& command, JsonWriter& answer);

    SoundSystem& sound_;
    LocalAdService& ads_;
};

}  // namespace ashfront
