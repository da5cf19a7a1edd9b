/*
 * Answers the menu's buttons by switching panels, writing preferences and passing requests on to
 * the ads, the shop, the shell and the scene loader. Start applies the audio settings and opens
 * the main panel; after that the handlers do the work. Panel switches go through DisableAllScreen,
 * while the pop-ups are laid over what is already showing. The handlers share one piece of
 * navigation state, temp, which the shop sets and the story screen uses up. They reach
 * AudioClipFiles, UpdateUI, AdsManager and others through static instances, which must exist
 * before a handler runs.
 */
#include "shell/Menu.h"

#include <algorithm>
#include <string>

#include "content/GameData.h"
#include "frontend/GameInventory.h"
#include "frontend/GameStoryAndLevel.h"
#include "platform/services/AppShell.h"
#include "platform/services/Host.h"
#include "platform/services/PrefStore.h"
#include "platform/services/SceneLoader.h"
#include "platform/services/SoundService.h"
#include "progress/StaticKey.h"
#include "promo/AdsManager.h"
#include "shell/AudioClipFiles.h"
#include "shell/LoadingScreen.h"
#include "shell/UpdateUI.h"
#include "shell/WebAddress.h"

namespace ashfront {

namespace {

// These two go into AdsManager's rewardAmount just before a video is requested.
constexpr std::int32_t kFreeCash = 25;
constexpr std::int32_t kFreeMedals = 3;
// Limits for the stored aim sensitivity: a value of 0 is kept as 0.1 and a value of 1 as 0.9.
constexpr float kMinimumAim = 0.1f;
constexpr float kMaximumAim = 0.9f;

// Looks the instance up at each call, so AudioClipFiles has to be alive whenever a handler runs.
void Click() { AudioClipFiles::instance->PlayUIButtonSound(); }

}  // namespace

// The strings are registered separately from the C++ members and repeat their spelling, odd ones
// such as "popUpFaildScreen" included. Renaming a member does not change its string, and changing
// a string changes the name that a lookup by text has to use.
void Menu::Reflect(TypeBuilder<Menu>& type) {
    // A field's check returns its complaint as text, and an empty text means the value is
    // accepted. Both address fields share this one.
    const auto secure = [](const std::string& address) { return WebAddress::CheckSecure(address); };
    type.Field("menuScreen", &Menu::menuScreen)
        .Field("medalScreen", &Menu::medalScreen)
        .Field("scoreScreen", &Menu::scoreScreen)
        .Field("inventoryScreen", &Menu::inventoryScreen)
        .Field("storyAndLevelScreen", &Menu::storyAndLevelScreen)
        .Field("settingScreen", &Menu::settingScreen)
        .Field("loadingScreen", &Menu::loadingScreen)
        .Field("exitScreen", &Menu::exitScreen)
        .Field("popUpSuccessfulScreen", &Menu::popUpSuccessfulScreen)
        .Field("popUpFaildScreen", &Menu::popUpFaildScreen)
        .Field("loadingTopImage", &Menu::loadingTopImage)
        .Field("loadingScreenProgress", &Menu::loadingScreenProgress)
        .Field("guns", &Menu::guns)
        .Field("storeAddress", &Menu::storeAddress, secure)
        .Field("developerId", &Menu::developerId,
               [](const std::string& id) { return id.empty() ? std::string("expected a developer id") : std::string(); })
        .Field("privacyPolicyAddress", &Menu::privacyPolicyAddress, secure)
        .Method("GoToMenuScreen", &Menu::GoToMenuScreen)
        .Method("BackToMenuScreen", &Menu::BackToMenuScreen)
        .Method("GoToMissionScreen", &Menu::GoToMissionScreen)
        .Method("GoToMedalScreen", &Menu::GoToMedalScreen)
        .Method("GoToScoreScreen", &Menu::GoToScoreScreen)
        .Method("GoToInventoryScreen", &Menu::GoToInventoryScreen)
        .Method("GoToStoryAndLevelScreen", &Menu::GoToStoryAndLevelScreen)
        .Method("GoToSettingScreen", &Menu::GoToSettingScreen)
        .Method("GoToExitScreen", &Menu::GoToExitScreen)
        .Method("_Yes_ExitGame", &Menu::_Yes_ExitGame)
        .Method("_No_ExitGame", &Menu::_No_ExitGame)
        .Method("RateUs", &Menu::RateUs)
        .Method("MoreGames", &Menu::MoreGames)
        .Method("PrivacyPolicy", &Menu::PrivacyPolicy)
        .Method("ShowRewardedVideCash", &Menu::ShowRewardedVideCash)
        .Method("ShowRewardedVideMedal", &Menu::ShowRewardedVideMedal)
        .Method("ItemBuyFromInventory", &Menu::ItemBuyFromInventory)
        .Method("ItemUseFromInventory", &Menu::ItemUseFromInventory)
        .Method("NextInventoryWeapon", &Menu::NextInventoryWeapon)
        .Method("PreviousInventoryWeapon", &Menu::PreviousInventoryWeapon)
        .Method("GoToPopUpSuccessfulScreen", &Menu::GoToPopUpSuccessfulScreen)
        .Method("GoToPopUpFaildScreen", &Menu::GoToPopUpFaildScreen)
        .Method("BackFromPopUpScreen", &Menu::BackFromPopUpScreen)
        .Method("SoundOnButtonClicked", &Menu::SoundOnButtonClicked)
        .Method("SoundOffButtonClicked", &Menu::SoundOffButtonClicked)
        .Method("MusicOnButtonClicked", &Menu::MusicOnButtonClicked)
        .Method("MusicOffButtonClicked", &Menu::MusicOffButtonClicked)
        .Method("AutoFireOnButtonClicked", &Menu::AutoFireOnButtonClicked)
        .Method("AutoFireOffButtonClicked", &Menu::AutoFireOffButtonClicked)
        .Method("GraphicHighButtonClicked", &Menu::GraphicHighButtonClicked)
        .Method("GraphicLowButtonClicked", &Menu::GraphicLowButtonClicked)
        .Method("AIMSensitivityButtonClicked", &Menu::AIMSensitivityButtonClicked)
        .Method("GamePlayButtonClicked", &Menu::GamePlayButtonClicked)
        .Method("nextbtn", &Menu::nextbtn);
}

void Menu::Start() {
    // Start needs AudioClipFiles, UpdateUI and AdsManager to be in place already; UpdateUI claims
    // its instance in Awake.
    AudioClipFiles& audio = *AudioClipFiles::instance;
    // Runs ahead of GoToMenuScreen, whose click is the first sound this method asks for.
    audio.SettingGlobalSoundAndMusicVolume();
    GoToMenuScreen();
    // Coming from the loading scene the menu music is already playing; from a level it is not.
    if (audio.commingFromGame) audio.PlayBackgroundMusic();
    AdsManager& ads = *AdsManager::instance;
    // Lowered before the request, so ShowBanner runs with the flag already down.
    ads.dontShowBannerInGamePlay = false;
    ads.ShowBanner();
}

void Menu::DisableAllScreen() {
    // The list holds pointers to the members, so no Ref is copied. A new panel has to be added
    // here as well, or it stays visible on top of the next screen. The guns display is in the list
    // because it is a separate object that would outlast the shop panel.
    for (const Ref<GameObject>* panel : {&menuScreen, &medalScreen, &scoreScreen, &inventoryScreen, &storyAndLevelScreen,
                                         &settingScreen, &loadingScreen, &exitScreen, &popUpSuccessfulScreen,
                                         &popUpFaildScreen, &guns})
        (*panel)->SetActive(false);
}

// ---- Navigation -----------------------------------------------------------------------------

void Menu::GoToMenuScreen() {
    // Start and BackToMenuScreen also come through here, so they get this click and refresh too.
    Click();
    UpdateUI::instance->GameMenuScreenUI();
    DisableAllScreen();
    menuScreen->SetActive(true);
}

void Menu::BackToMenuScreen() {
    Click();
    GoToMenuScreen();
}

void Menu::GoToMissionScreen() {
    // Ends on the same panel as GoToMenuScreen but with the mission refresh, and it plays no
    // click.
    UpdateUI::instance->GameMissionScreenUI();
    DisableAllScreen();
    menuScreen->SetActive(true);
}

void Menu::GoToMedalScreen() {
    Click();
    // The medal panel is filled by the quest refresh; the two names mean the same screen here.
    UpdateUI::instance->GameQuestScreenUI();
    DisableAllScreen();
    medalScreen->SetActive(true);
}

void Menu::GoToScoreScreen() {
    Click();
    UpdateUI::instance->GameScoreScreenUI();
    DisableAllScreen();
    scoreScreen->SetActive(true);
}

void Menu::GoToInventoryScreen(int i) {
    Click();
    UpdateUI::instance->GameInventoryScreenUI();
    // Only an argument of exactly 1 marks the shop as opened from the main menu; 0, 2 or a
    // negative number all give 0. GoToStoryAndLevelScreen reads the mark later to decide where to
    // go.
    temp = i == 1 ? 1 : 0;
    DisableAllScreen();
    inventoryScreen->SetActive(true);
    // DisableAllScreen has just hidden the guns too, so they must be switched on after it, next to
    // the panel.
    guns->SetActive(true);
}

void Menu::GoToStoryAndLevelScreen() {
    // Logged before temp is cleared below, so the line reads "ss-1" when the shop was opened from
    // the main menu and "ss-0" otherwise.
    host().shell().Log("ss-" + std::to_string(temp));
    Click();
    // A shop opened from the main menu leads back there once.
    if (temp == 1) {
        // Cleared before leaving, so the next call opens the story screen instead of going to the
        // menu again.
        temp = 0;
        BackToMenuScreen();
        return;
    }
    UpdateUI::instance->GameStoryAndLevleScreenUI();
    DisableAllScreen();
    storyAndLevelScreen->SetActive(true);
}

void Menu::GoToSettingScreen() {
    Click();
    UpdateUI::instance->GameSettingScreenUI();
    DisableAllScreen();
    settingScreen->SetActive(true);
}

// ---- Leaving ----------------------------------------------------------------------------------

void Menu::GoToExitScreen() {
    // The request is made before the dialog is raised, with NoReward as its type; rewardAmount is
    // left as it was.
    AdsManager::instance->ShowRewardedVideo(RewardType::NoReward);
    Click();
    DisableAllScreen();
    exitScreen->SetActive(true);
}

void Menu::_Yes_ExitGame() {
    Click();
    host().shell().Quit();
}

void Menu::_No_ExitGame() {
    Click();
    // Goes back to the menu panel without GameMenuScreenUI, so this handler repaints nothing on
    // it.
    DisableAllScreen();
    menuScreen->SetActive(true);
}

void Menu::RateUs() {
    Click();
    // The id comes from the running app, so the link follows the application identifier and needs
    // no field of its own.
    host().shell().OpenURL(WebAddress::WithQuery(storeAddress, "/store/apps/details", "id", host().shell().appIdentifier()));
}

void Menu::MoreGames() {
    Click();
    // Uses the configured developerId, which Reflect's check refuses when it is empty.
    host().shell().OpenURL(WebAddress::WithQuery(storeAddress, "/store/apps/developer", "id", developerId));
}

void Menu::PrivacyPolicy() {
    Click();
    // Opened exactly as configured, with no path or query added.
    host().shell().OpenURL(privacyPolicyAddress);
}

// ---- Free currency ----------------------------------------------------------------------------

void Menu::ShowRewardedVideCash() {
    Click();
    // The payment reads the amount when the video ends, so it is written before asking.
    AdsManager::instance->rewardAmount = kFreeCash;
    AdsManager::instance->ShowRewardedVideo(RewardType::Cash);
}

void Menu::ShowRewardedVideMedal() {
    Click();
    // Cash and medals share this one amount, so each handler writes its own figure, 3 here, before
    // it asks for the video.
    AdsManager::instance->rewardAmount = kFreeMedals;
    AdsManager::instance->ShowRewardedVideo(RewardType::Medal);
}

// ---- The shop ---------------------------------------------------------------------------------

void Menu::ItemBuyFromInventory() {
    Click();
    // The purchase is decided in GameInventory; its outcome is shown through the two pop-up
    // methods below.
    GameInventory::instance->ItemBuyFromInventory();
}

void Menu::ItemUseFromInventory() {
    Click();
    GameInventory::instance->ItemUseFromInventory();
}

void Menu::NextInventoryWeapon() {
    Click();
    GameInventory::instance->NextInventoryWeapon();
}

void Menu::PreviousInventoryWeapon() {
    Click();
    GameInventory::instance->PreviousInventoryWeapon();
}

// Raised without DisableAllScreen, so the shop stays visible behind the pop-up.
void Menu::GoToPopUpSuccessfulScreen() { popUpSuccessfulScreen->SetActive(true); }

void Menu::GoToPopUpFaildScreen() { popUpFaildScreen->SetActive(true); }

void Menu::BackFromPopUpScreen() {
    Click();
    // Both are hidden whichever one was open, so the button need not know how the purchase ended.
    popUpSuccessfulScreen->SetActive(false);
    popUpFaildScreen->SetActive(false);
}

// ---- Settings ---------------------------------------------------------------------------------

void Menu::SetSoundVolumes(std::int32_t on) {
    // Any nonzero value gives full volume, but the switch is stored exactly as passed; the callers
    // here pass only 0 or 1.
    const float volume = on ? 1.0f : 0.0f;
    host().prefs().SetInt(StaticKey::SoundOnOff, on);
    // Effects and interface sounds follow the same switch. SetGlobalVolume acts on the running
    // game, while the stored floats keep the same volume in the preferences, in step with
    // SoundOnOff.
    host().sound().SetGlobalVolume(SoundKind::Sound, volume);
    host().sound().SetGlobalVolume(SoundKind::UISound, volume);
    host().prefs().SetFloat(StaticKey::GlobalSoundsVolume, volume);
    host().prefs().SetFloat(StaticKey::GlobalUISoundsVolume, volume);
}

void Menu::SetMusicVolume(std::int32_t on) {
    const float volume = on ? 1.0f : 0.0f;
    // Same scheme as SetSoundVolumes for the one music kind: switch, live volume and stored volume
    // have to change together.
    host().prefs().SetInt(StaticKey::MusicOnOff, on);
    host().sound().SetGlobalVolume(SoundKind::Music, volume);
    host().prefs().SetFloat(StaticKey::GlobalMusicVolume, volume);
}

void Menu::SoundOnButtonClicked() {
    // The click is requested at the old volume, before sound is switched back on.
    Click();
    SetSoundVolumes(1);
    UpdateUI::instance->GameSettingScreenUI();
}

void Menu::SoundOffButtonClicked() {
    // Here the order lets the click be requested while sound is still on; after SetSoundVolumes(0)
    // the interface volume would be 0.
    Click();
    SetSoundVolumes(0);
    UpdateUI::instance->GameSettingScreenUI();
}

void Menu::MusicOnButtonClicked() {
    Click();
    SetMusicVolume(1);
    // As in the other settings handlers, the refresh follows the write, so the screen is never
    // redrawn while the old value is stored.
    UpdateUI::instance->GameSettingScreenUI();
}

void Menu::MusicOffButtonClicked() {
    Click();
    SetMusicVolume(0);
    UpdateUI::instance->GameSettingScreenUI();
}

void Menu::AutoFireOnButtonClicked() {
    Click();
    // Only the preference changes here; this handler applies nothing to running objects.
    host().prefs().SetInt(StaticKey::AutoFireOnOff, 1);
    UpdateUI::instance->GameSettingScreenUI();
}

void Menu::AutoFireOffButtonClicked() {
    Click();
    host().prefs().SetInt(StaticKey::AutoFireOnOff, 0);
    UpdateUI::instance->GameSettingScreenUI();
}

void Menu::GraphicHighButtonClicked() {
    Click();
    // High is stored as 1 and low as 0, and no graphics setting is switched in this handler.
    host().prefs().SetInt(StaticKey::GraphicHighLow, 1);
    UpdateUI::instance->GameSettingScreenUI();
}

void Menu::GraphicLowButtonClicked() {
    Click();
    host().prefs().SetInt(StaticKey::GraphicHighLow, 0);
    UpdateUI::instance->GameSettingScreenUI();
}

void Menu::AIMSensitivityButtonClicked(float val) {
    // Clamped before storing, so neither end of a 0 to 1 slider reaches the preferences. A value
    // of 0.5 is stored unchanged.
    host().prefs().SetFloat(StaticKey::AIMSensitivity, std::clamp(val, kMinimumAim, kMaximumAim));
    UpdateUI::instance->GameSettingScreenUI();
}

// ---- Play -------------------------------------------------------------------------------------

void Menu::GamePlayButtonClicked() {
    AdsManager::instance->ShowInterstitial();
    Click();
    DisableAllScreen();
    // The loading panel goes up before the scene is looked up, which is why the failure path below
    // has to take it down again.
    loadingScreen->SetActive(true);
    // The returned story number is the key for the catalogue lookups that follow.
    const int story = GameStoryAndLevel::StoreLevelToPlay(host());
    const std::string& sceneName = GameData::instance->getSelectedStoryInformation(story).storySceneName;
    // Checked before the load starts, since a missing scene would otherwise leave the player on
    // the loading panel.
    if (!host().scenes().HasScene(sceneName)) {
        // The start-up check keeps this from happening with the shipped catalogue.
        host().shell().Error("The story \"" + GameData::instance->getSelectedStoryInformation(story).storyName +
                             "\" names the scene \"" + sceneName + "\", which does not exist");
        // Puts the main panel back so that the player can go on using the menu.
        DisableAllScreen();
        menuScreen->SetActive(true);
        return;
    }
    LoadAsynchronously(sceneName);
}

void Menu::LoadAsynchronously(const std::string& sceneName) {
    // The procedure takes the name by value, so it does not depend on the caller's reference while
    // it runs over many frames. It runs on this behaviour and drives the bar and label of the
    // loading panel raised above.
    StartProcedure(LoadingScreen::LoadAsynchronously(host().scenes(), sceneName, loadingTopImage, loadingScreenProgress));
}

}  // namespace ashfront
