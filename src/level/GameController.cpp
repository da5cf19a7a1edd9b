/*
 * Runs a level from the stored choice of story and level through to its results. Set-up comes in
 * two guarded steps, Awake and then Start, and a fault in either sets a flag that makes the frame
 * loop, the kill reports and both outcomes return at once. After that, each frame refreshes the
 * HUD, checks the player's health and takes the elapsed time off the clock, while reported deaths
 * lower the enemy count. Health at zero or an empty enemy count fixes one outcome, and a delayed
 * procedure then freezes the game and opens the matching screen. A win also updates the career
 * figures, the stars and the balances before the menu, restart and next-level actions load a
 * scene.
 */
#include "level/GameController.h"

#include <stdexcept>

#include "content/GameData.h"
#include "level/DecimalLabel.h"
#include "level/LevelResults.h"
#include "platform/kits/LookController.h"
#include "platform/kits/PlayerBody.h"
#include "platform/kits/ShooterKit.h"
#include "platform/kits/Weapon.h"
#include "platform/objects/Ref.h"
#include "platform/services/AppShell.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"
#include "platform/services/ObjectRuntime.h"
#include "platform/services/PrefStore.h"
#include "platform/services/SceneLoader.h"
#include "platform/services/UiEvents.h"
#include "platform/ui/RewardFlight.h"
#include "progress/GameEconomy.h"
#include "progress/LevelStars.h"
#include "progress/SaturatingInt.h"
#include "progress/StaticKey.h"
#include "progress/StoredInt.h"
#include "promo/AdsManager.h"
#include "shell/AudioClipFiles.h"
#include "shell/LoadingScreen.h"

