/*
 * Lets a session inspect and steer a fight: each handler checks its arguments, looks up its target
 * in the current world, then acts or reports through EnemyKit and ShooterKit. Nothing found is
 * kept between commands, so a change of scene needs no reset here. The enemies and kill commands
 * share one numbering, the positions in the list LevelEnemies returns. Failures leave as
 * CommandError, thrown before the handler changes anything.
 */
#include "host/automation/CombatCommands.h"

#include <cmath>
#include <string>

#include "host/automation/CommandError.h"
#include "host/automation/CommandTable.h"
#include "host/HostRuntime.h"
#include "host/ObjectPath.h"
#include "platform/kits/EnemyKit.h"
#include "platform/kits/ShooterKit.h"

namespace ashfront {

namespace {

// "-" stands for no value: a part or a tag the damage did not come with.
std::string OptionalWord(std::string_view word) { return word == "-" ? std::string() : std::string(word); }

}  // namespace

void CombatCommands::Register(CommandTable& table) {
    table.Add("enemies", *this, &CombatCommands::Enemies);
    table.Add("kill", *this, &CombatCommands::Kill);
    table.Add("ai", *this, &CombatCommands::Ai);
    table.Add("damage", *this, &CombatCommands::Damage);
    table.Add("trigger", *this, &CombatCommands::Trigger);
    table.Add("player", *this, &CombatCommands::Player);
}

// An index holds only as long as the same enemies stay active: when one leaves the list, those
// after it move down by one. Dead enemies that are still active keep their place.
std::vector<GameObject*> CombatCommands::LevelEnemies() const {
    std::vector<GameObject*> enemies;
    EnemyKit::ForEachEnemy(host_.world(), [&](GameObject& enemy) {
        if (enemy.activeInHierarchy()) enemies.push_back(&enemy);
    });
    return enemies;
}

// Turns a missing player into an error answer, so the handlers can use the reference without a
// test of their own.
GameObject& CombatCommands::PlayerOrFail() const {
    GameObject* player = ShooterKit::FindPlayer(host_.world());
    if (!player) throw CommandError("no player in this scene");
    return *player;
}

void CombatCommands::Enemies(const CommandLine& command, JsonWriter& answer) {
    if (command.argumentCount() != 0) throw CommandError::BadArguments("enemies");
    // Fetched once, as every path in the answer is worked out against the same roots.
    const auto roots = host_.world().Roots();
    const auto enemies = LevelEnemies();
    answer.Key("enemies").BeginArray();
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const GameObject& enemy = *enemies[i];
        // Counts on every object in the list having an NPCDamage; a change to what LevelEnemies
        // collects must keep that true, for kill as well.
        const NPCDamage& damage = *EnemyKit::Damage(enemy);
        const Vector3 at = enemy.transform().position();
        answer.BeginObject()
            .Field("index", i)
            .Field("path", ObjectPath::Of(enemy, roots))
            .Field("alive", !damage.dead())
            .Field("hp", damage.hitPoints())
            .Key("position")
            .Floats({at.x, at.y, at.z})
            .EndObject();
    }
    answer.EndArray();
}

void CombatCommands::Kill(const CommandLine& command, JsonWriter& answer) {
    constexpr std::string_view usage = "kill INDEX PART DISTANCE TAG";
    if (command.argumentCount() != 4) throw CommandError::BadArguments(usage);
    const auto index = command.IntArgument(0);
    const auto distance = command.FloatArgument(2);
    if (!index || !distance || !std::isfinite(*distance)) throw CommandError::BadArguments(usage);
    const auto enemies = LevelEnemies();
    // The sign is tested before the cast, which would turn a negative number into some unsigned
    // one. With three enemies, 0 to 2 pass and 3 is refused.
    if (*index < 0 || static_cast<std::size_t>(*index) >= enemies.size())
        throw CommandError("no enemy " + std::to_string(*index) + " (the level has " + std::to_string(enemies.size()) + ")");
    NPCDamage& damage = *EnemyKit::Damage(*enemies[static_cast<std::size_t>(*index)]);
    // Needed because LevelEnemies filters by activity, not by life, so a dead enemy can still be
    // addressed.
    if (damage.dead()) throw CommandError("enemy " + std::to_string(*index) + " is dead already");
    // "kill 0 - 12.5 -" passes an empty part and an empty tag with a distance of 12.5. All four
    // words must be given, so a value left out needs its "-".
    damage.Kill(OptionalWord(command.argument(1)), *distance, OptionalWord(command.argument(3)));
    answer.Field("hp", damage.hitPoints());
}

