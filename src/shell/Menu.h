#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/objects/Behaviour.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace ashfront {

// The menu controller: holds the menu's full-screen panels and switches between them, and
// carries every button handler of the menu that is not a row's own: navigation, the play
// button, the settings, the shop's buttons and pop-ups, the store links, the exit and the
// free-currency videos. A navigation handler refreshes its target screen, hides every panel,
// then shows the target.
class Menu : public Behaviour {
public:
    // The shop finds the menu by this name to raise its purchase pop-ups.
    static constexpr const char* kObjectName = "Menu";

    Ref<GameObject> menuScreen, medalScreen, scoreScreen, inventoryScreen, storyAndLevelScreen, settingScreen,
        loadingScreen, exitScreen, popUpSuccessfulScreen, popUpFaildScreen;
    Ref<Image> loadingTopImage;
    Ref<Label> loadingScreenProgress;
    // The weapon display, shown only together with the shop.
    Ref<GameObject> guns;

    // Where the store and privacy buttons lead; https only.
    std::string storeAddress = "https://play.google.com";
    std::string developerId = "Velmarin";
    std::string privacyPolicyAddress = "https://www.velmarin.com/privacy";

    void Start() override;

    // Navigation.
    void GoToMenuScreen();
    void BackToMenuScreen();
    void GoToMissionScreen();
    void GoToMedalScreen();
    void GoToScoreScreen();
    void GoToInventoryScreen(int i);
    void GoToStoryAndLevelScreen();
    void GoToSettingScreen();

    // Leaving the game, and the links out of it.
    void GoToExitScreen();
    void _Yes_ExitGame();
    void _No_ExitGame();
    void RateUs();
    void MoreGames();
    void PrivacyPolicy();

    // Free currency for a watched video.
    void ShowRewardedVideCash();
    void ShowRewardedVideMedal();

    // The shop's buttons and its purchase pop-ups.
    void ItemBuyFromInventory();
    void ItemUseFromInventory();
    void NextInventoryWeapon();
    void PreviousInventoryWeapon();
    void GoToPopUpSuccessfulScreen();
    void GoToPopUpFaildScreen();
    void BackFromPopUpScreen();

    // Settings.
    void SoundOnButtonClicked();
    void SoundOffButtonClicked();
    void MusicOnButtonClicked();
    void MusicOffButtonClicked();
    void AutoFireOnButtonClicked();
    void AutoFireOffButtonClicked();
    void GraphicHighButtonClicked();
    void GraphicLowButtonClicked();
    void AIMSensitivityButtonClicked(float val);

    void GamePlayButtonClicked();
    void nextbtn() {}

    static void Reflect(TypeBuilder<Menu>& type);

private:
    void DisableAllScreen();
    void SetSoundVolumes(std::int32_t on);
    void SetMusicVolume(std::int32_t on);
    void LoadAsynchronously(const std::string& sceneName);
    // The exit dialog's message: the scene's promise of saved progress only while it holds.
    void WriteFarewell();

    std::int32_t temp = 0;  // 1 while the shop was opened from the main menu
    std::optional<std::string> savedFarewell_;  // the scene's own message, kept at the first exit
};

}  // namespace ashfront