namespace ashfront {

namespace {

// Both outcomes wait this long before the game freezes and their screen opens.
constexpr float kResultsDelaySeconds = 2.0f;
constexpr float kRefillHitPoints = 200.0f;
// These two figures go to the hit readout; the results are worked out separately by LevelResults.
constexpr int kHeadShotPoints = 100;
constexpr int kKillPoints = 50;
// A star not earned shows as a shadow of one.
constexpr Color kStarNotEarned{0.25f, 0.25f, 0.27f, 0.6f};

// How the set-up names the slots it arms in its error lines.
constexpr std::string_view kPrimaryGun = "the primary gun (\"RFPSPrimaryWeapon\")";
constexpr std::string_view kSecondaryGun = "the secondary gun (\"RFPSSecondaryWeapon\")";
constexpr std::string_view kGrenades = "the grenades";

// Turns a missing child into an exception naming both parent and child, so RunSetUpStep can log
// exactly what the scene lacks. The reference returned can be used without a null check.
GameObject& RequireChild(const GameObject& parent, std::string_view name) {
    GameObject* child = parent.FindChild(name);
    if (!child) throw std::runtime_error("\"" + parent.name() + "\" has no child \"" + std::string(name) + "\"");
    return *child;
}

// Same contract as RequireChild, for a search of the whole scene by name.
GameObject& RequireActive(const ObjectRuntime& objects, std::string_view name) {
    GameObject* object = objects.Find(name);
    if (!object) throw std::runtime_error("the scene has no active object \"" + std::string(name) + "\"");
    return *object;
}

// Turns an optional component pointer into a reference or a readable error. The name passed in
// goes into the message, so it should say what the player lacks.
template <class T>
T& RequirePart(T* part, std::string_view what) {
    if (!part) throw std::runtime_error("the player has no " + std::string(what));
    return *part;
}

}  // namespace

// ---- Set-up ---------------------------------------------------------------------------------

const Level::LevelInformation& GameController::levelRecord() const {
    // Looks the record up afresh on each call from the two indices read in SetUpLevel, and checks
    // each against its list before converting it to an unsigned index. With 3 stories, index 3 or
    // -1 throws. The result refers into the catalogue and is not a copy.
    const auto& stories = GameData::instance->allStoryInformation;
    if (lastStoryIndex < 0 || static_cast<std::size_t>(lastStoryIndex) >= stories.size())
        throw std::runtime_error("there is no story " + std::to_string(lastStoryIndex) + " in the catalogue");
    const auto& levels = stories[static_cast<std::size_t>(lastStoryIndex)].allLevelInformation;
    if (lastLevelIndex < 0 || static_cast<std::size_t>(lastLevelIndex) >= levels.size())
        throw std::runtime_error("story " + std::to_string(lastStoryIndex) + " has no level " + std::to_string(lastLevelIndex));
    return levels[static_cast<std::size_t>(lastLevelIndex)];
}

// LevelToPlay counts children of "AllLevels", while lastLevelIndex counts records in the story.
// The stored defaults are 1 and 0, and NextLevel keeps the same distance between them, so child 1
// goes with record 0. Do not swap one for the other.
GameObject& GameController::LevelChild() const {
    if (LevelToPlay < 0 || static_cast<std::size_t>(LevelToPlay) >= AllLevels->childCount())
        throw std::runtime_error("\"AllLevels\" has no level child " + std::to_string(LevelToPlay));
    return AllLevels->child(static_cast<std::size_t>(LevelToPlay));
}

// The level is placed and the player armed here, ahead of Start, which relies on Player, AllLevels
// and LevelToPlay being filled in.
void GameController::Awake() { RunSetUpStep([this] { SetUpLevel(); }); }

// Start's step is skipped when Awake's has failed, because it would dereference objects that were
// not found. Faults that derive from std::exception end here; the work done before the throw is
// not undone.
void GameController::RunSetUpStep(const auto& step) {
    if (setUpFailed_) return;
    try {
        step();
    } catch (const std::exception& fault) {
        // The level stays as far as it got, decides nothing and stores nothing; the pause
        // screen still leads back to the menu.
        setUpFailed_ = true;
        host().shell().Error(std::string("Level set-up stopped: ") + fault.what());
    }
}

// The order matters: the story index picks the key of the level index, the level must be found
// before its start position, and the player must be found before anything can be armed. The bullet
// count comes last so that it includes the ammunition just handed out.
void GameController::SetUpLevel() {
    const PrefStore& prefs = host().prefs();
    lastStoryIndex = prefs.GetInt(StaticKey::LastStoryIndex, 0);
    lastLevelIndex = prefs.GetInt(StaticKey::StoryKey(lastStoryIndex, StaticKey::LastLevelIndex), 0);
    LevelToPlay = prefs.GetInt(StaticKey::LevelToPlay, 1);

    AllLevels = Ref<GameObject>(RequireActive(host().objects(), "AllLevels"));
    // Hides all the levels first, so that the chosen one is the single level left active however
    // the scene was saved.
    for (std::size_t i = 0; i < AllLevels->childCount(); ++i) AllLevels->child(i).SetActive(false);
    GameObject& level = LevelChild();
    level.SetActive(true);

    Player = Ref<GameObject>(RequireActive(host().objects(), ShooterKit::kPlayerObject));
    ShooterKit::SwitchSounds(*Player, prefs.GetFloat(StaticKey::GlobalSoundsVolume, 1.0f) != 0.0f);

    // The start marker supplies scale as well as place and facing, so resizing the marker resizes
    // the player.
    const GameObject& start = RequireChild(level, "PlayerPosition");
    Player->transform().SetPosition(start.transform().position());
    Player->transform().SetRotation(start.transform().rotation());
    Player->transform().SetLocalScale(start.transform().localScale());

    const Level::LevelInformation& record = levelRecord();
    Arm(kPrimaryGun, prefs.GetInt(StaticKey::RFPSPrimaryWeapon, 7), record.PrimaryWeaponAmo);
    // A stored -1 means that no secondary gun is carried. PlayerBulletsCounts applies the same
    // test, and the two must agree or the count would ask for a slot that was not armed.
    if (const int secondary = prefs.GetInt(StaticKey::RFPSSecondaryWeapon, -1); secondary != -1)
        Arm(kSecondaryGun, secondary, record.SecondaryWeaponAmo);
    // A level with no grenades leaves the grenade slot untouched instead of arming it with zero.
    if (record.GrenadeAmo != 0) Arm(kGrenades, WeaponsHolder::kGrenadeSlot, record.GrenadeAmo);

    WeaponsHolder& weapons = RequirePart(ShooterKit::Weapons(*Player), "weapons holder \"FPS Weapons\"");
    weapons.SetFirstWeaponSlot(prefs.GetInt(StaticKey::RFPSPrimaryWeapon, 15));
    weapons.SetAutoFire(prefs.GetInt(StaticKey::AutoFireOnOff, 1) != 0);
    // The stored setting is scaled by ten: the default of 0.5 gives the look controller 5.
    RequirePart(ShooterKit::Look(*Player), "look controller \"FPS Camera\"")
        .SetSensitivity(prefs.GetFloat(StaticKey::AIMSensitivity, 0.5f) * 10.0f);
    // The starting stock, kept as the base figure for UpdateShotAccuracy at the end of the level.
    totalBullets = PlayerBulletsCounts();
}

// Marks the gun as carried and sets its spare ammunition from the level's record. The magazine is
// not touched here, which is why PlayerBulletsCounts adds it separately.
void GameController::Arm(std::string_view carried, int slot, int spareAmmunition) {
    WeaponsHolder& weapons = RequirePart(ShooterKit::Weapons(*Player), "weapons holder \"FPS Weapons\"");
    Weapon& weapon = SlotWeapon(weapons, carried, slot);
    weapon.SetHaveWeapon(true);
    weapon.SetAmmo(spareAmmunition);
}

// Separates the two ways a stored slot can be bad, out of range or empty, and reports both with
// the slot number and the gun it was meant for.
Weapon& GameController::SlotWeapon(const WeaponsHolder& weapons, std::string_view carried, int slot) {
    // Builds the exception without throwing it, so each caller below states its own reason.
    const auto fault = [&](std::string_view what) {
        return std::runtime_error("slot " + std::to_string(slot) + " of the weapon order, " + std::string(carried) + ", " +
                                  std::string(what));
    };
    if (slot < 0 || slot >= weapons.weaponCount()) throw fault("does not exist");
    // An empty slot shows itself as a MissingReferenceError from the holder, which does not say
    // which gun was wanted; it is replaced by an error that does.
    try {
        return weapons.weapon(slot);
    } catch (const MissingReferenceError&) {
        throw fault("holds no weapon");
    }
}

// Adds spare rounds and loaded rounds of the primary gun and of the secondary, if one is carried.
// Grenades are left out. It is called once at set-up and again at completion, so both counts must
// cover the same guns for the accuracy to mean anything.
float GameController::PlayerBulletsCounts() const {
    const PrefStore& prefs = host().prefs();
    const WeaponsHolder& weapons = RequirePart(ShooterKit::Weapons(*Player), "weapons holder \"FPS Weapons\"");
    const Weapon& primary = SlotWeapon(weapons, kPrimaryGun, prefs.GetInt(StaticKey::RFPSPrimaryWeapon, 7));
    // The sum is widened to 64 bits before adding, so large ammunition figures cannot overflow an
    // int. For example, 60 spare and 30 loaded, then 24 and 6 for the secondary, give 120.
    std::int64_t bullets = std::int64_t{primary.ammo()} + primary.bulletsInMagazine();
    if (const int secondarySlot = prefs.GetInt(StaticKey::RFPSSecondaryWeapon, -1); secondarySlot != -1) {
        const Weapon& secondary = SlotWeapon(weapons, kSecondaryGun, secondarySlot);
        bullets += std::int64_t{secondary.ammo()} + secondary.bulletsInMagazine();
    }
    return static_cast<float>(bullets);
}

void GameController::Start() { RunSetUpStep([this] { StartLevel(); }); }

void GameController::StartLevel() {
    // The flag is static and outlives the scene, so a level left with the scope raised would
    // otherwise hand that state to the next one.
    ShowSlider = false;
    AudioClipFiles::instance->commingFromGame = true;
    dontRunAd = false;

    AdsManager::instance->dontShowBannerInGamePlay = true;
    AdsManager::instance->HideBanner();

    AudioClipFiles::instance->SettingGlobalSoundAndMusicVolume();
    AudioClipFiles::instance->PlayStoryMusic(lastStoryIndex);

    PrefStore& prefs = host().prefs();
    // The kill and head shot counts of a level live in the store and are added to the career
    // totals on a win. Clearing them here keeps the kills of a lost or abandoned level out of the
    // next one's totals.
    prefs.SetInt(StaticKey::LevelKillShot, 0);
    prefs.SetInt(StaticKey::LevelHeadShot, 0);
    prefs.SetInt(StaticKey::MiniMapSize, 1);

    // The enemies are the direct children of "LevelEnemy", so an extra child there would raise the
    // number of deaths needed to win.
    const int enemies = static_cast<int>(RequireChild(LevelChild(), "LevelEnemy").childCount());
    TotalEnemyCount += enemies;
    // TotalEnemy keeps the starting number for the accuracy figure, while TotalEnemyCount goes
    // down with each death.
    TotalEnemy = TotalEnemyCount;

    // Replaces whatever the scene assigned to this field with the inner bar, whose image
    // RefreshHealth needs.
    PlayerHealth = Ref<GameObject>(RequireChild(RequireActive(host().objects(), "PlayerHealth"), "Health"));

    levelBouns = healthBouns = timeBouns = totalEnemykill = headShotBouns = totalBouns = headShotCurrentLevel = 0;
    // A win requires the count to reach zero, so the results can take the full number of enemies
    // from the start. It includes enemies the player did not kill.
    totalEnemykill = enemies;
    levelTime = levelRecord().timeToCompleteLevel;

    // Must be set before the first Update, since both the ammunition display and the zoom go
    // through it.
    WeaponRef = Ref<WeaponsHolder>(ShooterKit::Weapons(*Player));
    ScopeSlider->gameObject().SetActive(false);
}

// ---- Every frame ----------------------------------------------------------------------------

void GameController::Update() {
    // After a failed set-up the references used below may be empty, so the frame does nothing.
    if (setUpFailed_) return;
    RefreshHud();
    RefreshHealth();
    // The clock is lowered before it is drawn, so the label shows this frame's time. It goes on
    // into negative values after running out; that by itself ends nothing.
    levelTime -= host().frames().deltaTime();
    UpdateLevelTimer(levelTime);
    FollowScope();
}

void GameController::RefreshHud() {
    SetDecimal(*TotalEnemyCountText, TotalEnemyCount);
    hud_.ShowGoal(levelRecord().levelTitle, TotalEnemyCount, {*levelText2, *levelText1, *levelText});
    LevelHud::ShowAmmunition(*WeaponRef, *TotalGrenadeCountText, *TotalGunAmoCountText);
}

// Draws the health and decides defeat from the same reading. LevelFaild is called again on each
// frame the health stays at zero, and relies on its own guard to act once.
void GameController::RefreshHealth() {
    const PlayerBody& body = RequirePart(ShooterKit::Body(*Player), "body \"FPS Player\"");
    Image* bar = PlayerHealth->GetComponent<Image>();
    if (!bar) throw std::runtime_error("the health bar \"PlayerHealth/Health\" has no image");
    if (LevelHud::ShowHealth(body, *bar, *healthBtn) <= 0.0f) LevelFaild();
}

// The label follows the level's own clock: once that has run out it reads 00:00 whatever it is
// asked to show.
void GameController::UpdateLevelTimer(float totalSeconds) {
    LevelHud::ShowClock(*levelTimeText, totalSeconds, levelTime > 0.0f);
}

// The slider and scope are shown while the scope is raised and the listed guns while it is not, so
// the two views do not overlap. Entries of the gun list may be empty and are skipped.
void GameController::FollowScope() {
    ScopeSlider->gameObject().SetActive(ShowSlider);
    if (ShowSlider) ZoomSlider();
    for (const Ref<GameObject>& gun : Gun)
        if (GameObject* object = gun.get()) object->SetActive(!ShowSlider);
    Scope->SetActive(ShowSlider);
}

void GameController::ZoomSlider() {
    // There may be no weapon in hand, in which case the slider has nothing to zoom.
    if (Weapon* inHand = WeaponRef->weaponInHand()) inHand->SetZoomFieldOfView(ScopeSlider->value());
}

// ---- Kills and outcomes ---------------------------------------------------------------------

void GameController::NPCDie(const std::string& hitBody, float maximumDistance, const std::string& killBy) {
    // Deaths reported after a failed set-up are dropped, because the enemy count may not have been
    // filled in.
    if (setUpFailed_) return;
    // Kills by anyone else skip the statistics and the readout but still lower the enemy count
    // below. A head shot by the player counts twice over, once as a head shot and once as a kill.
    if (killBy == ShooterKit::kPlayerKillerTag) {
        if (hitBody == "NeckHead") LevelHeadShotAdd();
        LevelKillShotAdd();
        UpdateLongestShot(maximumDistance);
        ShowHitReadout(hitBody);
    }
    // The saturating add keeps the count from wrapping round at the lowest int. Deaths after it
    // reaches zero call LevelComplete again, which ignores them.
    TotalEnemyCount = SaturatingAdd(TotalEnemyCount, -1);
    if (TotalEnemyCount <= 0) LevelComplete();
}

void GameController::ShowHitReadout(const std::string& hitBody) {
    HitAnalyser* readout = hitReadout.get();
    // The readout is optional; without it the kill is still counted by the caller.
    if (!readout) return;
    // The player reads what the kill was, not the kit's name of the hit box; a grenade's blast
    // strikes no part at all.
    if (hitBody == "NeckHead") readout->OnSetHit("Head Shot", kHeadShotPoints);
    else if (hitBody.empty()) readout->OnSetHit("Grenade Kill", kKillPoints);
    else readout->OnSetHit("Body Shot", kKillPoints);
}

void GameController::LevelKillShotAdd() {
    AddToStoredInt(host().prefs(), StaticKey::LevelKillShot, 1);
}

void GameController::LevelHeadShotAdd() {
    // Keeps the result of the stored addition in a member too, because the results calculation
    // reads the member and the career total reads the store.
    headShotCurrentLevel = AddToStoredInt(host().prefs(), StaticKey::LevelHeadShot, 1);
}

void GameController::DamageEnemy(const std::string&, const std::string&) {}

void GameController::LevelFaild() {
    // The first outcome stands. If the last enemy falls and the player dies during the delay
    // before the results, the level stays won; in the reverse order it stays lost.
    if (setUpFailed_ || outcome_ != Outcome::Undecided) return;
    outcome_ = Outcome::Failed;
    StartProcedure("WaitForFaildScreen", WaitForFaildScreen());
}

void GameController::LevelComplete() {
    if (setUpFailed_ || outcome_ != Outcome::Undecided) return;
    // Set before the procedure starts, so a second call during its delay is already refused.
    outcome_ = Outcome::Complete;
    StartProcedure("WaitForCompleteScreen", WaitForCompleteScreen());
}

// Shared by both endings. The overlays are hidden separately because they belong to the player's
// body, not to the controller's own interface object.
void GameController::FreezeForResults() {
    PlayerUiDisable();
    host().shell().SetTimeScale(0.0f);
    gameControllerUi->SetActive(false);
}

// The order of steps carries the result: the career figures read this level's counters, the bonus
// fills in the totals, and the flights use those totals. The level keeps running through the
// initial delay, so health and clock are read as they stand after it.
Procedure GameController::WaitForCompleteScreen() {
    co_await WaitSeconds(kResultsDelaySeconds);
    FreezeForResults();
    AudioClipFiles::instance->PlayResultsMusic(true);
    // This moves the stored level index on, but lastLevelIndex still holds the level just played,
    // so the stars and the payment below go to the right record.
    UnlockNextLevel();
    gameCompleteScreen->SetActive(true);
    UpdateEnemyKillShot();
    UpdateEnemyKillHeadShot();
    UpdateShotAccuracy();
    // The stars first, so that the copy of the progress the bonus takes holds them too.
    AwardStars();
    CalculateLevelBouns();
    // The count-up must begin before FlyPayments looks at it, or the wait there could end at once.
    if (ResultsCountUp* countUp = resultsCountUp.get()) countUp->Begin();
    StartProcedure(FlyPayments());
}

// The balances read their new totals at once; what the win paid flies onto them once the
// figures have counted up to it.
Procedure GameController::FlyPayments() {
    // Looks the count-up up again on each check, so the wait ends if the object is missing or goes
    // away as well as when it finishes.
    co_await WaitUntil([this] {
        const ResultsCountUp* countUp = resultsCountUp.get();
        return !countUp || !countUp->counting();
    });
    FlyPayment(cashBalanceText.get(), totalBouns, *totalBounsText);
    FlyPayment(medalBalanceText.get(), levelMedal, *levelMedalText);
}

// Does nothing when the results screen has no such balance label.
void GameController::PaintBalance(Label* balance, std::string_view key) const {
    if (balance) SetDecimal(*balance, host().prefs().GetInt(key, 0));
}

// Nothing is launched for a payment of zero or less. The flight starts at the offset of the figure
// it came from, or at a zero offset when none can be worked out.
void GameController::FlyPayment(Label* balance, int paid, const Label& from) {
    if (!balance || paid <= 0) return;
    const auto start = host().ui().OffsetBetween(from.gameObject(), balance->gameObject());
    RewardFlight::Launch(*balance, "+" + std::to_string(paid), start.value_or(Vector2{}));
}

// A loss adds no career totals, stars, unlock or payment. The longest shot is the exception, since
// NPCDie stores it at the time of the kill.
Procedure GameController::WaitForFaildScreen() {
    co_await WaitSeconds(kResultsDelaySeconds);
    FreezeForResults();
    AudioClipFiles::instance->PlayResultsMusic(false);
    // The player's death is the only way a level is lost: a clock past zero decides nothing.
    if (Label* reason = failReasonText.get()) reason->SetText("Killed in action");
    gameFailScreen->SetActive(true);
}

void GameController::UnlockNextLevel() {
    const int n = LevelToPlay;
    // The last child has no level after it, so nothing is stored. With 6 children, level 4 gives 5
    // and continues, while level 5 gives 6 and returns.
    if (static_cast<std::size_t>(n) + 1 >= AllLevels->childCount()) return;
    PrefStore& prefs = host().prefs();
    const std::string key = StaticKey::StoryKey(lastStoryIndex, StaticKey::StoryLevelCompleted);
    // Progress can rise but not fall: with 3 stored, winning level 1 again leaves 3, and winning
    // level 4 makes it 4.
    if (prefs.GetInt(key, 0) < n) prefs.SetInt(key, n);
    // Back on the campaign screen the level just opened is the one chosen, ready to play.
    prefs.SetInt(StaticKey::StoryKey(lastStoryIndex, StaticKey::LastLevelIndex), n);
}

// ---- Career statistics ----------------------------------------------------------------------

void GameController::UpdateEnemyKillShot() {
    PrefStore& prefs = host().prefs();
    AddToStoredInt(prefs, StaticKey::TotalEnemyKillShot, prefs.GetInt(StaticKey::LevelKillShot, 0));
}

void GameController::UpdateEnemyKillHeadShot() {
    PrefStore& prefs = host().prefs();
    AddToStoredInt(prefs, StaticKey::TotalEnemyKillHeadShot, prefs.GetInt(StaticKey::LevelHeadShot, 0));
}

// Measures how few bullets were spent beyond one per enemy, and blends that with the stored career
// figure. Both the bullet counts and the enemy count must come from this level.
void GameController::UpdateShotAccuracy() {
    PrefStore& prefs = host().prefs();
    const float stored = prefs.GetFloat(StaticKey::ShotAccuracy, 0.0f);
    const float divisor = totalBullets - static_cast<float>(TotalEnemy);
    // A level that started with no more bullets than enemies has no figure of its own: the
    // career accuracy stays as it was. A negative divisor would turn a flawless level's figure
    // negative and wipe the career.
    if (!(divisor > 0.0f)) return;
    // Starting with 120 bullets against 10 enemies gives a divisor of 110. With 99 left the level
    // scores 90; with 110 left, one bullet per enemy, it scores 100.
    const float level = PlayerBulletsCounts() / divisor * 100.0f;
    // A stored zero is taken as no career yet, so the first figure is used whole. After that the
    // newest level weighs half: 70 stored and 90 now give 80.
    float updated = stored == 0.0f ? level : (stored + level) * 0.5f;
    // Written as a negated comparison so that a value that is not a number also becomes zero
    // instead of being stored. The upper limit covers kills that cost no bullets, such as those by
    // grenade.
    if (!(updated > 0.0f)) updated = 0.0f;
    else if (updated >= 100.0f) updated = 100.0f;
    prefs.SetFloat(StaticKey::ShotAccuracy, updated);
}

// Called for each kill by the player, and writes to the store only when the record is beaten; an
// equal distance leaves it alone.
void GameController::UpdateLongestShot(float shot) {
    PrefStore& prefs = host().prefs();
    if (shot > prefs.GetFloat(StaticKey::LongestShot, 0.0f)) prefs.SetFloat(StaticKey::LongestShot, shot);
}

// ---- Results and the ways out ---------------------------------------------------------------

void GameController::CalculateLevelBouns() {
    const Level::LevelInformation& record = levelRecord();
    const PlayerBody& body = RequirePart(ShooterKit::Body(*Player), "body \"FPS Player\"");
    // All the figures come from this one object, so what is shown and what is paid cannot differ.
    const LevelResults results(record, body.hitPoints(), levelTime, totalEnemykill, headShotCurrentLevel);
    levelBouns = results.levelCash();
    levelMedal = results.levelMedals();
    healthBouns = results.healthBonus();
    timeBouns = results.timeBonus();
    totalBouns = results.total();
    results.Show({*levelBounsText, *levelMedalText, *healthBounsText, *timeBounsText, *totalEnemykillText,
                  *headShotBounsText, *totalBounsText});
    // Payment comes before the balances are painted, because they read their amounts back from the
    // store.
    results.Pay(*GameEconomy::instance);
    PaintBalance(cashBalanceText.get(), StaticKey::Cash);
    PaintBalance(medalBalanceText.get(), StaticKey::Medal);
    // A copy of the progress with this level paid, to restore should the store be damaged later.
    host().prefs().Backup();
}

void GameController::AwardStars() {
    const Level::LevelInformation& record = levelRecord();
    const PlayerBody& body = RequirePart(ShooterKit::Body(*Player), "body \"FPS Player\"");
    // Stars are judged on fractions: 50 of 100 hit points and 30 of 120 seconds left are passed as
    // 0.5 and 0.25.
    const int earned = LevelStars::Earned(body.hitPoints() / body.maximumHitPoints(),
                                          levelTime / record.timeToCompleteLevel);
    LevelStars::Record(host().prefs(), *GameEconomy::instance, lastStoryIndex, lastLevelIndex, earned);
    // Stars fill from the front of the list: with 2 earned, entries 0 and 1 take the star colour
    // and the rest the shadow. Empty entries are skipped.
    for (std::size_t i = 0; i < levelStars.size(); ++i)
        if (Image* star = levelStars[i].get()) star->color = static_cast<int>(i) < earned ? starColor : kStarNotEarned;
}

void GameController::LoadAsynchronously(const std::string& sceneName) {
    StartProcedure(LoadingScreen::LoadAsynchronously(host().scenes(), sceneName, loadingTopImage, loadingScreenProgress));
}

void GameController::GoToMenu() {
    // PauseGame has already shown an interstitial and set this flag, so leaving from the pause
    // screen does not show a second one. From a results screen the flag is still false.
    if (!dontRunAd) AdsManager::instance->ShowInterstitial();
    // Pausing and the results both set the time scale to zero; it is put back here before the menu
    // loads.
    host().shell().SetTimeScale(1.0f);
    gameLoadingScreen->SetActive(true);
    LoadAsynchronously("Menu");
}

void GameController::RestartLevel() {
    AdsManager::instance->ShowInterstitial();
    gameLoadingScreen->SetActive(true);
    LoadAsynchronously(host().scenes().activeSceneName());
}

// Choosing a level means writing its indices to the store and loading the current scene again,
// since SetUpLevel reads them from there. The writes must therefore come before the load.
void GameController::NextLevel() {
    AdsManager::instance->ShowInterstitial();
    gameLoadingScreen->SetActive(true);
    PrefStore& prefs = host().prefs();
    const int n = LevelToPlay;
    if (static_cast<std::size_t>(n) + 1 < AllLevels->childCount()) {
        // From child 3 of 6, the level index becomes 3 and LevelToPlay becomes 4, which keeps the
        // two one apart.
        prefs.SetInt(StaticKey::StoryKey(prefs.GetInt(StaticKey::LastStoryIndex, 0), StaticKey::LastLevelIndex), n);
        prefs.SetInt(StaticKey::LevelToPlay, n + 1);
    } else {
        // After the last level there is nothing to move on to, so the stored child stays the same
        // and that level loads again.
        prefs.SetInt(StaticKey::LevelToPlay, n);
    }
    LoadAsynchronously(host().scenes().activeSceneName());
}

// ---- Pause and the health refill ------------------------------------------------------------

void GameController::PauseGame() {
    // Tells GoToMenu that this pause has had its interstitial. ResumeGame clears it, so a later
    // ending is treated afresh.
    dontRunAd = true;
    PlayerUiDisable();
    host().shell().SetTimeScale(0.0f);
    gameControllerUi->SetActive(false);
    gamePauseScreen->SetActive(true);
    AudioClipFiles::instance->PauseAllMusic();
    AdsManager::instance->ShowInterstitial();
}

// Undoes each step of PauseGame except the pain overlay, which PlayerUiDisable hides and
// PlayerUiEnaable leaves hidden.
void GameController::ResumeGame() {
    dontRunAd = false;
    PlayerUiEnaable();
    host().shell().SetTimeScale(1.0f);
    gameControllerUi->SetActive(true);
    gamePauseScreen->SetActive(false);
    AudioClipFiles::instance->ResumeAllMusic();
}

// The overlays belong to the player's body; a level whose set-up stopped before it found the
// player has none to hide, and its pause screen must still open.
void GameController::PlayerUiDisable() {
    // The player reference is tested before it is followed, unlike in the frame code, because
    // pausing is possible after a failed set-up.
    const PlayerBody* body = Player ? ShooterKit::Body(*Player) : nullptr;
    if (!body) return;
    for (GameObject* overlay : {body->painFadeOverlay(), body->crosshairOverlay(), body->hitMarkerOverlay()})
        if (overlay) overlay->SetActive(false);
}

void GameController::PlayerUiEnaable() {
    const PlayerBody* body = Player ? ShooterKit::Body(*Player) : nullptr;
    if (!body) return;
    for (GameObject* overlay : {body->crosshairOverlay(), body->hitMarkerOverlay()})
        if (overlay) overlay->SetActive(true);
}

void GameController::ShowRewardedVideoHealthPack() {
    AudioClipFiles::instance->PlayUIButtonSound();
    // A missing player becomes an exception here, before a pack is spent or a video is asked for.
    PlayerBody& body = RequirePart(Player ? ShooterKit::Body(*Player) : nullptr, "body \"FPS Player\"");
    // A heal does not bring the dead back, so neither a pack nor a video is spent on them.
    if (body.dead()) return;
    GameEconomy& ledger = *GameEconomy::instance;
    // With a pack in stock, the player is healed, the button hidden and one pack taken off. With
    // none, a video is offered and no healing is done at this point.
    if (ledger.CheckRequiredHealthPack(1)) {
        body.Heal(kRefillHitPoints, false);
        // Finds the controller by its scene name and hides the button on that one. If none is
        // found, the heal and the charge still go ahead.
        if (GameObject* controller = host().objects().Find(LevelHooks::kObjectName))
            if (auto* level = controller->GetComponent<GameController>()) level->healthBtn->SetActive(false);
        ledger.SubtractHealthPack(1);
    } else {
        AdsManager::instance->ShowRewardedVideo(RewardType::HealthPack);
    }
}

// Registers the authored references and the methods that can be called by name. The strings are
// separate from the C++ names, so renaming a member does not rename its entry. State worked out at
// run time, such as Player and AllLevels, is left out.
void GameController::Reflect(TypeBuilder<GameController>& type) {
    type.Field("levelText", &GameController::levelText)
        .Field("levelText1", &GameController::levelText1)
        .Field("levelText2", &GameController::levelText2)
        .Field("levelStars", &GameController::levelStars)
        .Field("starColor", &GameController::starColor)
        .Field("gameControllerUi", &GameController::gameControllerUi)
        .Field("gamePauseScreen", &GameController::gamePauseScreen)
        .Field("gameCompleteScreen", &GameController::gameCompleteScreen)
        .Field("gameFailScreen", &GameController::gameFailScreen)
        .Field("resultsCountUp", &GameController::resultsCountUp)
        .Field("failReasonText", &GameController::failReasonText)
        .Field("cashBalanceText", &GameController::cashBalanceText)
        .Field("medalBalanceText", &GameController::medalBalanceText)
        .Field("gameLoadingScreen", &GameController::gameLoadingScreen)
        .Field("loadingTopImage", &GameController::loadingTopImage)
        .Field("loadingScreenProgress", &GameController::loadingScreenProgress)
        .Field("TotalEnemyCountText", &GameController::TotalEnemyCountText)
        .Field("TotalGrenadeCountText", &GameController::TotalGrenadeCountText)
        .Field("TotalGunAmoCountText", &GameController::TotalGunAmoCountText)
        .Field("PlayerHealth", &GameController::PlayerHealth)
        .Field("levelBounsText", &GameController::levelBounsText)
        .Field("levelMedalText", &GameController::levelMedalText)
        .Field("healthBounsText", &GameController::healthBounsText)
        .Field("timeBounsText", &GameController::timeBounsText)
        .Field("totalEnemykillText", &GameController::totalEnemykillText)
        .Field("headShotBounsText", &GameController::headShotBounsText)
        .Field("totalBounsText", &GameController::totalBounsText)
        .Field("levelTimeText", &GameController::levelTimeText)
        .Field("ScopeSlider", &GameController::ScopeSlider)
        .Field("Gun", &GameController::Gun)
        .Field("Scope", &GameController::Scope)
        .Field("healthBtn", &GameController::healthBtn)
        .Field("hitReadout", &GameController::hitReadout)
        .Method("GoToMenu", &GameController::GoToMenu)
        .Method("RestartLevel", &GameController::RestartLevel)
        .Method("NextLevel", &GameController::NextLevel)
        .Method("PauseGame", &GameController::PauseGame)
        .Method("ResumeGame", &GameController::ResumeGame)
        .Method("ShowRewardedVideoHealthPack", &GameController::ShowRewardedVideoHealthPack)
        .Method("ZoomSlider", &GameController::ZoomSlider)
        .Method("UpdateLevelTimer", &GameController::UpdateLevelTimer)
        .Method("LevelComplete", &GameController::LevelComplete)
        .Method("LevelFaild", &GameController::LevelFaild);
}

}  // namespace ashfront
