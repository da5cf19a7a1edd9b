#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ashfront {

// The name of every saved-progress key. Each member's name is its key text.
class StaticKey {
public:
    StaticKey() = delete;

    static constexpr std::string_view GameFirstRun = "GameFirstRun";
    static constexpr std::string_view LevelToPlay = "LevelToPlay";
    static constexpr std::string_view LevelKillShot = "LevelKillShot";
    static constexpr std::string_view LevelHeadShot = "LevelHeadShot";
    static constexpr std::string_view MiniMapSize = "MiniMapSize";

    static constexpr std::string_view Cash = "Cash";
    static constexpr std::string_view Medal = "Medal";
    static constexpr std::string_view Star = "Star";
    static constexpr std::string_view HealthPack = "HealthPack";
    static constexpr std::string_view Grenade = "Grenade";
    static constexpr std::string_view Armor = "Armor";

    static constexpr std::string_view TotalEnemyKillShot = "TotalEnemyKillShot";
    static constexpr std::string_view TotalEnemyKillHeadShot = "TotalEnemyKillHeadShot";
    static constexpr std::string_view ShotAccuracy = "ShotAccuracy";
    static constexpr std::string_view LongestShot = "LongestShot";
    static constexpr std::string_view GamePlayTime = "GamePlayTime";
    static constexpr std::string_view TotalMedals = "TotalMedals";

    static constexpr std::string_view PrimaryWeapon = "PrimaryWeapon";
    static constexpr std::string_view SecondaryWeapon = "SecondaryWeapon";
    static constexpr std::string_view RFPSPrimaryWeapon = "RFPSPrimaryWeapon";
    static constexpr std::string_view RFPSSecondaryWeapon = "RFPSSecondaryWeapon";
    static constexpr std::string_view LastWeaponSelectInInventory = "LastWeaponSelectInInventory";

    static constexpr std::string_view SoundOnOff = "SoundOnOff";
    static constexpr std::string_view MusicOnOff = "MusicOnOff";
    static constexpr std::string_view GraphicHighLow = "GraphicHighLow";
    static constexpr std::string_view AutoFireOnOff = "AutoFireOnOff";
    static constexpr std::string_view AIMSensitivity = "AIMSensitivity";
    static constexpr std::string_view GlobalSoundsVolume = "GlobalSoundsVolume";
    static constexpr std::string_view GlobalUISoundsVolume = "GlobalUISoundsVolume";
    static constexpr std::string_view GlobalMusicVolume = "GlobalMusicVolume";

    static constexpr std::string_view LastStoryIndex = "LastStoryIndex";
    // Non-zero once the player has done all that the first level's prompts teach.
    static constexpr std::string_view FirstLevelPromptsDone = "FirstLevelPromptsDone";

    // Names that are joined with a number (see the composers below).
    static constexpr std::string_view LastLevelIndex = "LastLevelIndex";
    static constexpr std::string_view StoryLevelCompleted = "StoryLevelCompleted";
    static constexpr std::string_view ItemBuyStatus = "ItemBuyStatus";
    static constexpr std::string_view QuestCompleted = "QuestCompleted";
    static constexpr std::string_view RewardClaimed = "RewardClaimed";

    // Declared for completeness of the saved state; nothing reads or writes them.
    static constexpr std::string_view StoryCompleted = "StoryCompleted";
    static constexpr std::string_view StoryLevelStars = "StoryLevelStars";

    // The composed keys: the number in plain decimal (a minus sign when negative, no padding),
    // story numbers before the name ("2LastLevelIndex"), weapon and quest numbers after it
    // ("ItemBuyStatus3", "QuestCompleted4").
    static std::string StoryKey(std::int32_t story, std::string_view name);
    static std::string NumberedKey(std::string_view name, std::int32_t number);
};

}  // namespace ashfront
