#pragma once

#include <vector>

namespace ashfront {

class CommandLine;
class CommandTable;
class GameObject;
class HostRuntime;
class JsonWriter;

// The commands that watch and steer a level's fight through the two kits: enemies, kill, ai,
// damage, player.
class CombatCommands {
public:
    explicit CombatCommands(HostRuntime& host) : host_(host) {}

    void Register(CommandTable& table);

private:
    // The enemies of the level being played (active in the hierarchy), in scene order.
    std::vector<GameObject*> LevelEnemies() const;
    GameObject& PlayerOrFail() const;

    void Enemies(const CommandLine& command, JsonWriter& answer);
    void Kill(const CommandLine& command, JsonWriter& answer);
    void Ai(const CommandLine& command, JsonWriter& answer);
    void Damage(const CommandLine& command, JsonWriter& answer);
    void Trigger(const CommandLine& command, JsonWriter& answer);
    void Player(const CommandLine& command, JsonWriter& answer);

    HostRuntime& host_;
};

}  // namespace ashfront