void CombatCommands::Ai(const CommandLine& command, JsonWriter&) {
    // Only these two exact words pass, so the comparison below can safely take anything but "on"
    // as off.
    if (command.argumentCount() != 1 || (command.argument(0) != "on" && command.argument(0) != "off"))
        throw CommandError::BadArguments("ai on|off");
    EnemyKit::SetAiEnabled(host_.world(), command.argument(0) == "on");
}

void CombatCommands::Damage(const CommandLine& command, JsonWriter& answer) {
    // A wrong number of arguments becomes an empty amount, so one test covers it along with
    // unreadable and negative values. An amount of 0 is accepted.
    const auto amount = command.argumentCount() == 1 ? command.FloatArgument(0) : std::nullopt;
    if (!amount || !std::isfinite(*amount) || *amount < 0.0f) throw CommandError::BadArguments("damage N");
    PlayerBody* body = ShooterKit::Body(PlayerOrFail());
    if (!body) throw CommandError("the player has no body");
    body->ApplyDamage(*amount);
    answer.Field("hp", body->hitPoints());
}

void CombatCommands::Trigger(const CommandLine& command, JsonWriter&) {
    // With a wrong number of arguments the word stays empty, matches no branch and ends in the
    // usage error. The player is looked up first, so in a scene without one that is the error
    // reported, even for a misspelt word.
    const std::string_view what = command.argumentCount() == 1 ? command.argument(0) : std::string_view();
    PlayerInput* input = ShooterKit::Input(PlayerOrFail());
    if (!input) throw CommandError("the player has no input");
    if (what == "fire") input->PressFire();
    else if (what == "grenade") input->PressGrenade();
    else if (what == "reload") input->PressReload();
    else if (what == "zoom") input->PressZoom();
    else throw CommandError::BadArguments("trigger fire|grenade|reload|zoom");
}

void CombatCommands::Player(const CommandLine& command, JsonWriter& answer) {
    if (command.argumentCount() != 0) throw CommandError::BadArguments("player");
    GameObject& player = PlayerOrFail();
    const PlayerBody* body = ShooterKit::Body(player);
    const WeaponsHolder* weapons = ShooterKit::Weapons(player);
    if (!body || !weapons) throw CommandError("the player has no body or no weapons");
    // May be null, in which case the magazine and the ammo are reported as 0 and the command still
    // succeeds.
    const Weapon* inHand = weapons->weaponInHand();
    // The slot is compared with the weapon count before it is used, so a player with too few
    // weapons for a grenade slot reports 0 grenades.
    const int grenades = WeaponsHolder::kGrenadeSlot < weapons->weaponCount() ? weapons->weapon(WeaponsHolder::kGrenadeSlot).ammo() : 0;
    answer.Field("hp", body->hitPoints())
        .Field("maxHp", body->maximumHitPoints())
        .Field("slot", weapons->currentWeaponSlot())
        .Field("magazine", inHand ? inHand->bulletsInMagazine() : 0)
        .Field("ammo", inHand ? inHand->ammo() : 0)
        .Field("grenades", grenades)
        .Field("zoom", weapons->aiming())
        .Field("clip", weapons->handClip().name)
        .Field("clipTime", weapons->handClip().seconds);
}

}  // namespace ashfront
