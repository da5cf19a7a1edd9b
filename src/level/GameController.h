#pragma once

#include <string>
#include <vector>

#include "content/LevelInformation.h"
#include "level/HitAnalyser.h"
#include "level/LevelHud.h"
#include "level/ResultsCountUp.h"
#include "platform/kits/LevelHooks.h"
#include "platform/kits/WeaponsHolder.h"
#include "platform/math/Color.h"
#include "platform/objects/Behaviour.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace ashfront {

// The level controller: one per story scene. It shows the chosen level, arms the player, runs
// the HUD and the clock, counts the enemies the kit reports dead, decides the outcome, pays the
// results and leads on to the menu, a restart or the next level.
class GameController : public Behaviour, public LevelHooks {
public:
    // Authored: the HUD and the screens.
    Ref<Label> levelText, levelText1, levelText2;
    std::vector<Ref<Image>> levelStars;
    Color starColor;
    Ref<GameObject> gameControllerUi;
    Ref<GameObject> gamePauseScreen;
    Ref<GameObject> gameCompleteScreen;
    Ref<GameObject> gameFailScreen;
    Ref<GameObject> gameLoadingScreen;
    Ref<Image> loadingTopImage;
    Ref<Label> loadingScreenProgress;
    Ref<Label> TotalEnemyCountText;
    Ref<Label> TotalGrenadeCountText;
    Ref<Label> TotalGunAmoCountText;
    Ref<GameObject> PlayerHealth;
    Ref<Label> levelBounsText, levelMedalText, healthBounsText, timeBounsText, totalEnemykillText, headShotBounsText,
        totalBounsText;
    Ref<Label> levelTimeText;
    Ref<Slider> ScopeSlider;
    std::vector<Ref<GameObject>> Gun;
    Ref<GameObject> Scope;
    Ref<GameObject> healthBtn;
    // Optional: the pop-up that names the part a kill by the player struck, with its points.
    Ref<HitAnalyser> hitReadout;
    Ref<ResultsCountUp> resultsCountUp;  // optional: without it the figures show at once
    Ref<Label> failReasonText;           // optional: the fail screen's line saying why
    // Optional: the balances the results screen shows, which the win's payments fly onto.
    Ref<Label> cashBalanceText, medalBalanceText;

    // Run-time state.
    int LevelToPlay = 1;
    int lastStoryIndex = 0;
    int lastLevelIndex = 0;
    Ref<GameObject> Player;
    Ref<GameObject> AllLevels;
    Ref<WeaponsHolder> WeaponRef;
    float totalBullets = 0.0f;
    int TotalEnemy = 0;
    int TotalEnemyCount = 0;
    int levelBouns = 0, levelMedal = 0, healthBouns = 0, timeBouns = 0, totalEnemykill = 0, headShotBouns = 0,
        totalBouns = 0, headShotCurrentLevel = 0;
    float levelTime = 0.0f;
    bool dontRunAd = false;
    // Scope raised; the shooter kit writes it.
    static inline bool ShowSlider = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    float PlayerBulletsCounts() const;

    // Progress and the end of the level.
    void ZoomSlider();
    void UpdateLevelTimer(float totalSeconds);
    void NPCDie(const std::string& hitBody, float maximumDistance, const std::string& killBy) override;
    void LevelKillShotAdd();
    void LevelHeadShotAdd();
    void DamageEnemy(const std::string& hitPoint, const std::string& killBy);
    // The player's death; a clock run out fails the level too, with a line of its own.
    void LevelFaild() override;
    void LevelComplete();
    void SetShowSlider(bool shown) override { ShowSlider = shown; }
    void HealthPackRewarded() override { healthBtn->SetActive(false); }

    // Career statistics at completion.
    void UpdateEnemyKillShot();
    void UpdateEnemyKillHeadShot();
    void UpdateShotAccuracy();
    void UpdateLongestShot(float shot);

    // Results and the ways out.
    void CalculateLevelBouns();
    void GoToMenu();
    void RestartLevel();
    void NextLevel();

    // Pause, overlays and the health refill.
    void PauseGame();
    void ResumeGame();
    void PlayerUiDisable();
    void PlayerUiEnaable();
    void ShowRewardedVideoHealthPack();

    static void Reflect(TypeBuilder<GameController>& type);

private:
    // A level is won or lost once per load of its scene: the first outcome to start stands.
    enum class Outcome { Undecided, Complete, Failed };

    const Level::LevelInformation& levelRecord() const;
    // Runs one step of the set-up unless an earlier one stopped; a fault stops the set-up.
    void RunSetUpStep(const auto& step);
    void SetUpLevel();
    void StartLevel();
    GameObject& LevelChild() const;
    void Arm(std::string_view carried, int slot, int spareAmmunition);
    static Weapon& SlotWeapon(const WeaponsHolder& weapons, std::string_view carried, int slot);
    void RefreshHud();
    void RefreshHealth();
    void FollowScope();
    Procedure WaitForCompleteScreen();
    Procedure WaitForFaildScreen();
    void AwardStars();
    Procedure FlyPayments();
    void PaintBalance(Label* balance, std::string_view key) const;
    void FlyPayment(Label* balance, int paid, const Label& from);
    void FreezeForResults();
    void UnlockNextLevel();
    void LoadAsynchronously(const std::string& sceneName);
    void ShowHitReadout(const std::string& hitBody);

    Outcome outcome_ = Outcome::Undecided;
    bool setUpFailed_ = false;
    LevelHud hud_;
};

}  // namespace ashfront
