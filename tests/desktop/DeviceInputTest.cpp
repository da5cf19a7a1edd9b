/*
 * Drives the game with hand-made SDL events and checks what they do to the player, the HUD, the
 * menus and adverts. An event goes into DeviceInput::Handle; in a level Apply then passes the
 * input on, and a step of the game lets it take effect, so level tests send events first and play
 * frames after. Two fixtures set up a level in play and a level under an advert, and the plain
 * tests work in the menu with Handle and Step alone. Several checks come straight after Handle,
 * with no frame between, because the effect must already be there.
 */
#include "desktop/DeviceInput.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "level/GameController.h"
#include "platform/kits/EnemyKit.h"
#include "platform/kits/PlayerBody.h"
#include "platform/kits/ShooterKit.h"
#include "platform/kits/Weapon.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "promo/AdsManager.h"
#include "promo/CrossPromotion.h"
#include "render/RenderedGame.h"

namespace ashfront {
namespace {

using testing::RenderedGame;

// Only the key symbol, the type and the state are filled in. The scancode, modifiers and repeat
// count stay zero, so these events suit code that goes by keysym.sym.
SDL_Event Key(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

// The arguments are relative motion; the position stays at 640, 360. A test that needs the pointer
// somewhere else overwrites motion.x and motion.y, as the slider test does.
SDL_Event MouseMotion(int dx, int dy) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 640;
    event.motion.y = 360;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    return event;
}

SDL_Event MouseButton(Uint8 button, bool down, int x = 640, int y = 360) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Builds a press only. The tests that use it send no release, so the actions they check must come
// from the press itself.
SDL_Event PadButton(SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = SDL_PRESSED;
    return event;
}

// A left click, down and up, at the centre of the object.
void ClickOn(DeviceInput& input, RenderedGame& game, const GameObject& object) {
    // A failed assertion here returns from this helper and not from the test that called it: the
    // failure is recorded, no click is sent, and the caller carries on.
    const auto rect = game.host().uiSystem().ScreenRectOf(object);
    ASSERT_TRUE(rect) << object.name() << " is not on screen";
    const int x = static_cast<int>(rect->centre().x), y = static_cast<int>(rect->centre().y);
    input.Handle(MouseButton(SDL_BUTTON_LEFT, true, x, y));
    input.Handle(MouseButton(SDL_BUTTON_LEFT, false, x, y));
}

// SDL gives sticks as -32768 to 32767, with negative Y pushed away from the player, and triggers
// as 0 to 32767.
SDL_Event PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

// SDL reports touches as fractions of the window, so pixels are divided by the screen size: x 320
// on a screen 1280 wide becomes 0.25. The finger id ties a lift to its touch, and the default lets
// a single-finger test leave it out.
SDL_Event Finger(Uint32 type, Vector2 at, Vector2 screen, SDL_FingerID finger = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = at.x / screen.x;
    event.tfinger.y = at.y / screen.y;
    return event;
}

// A level being played, its enemies holding still, with the device input feeding the player.
class PlayedLevel : public ::testing::Test {
protected:
    // player_ must be looked up after ToLevel, since the player belongs to the level's world. A
    // constructor can't use ASSERT, so the tests check the pointer for null themselves.
    PlayedLevel() {
        game_.ToLevel(1);
        player_ = ShooterKit::FindPlayer(game_.host().world());
        // The device input takes the player over on its first frame of play.
        Play(1);
    }

    // Frames of the game with the device input applied before each, as the window's loop does.
    void Play(int frames) {
        // Apply comes before Step so that a step sees the input handled just before it. Each pass
        // stands for a sixtieth of a second: Play(30) is half a second of play.
        for (int i = 0; i < frames; ++i) {
            input_.Apply(1.0f / 60.0f);
            game_.test().Step();
        }
    }

    // Declared before input_ because input_ is built from game_.host(). Members are destroyed in
    // reverse order, so the input also goes before the host it was given.
    RenderedGame game_;
    DeviceInput input_{game_.host()};
    GameObject* player_ = nullptr;
};

TEST_F(PlayedLevel, HeldWKeyWalksThePlayerForward) {
    ASSERT_NE(player_, nullptr);
    const Vector3 start = player_->transform().position();
    // Taken before the walk, so that progress is measured along the heading the player had at the
    // start.
    const Vector3 ahead = player_->transform().rotation() * Vector3::Forward();
    input_.Handle(Key(SDLK_w, true));
    Play(30);
    input_.Handle(Key(SDLK_w, false));
    const Vector3 walked = player_->transform().position() - start;
    // The dot product of the walk with the starting heading, leaving height out. A walk straight
    // to the side gives 0 and a walk backwards a negative number, so only forward movement passes.
    EXPECT_GT(walked.x * ahead.x + walked.z * ahead.z, 0.5f);

    // Let go, the player stands.
    Play(2);
    // Measured two frames after the release, so the last of the movement is not counted; the ten
    // frames after that must leave the player in place.
    const Vector3 stopped = player_->transform().position();
    Play(10);
    EXPECT_NEAR((player_->transform().position() - stopped).Length(), 0.0f, 1e-4f);
}

TEST_F(PlayedLevel, MouseMotionTurnsTheView) {
    ASSERT_NE(player_, nullptr);
    const Vector3 before = player_->transform().rotation() * Vector3::Forward();
    input_.Handle(MouseMotion(200, 0));
    Play(1);
    const Vector3 after = player_->transform().rotation() * Vector3::Forward();
    // Turned right: seen from above (x east, z north) the new heading lies clockwise of the old.
    EXPECT_LT(before.x * after.x + before.z * after.z, 0.999f);
    // The sign of the cross product gives the side. From north (0, 1) to east (1, 0) it is 0 * 0 -
    // 1 * 1 = -1, so negative means a right turn. The dot product above only shows that the view
    // turned by more than about 2.6 degrees.
    EXPECT_LT(before.x * after.z - before.z * after.x, 0.0f);
}

TEST_F(PlayedLevel, LeftButtonFiresRightButtonZooms) {
    ASSERT_NE(player_, nullptr);
    const Weapon* gun = ShooterKit::Weapons(*player_)->weaponInHand();
    ASSERT_NE(gun, nullptr);
    const int before = gun->bulletsInMagazine();
    input_.Handle(MouseButton(SDL_BUTTON_LEFT, true));
    // The button is held across a frame here, so the shot does not depend on how a press and
    // release within one frame are treated.
    Play(1);
    input_.Handle(MouseButton(SDL_BUTTON_LEFT, false));
    Play(1);
    EXPECT_LT(gun->bulletsInMagazine(), before);

    // Press and release both arrive before the next frame, and the player must still be aiming
    // afterwards: the zoom stays on without the button being held.
    input_.Handle(MouseButton(SDL_BUTTON_RIGHT, true));
    input_.Handle(MouseButton(SDL_BUTTON_RIGHT, false));
    Play(1);
    EXPECT_TRUE(ShooterKit::Weapons(*player_)->aiming());
}

TEST_F(PlayedLevel, GamepadStickWalksAndTriggerFires) {
    ASSERT_NE(player_, nullptr);
    const Vector3 start = player_->transform().position();
    const Vector3 ahead = player_->transform().rotation() * Vector3::Forward();
    input_.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767));  // pushed away: forward
    Play(30);
    // SDL sends an axis event only when the value changes, so the test has to send the return to
    // centre itself, as a real stick would.
    input_.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0));
    const Vector3 walked = player_->transform().position() - start;
    EXPECT_GT(walked.x * ahead.x + walked.z * ahead.z, 0.5f);

    const Weapon* gun = ShooterKit::Weapons(*player_)->weaponInHand();
    const int before = gun->bulletsInMagazine();
    input_.Handle(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    Play(1);
    input_.Handle(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
    Play(1);
    EXPECT_LT(gun->bulletsInMagazine(), before);
}

TEST_F(PlayedLevel, GamepadXReloadsStartPausesTheDpadFocusesAndBResumes) {
    ASSERT_NE(player_, nullptr);
    const Weapon* gun = ShooterKit::Weapons(*player_)->weaponInHand();
    input_.Handle(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    // Ten frames with the trigger held leave room in the magazine, without which a reload would
    // have nothing to add.
    Play(10);
    input_.Handle(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
    // The rounds left after firing, not the number of shots. The reload has worked when the
    // magazine holds more than this.
    const int fired = gun->bulletsInMagazine();
    input_.Handle(PadButton(SDL_CONTROLLER_BUTTON_X));
    // Four seconds at sixty frames a second, to give the reload time to finish.
    Play(240);
    EXPECT_GT(gun->bulletsInMagazine(), fired) << "X reloads";

    GameObject& pause = game_.test().Get("**/gamePauseScreen");
    input_.Handle(PadButton(SDL_CONTROLLER_BUTTON_START));
    Play(1);
    ASSERT_TRUE(pause.activeInHierarchy()) << "Start pauses";
    input_.Handle(PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    // Checked before another frame is played: the d-pad press must turn the focus display on
    // inside Handle.
    EXPECT_TRUE(input_.pointer().showSelection) << "the d-pad shows the focus on a screen";
    input_.Handle(PadButton(SDL_CONTROLLER_BUTTON_B));
    Play(1);
    EXPECT_FALSE(pause.activeInHierarchy()) << "B resumes";
}

TEST_F(PlayedLevel, EscapeAndALostWindowFocusOpenThePauseScreenAndOnlyThePlayersPauseAsksForAnAdvert) {
    GameObject& pause = game_.test().Get("**/gamePauseScreen");
    const LocalAdService& ads = game_.host().adService();
    // A starting count, because adverts may have been shown on the way to the level. The checks
    // below compare with this number and not with zero.
    const int interstitials = ads.interstitialsShown();
    EXPECT_TRUE(input_.wantsPointerCaptured());
    input_.FocusLost();
    Play(1);
    EXPECT_TRUE(pause.activeInHierarchy());
    EXPECT_FALSE(input_.wantsPointerCaptured()) << "the pause screen gives the pointer back";
    EXPECT_EQ(ads.interstitialsShown(), interstitials) << "the window's pause is not the player's";

    // Esc on the pause screen resumes; Esc in play pauses again, and that pause is the player's.
    input_.Handle(Key(SDLK_ESCAPE, true));
    Play(1);
    EXPECT_FALSE(pause.activeInHierarchy());
    input_.Handle(Key(SDLK_ESCAPE, true));
    Play(1);
    EXPECT_TRUE(pause.activeInHierarchy());
    // Exactly one more than at the start, over a pause from lost focus, a resume and a pause by
    // Esc. Neither of the first two may add an advert of its own.
    EXPECT_EQ(ads.interstitialsShown(), interstitials + 1);
}

TEST_F(PlayedLevel, TouchShowsTheControlsAndTheirFireButtonShoots) {
    ASSERT_NE(player_, nullptr);
    const Vector2 screen = game_.host().uiSystem().screenSize();
    // A second set of controls, used only to work out where the fire button lies. It needs the
    // same screen size as the game, set before Place is asked, or the touch would land elsewhere.
    TouchControls controls;
    controls.SetScreen(screen);
    const Vector2 fire = controls.Place(TouchControls::Control::Fire).centre;
    const Weapon* gun = ShooterKit::Weapons(*player_)->weaponInHand();
    const int before = gun->bulletsInMagazine();
    input_.Handle(Finger(SDL_FINGERDOWN, fire, screen));
    Play(1);
    input_.Handle(Finger(SDL_FINGERUP, fire, screen));
    Play(1);
    EXPECT_LT(gun->bulletsInMagazine(), before);
    EXPECT_FALSE(input_.wantsPointerCaptured()) << "a touch player needs no captured pointer";
}

TEST_F(PlayedLevel, TheControlsKeepInsideTheSafeAreaAndAreTakenThere) {
    ASSERT_NE(player_, nullptr);
    UiSystem& ui = game_.host().uiSystem();
    const Vector2 screen = ui.screenSize();
    TouchControls whole;
    whole.SetScreen(screen);
    // A phone held sideways with its notch on the left and right and a home bar.
    ui.SetSafeArea({150, 0, 150, 60});
    Play(1);
    // Built apart from the input's own controls to give the expected places. whole has no safe
    // rectangle, so the two differ by the insets alone: the stick moves 150 right, and the fire
    // button 150 left and 60 up.
    TouchControls safe;
    safe.SetScreen(screen);
    safe.SetSafeRect(ui.safeRect());
    using Control = TouchControls::Control;
    EXPECT_FLOAT_EQ(safe.Place(Control::Stick).centre.x, whole.Place(Control::Stick).centre.x + 150);
    EXPECT_FLOAT_EQ(safe.Place(Control::Fire).centre.x, whole.Place(Control::Fire).centre.x - 150);
    EXPECT_FLOAT_EQ(safe.Place(Control::Fire).centre.y, whole.Place(Control::Fire).centre.y - 60);
    EXPECT_FLOAT_EQ(safe.Place(Control::Fire).radius, whole.Place(Control::Fire).radius) << "the same size for the thumb";

    const Vector2 fire = safe.Place(Control::Fire).centre;
    const Weapon* gun = ShooterKit::Weapons(*player_)->weaponInHand();
    const int before = gun->bulletsInMagazine();
    input_.Handle(Finger(SDL_FINGERDOWN, fire, screen));
    Play(1);
    input_.Handle(Finger(SDL_FINGERUP, fire, screen));
    Play(1);
    EXPECT_LT(gun->bulletsInMagazine(), before) << "the fire button is taken where it is drawn, clear of the notch";
}

TEST_F(PlayedLevel, PressesOnHudButtonsPressThemAndFireNoShot) {
    ASSERT_NE(player_, nullptr);
    PlayerBody& body = *ShooterKit::Body(*player_);
    const Weapon& gun = *ShooterKit::Weapons(*player_)->weaponInHand();
    // Read before the first press and compared at the very end, so one check covers the health
    // button, the slider and the pause button.
    const int rounds = gun.bulletsInMagazine();

    // "+ HEALTH" shows at low health; with a stored pack its press heals.
    game_.host().prefs().SetInt("HealthPack", 1);
    // Leaves exactly 20 hit points whatever the player had: with 100, the damage is 80. Anything
    // above 20 afterwards must have come from the health pack.
    body.ApplyDamage(body.hitPoints() - 20.0f);
    Play(1);
    ClickOn(input_, game_, game_.test().Get("**/healthBtn"));
    Play(1);
    EXPECT_GT(body.hitPoints(), 20.0f);
    // The fallback of -1 keeps a missing key apart from a stored count of 0, so the check passes
    // only if the pack was spent and the new count written.
    EXPECT_EQ(game_.host().prefs().GetInt("HealthPack", -1), 0);

    // Through the sights, a press on the scope slider's low end sets the tightest zoom.
    input_.Handle(MouseButton(SDL_BUTTON_RIGHT, true));
    input_.Handle(MouseButton(SDL_BUTTON_RIGHT, false));
    Play(2);
    GameObject& scope = game_.test().Get("**/ScopeSlider");
    ASSERT_TRUE(scope.activeInHierarchy());
    const auto track = game_.host().uiSystem().ScreenRectOf(scope);
    ASSERT_TRUE(track);
    // Screen y grows downwards, so the low end is at y + h, and taking one off keeps the press
    // inside the track. A track at y 100 that is 200 high is pressed at 299.
    const int x = static_cast<int>(track->centre().x), bottom = static_cast<int>(track->y + track->h - 1.0f);
    input_.Handle(MouseButton(SDL_BUTTON_LEFT, true, x, bottom));
    input_.Handle(MouseButton(SDL_BUTTON_LEFT, false, x, bottom));
    Play(1);
    const Slider& slider = *scope.GetComponent<Slider>();
    // Half a unit of slack, because a press one pixel inside the edge need not give exactly the
    // minimum.
    EXPECT_NEAR(slider.value(), slider.minValue, 0.5f);

    ClickOn(input_, game_, game_.test().Get("**/PauseButton"));
    Play(1);
    EXPECT_TRUE(game_.test().Get("**/gamePauseScreen").activeInHierarchy());
    EXPECT_EQ(gun.bulletsInMagazine(), rounds) << "a press on the HUD fired the gun";
}

TEST_F(PlayedLevel, CapturedPointerPressesUnderTheCrosshair) {
    ASSERT_NE(player_, nullptr);
    const Weapon& gun = *ShooterKit::Weapons(*player_)->weaponInHand();
    const int rounds = gun.bulletsInMagazine();
    // The hidden pointer has drifted onto the pause button: the press still fires.
    input_.SetPointerCaptured(true);
    ClickOn(input_, game_, game_.test().Get("**/PauseButton"));
    Play(1);
    EXPECT_FALSE(game_.test().Get("**/gamePauseScreen").activeInHierarchy());
    // The press and release reach Handle before a single frame is played, yet the shot must still
    // be fired: a quick click must not get lost between frames.
    EXPECT_LT(gun.bulletsInMagazine(), rounds);
}

TEST_F(PlayedLevel, KeyOneTakesThePrimaryGunAndKeyTwoTheSecondary) {
    ASSERT_NE(player_, nullptr);
    const WeaponsHolder& weapons = *ShooterKit::Weapons(*player_);
    const int primary = game_.host().prefs().GetInt("RFPSPrimaryWeapon", 7);
    const int secondary = 1;  // the pistol, ahead of the primary in the weapon order
    ASSERT_LT(secondary, primary);
    // The switch needs a gun the player has, so the test hands over the pistol instead of relying
    // on what the level gives.
    weapons.weapon(secondary).SetHaveWeapon(true);
    // Confirms the starting point. If the pistol were already in hand, the first key press would
    // prove nothing.
    ASSERT_EQ(weapons.currentWeaponSlot(), primary);

    // Key two goes first because the primary is already in hand; starting with key one would pass
    // even if the key did nothing.
    input_.Handle(Key(SDLK_2, true));
    Play(1);
    EXPECT_EQ(weapons.currentWeaponSlot(), secondary);
    input_.Handle(Key(SDLK_1, true));
    Play(1);
    EXPECT_EQ(weapons.currentWeaponSlot(), primary);
}

// A level entered through the menu's play button, its interstitial left on screen.
class LevelUnderAnInterstitial : public ::testing::Test {
protected:
    LevelUnderAnInterstitial() {
        game_.ToMenu();
        game_.Press("Menu.GoToStoryAndLevelScreen");
        game_.Press("Menu.GamePlayButtonClicked");
        // The level's scene is read beside the game, in real time.
        for (int frame = 0; frame < 2000 && game_.host().sceneManager().loadPending(); ++frame) {
            game_.test().Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        game_.RunUntilScene("Story1");
        game_.test().Step(30);
        player_ = ShooterKit::FindPlayer(game_.host().world());
        // Looked up only once Story1 is running, because the controller belongs to that scene's
        // world.
        level_ = game_.host().world().Find("GameController")->GetComponent<GameController>();
    }

    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            input_.Apply(1.0f / 60.0f);
            game_.test().Step();
        }
    }
    LocalAdService::Showing Showing() { return game_.host().adService().showing(); }
    // What a listener hears of the level's music now.
    float MusicHeard() {
        // Returns the audible volume of the first music entry that is not fading out or stopping,
        // or -1 when there is none. With -1, missing music can't be mistaken for music silenced to
        // 0.
        SoundSystem& sound = game_.host().soundSystem();
        for (const SoundEntry& entry : sound.Playing())
            if (entry.kind == SoundKind::Music && !entry.stopping) return sound.AudibleVolume(entry.id);
        return -1.0f;
    }
    // Positions come in the order ForEachEnemy visits them, so two lists are equal only if the
    // same number of enemies stand in the same places in the same order.
    std::vector<Vector3> EnemyPositions() {
        std::vector<Vector3> at;
        EnemyKit::ForEachEnemy(game_.host().world(), [&](const GameObject& enemy) { at.push_back(enemy.transform().position()); });
        return at;
    }

    // The manual mode leaves the advert up until something closes it, which the tests below rely
    // on. As in the other fixture, the game must be declared before the input built from its host.
    RenderedGame game_{AppShell::Orientation::Landscape, LocalAdService::Mode::ManualUnpaced};
    DeviceInput input_{game_.host()};
    GameObject* player_ = nullptr;
    GameController* level_ = nullptr;
};

TEST_F(LevelUnderAnInterstitial, HoldsTheLevelStillAndKeepsEveryPressFromIt) {
    ASSERT_NE(player_, nullptr);
    ASSERT_NE(level_, nullptr);
    ASSERT_EQ(Showing(), LocalAdService::Showing::Interstitial);
    // The level's state is read while the advert is already up, so any later difference means that
    // something ran on or got through beneath it.
    const float clock = level_->levelTime;
    const float health = ShooterKit::Body(*player_)->hitPoints();
    const int rounds = ShooterKit::Weapons(*player_)->weaponInHand()->bulletsInMagazine();
    const std::vector<Vector3> enemies = EnemyPositions();
    EXPECT_FALSE(input_.wantsPointerCaptured()) << "the pointer is needed for the close button";

    // Ten seconds of presses meant for the level, the enemies free to act.
    for (int second = 0; second < 10; ++second) {
        input_.Handle(MouseButton(SDL_BUTTON_LEFT, true));
        input_.Handle(MouseButton(SDL_BUTTON_LEFT, false));
        input_.Handle(Key(SDLK_p, true));
        input_.Handle(Key(SDLK_w, true));
        // Sixty frames with W still held down, so walking is tried throughout and not just on the
        // frame of the press.
        Play(60);
    }
    input_.Handle(Key(SDLK_w, false));
    EXPECT_EQ(Showing(), LocalAdService::Showing::Interstitial);
    // Exact equality on purpose: a single frame of play under the advert would take a little off
    // the clock, and a tolerance would hide it.
    EXPECT_EQ(level_->levelTime, clock);
    EXPECT_EQ(ShooterKit::Body(*player_)->hitPoints(), health);
    EXPECT_EQ(ShooterKit::Weapons(*player_)->weaponInHand()->bulletsInMagazine(), rounds);
    EXPECT_EQ(EnemyPositions(), enemies);
    EXPECT_FALSE(game_.test().Get("**/gamePauseScreen").activeInHierarchy());
    EXPECT_EQ(MusicHeard(), 0.0f) << "the level's music is silent under the advert";

    // Closed, the level runs on from where it stood, at the time scale its player set.
    input_.Handle(Key(SDLK_ESCAPE, true));
    // No frame has been played since Esc, so the advert must close inside Handle.
    EXPECT_EQ(Showing(), LocalAdService::Showing::Nothing);
    Play(60);
    EXPECT_GT(MusicHeard(), 0.0f) << "and heard again once it closes";
    EXPECT_EQ(game_.host().shellService().timeScale(), 1.0f);
    // levelTime counts down. Sixty frames are one second, so a clock at 120 should now read about
    // 119; asking for a drop of more than 0.9 leaves some slack for the frame on which play starts
    // again.
    EXPECT_LT(level_->levelTime, clock - 0.9f);
    EXPECT_FALSE(game_.test().Get("**/gamePauseScreen").activeInHierarchy()) << "Esc closed the advert only";
}

TEST_F(LevelUnderAnInterstitial, ClosesByItsButtonByEscAndByTheKeysThatPressButtons) {
    const std::vector<std::pair<const char*, std::function<void()>>> closers = {
        {"a click on its close button",
         [&] { ClickOn(input_, game_, game_.test().Get("AdOverlay/Interstitial/CloseButton")); }},
        {"Esc", [&] { input_.Handle(Key(SDLK_ESCAPE, true)); }},
        {"Enter, once to find the button and once to press it",
         [&] {
             input_.Handle(Key(SDLK_RETURN, true));
             input_.Handle(Key(SDLK_RETURN, true));
         }},
        {"the gamepad's B", [&] { input_.Handle(PadButton(SDL_CONTROLLER_BUTTON_B)); }},
    };
    for (const auto& [how, close] : closers) {
        // The first way closes the advert the fixture left on screen. That leaves nothing showing,
        // so the later ways have to ask for a new one.
        if (Showing() == LocalAdService::Showing::Nothing) AdsManager::instance->ShowInterstitial();
        // Clears any focus left by the way before, so that Enter starts with nothing selected and
        // needs both of its presses: one to select the button, one to press it.
        game_.host().uiSystem().SetSelectedObject(nullptr);
        Play(1);
        ASSERT_EQ(Showing(), LocalAdService::Showing::Interstitial) << how;
        close();
        EXPECT_EQ(Showing(), LocalAdService::Showing::Nothing) << how;
        Play(2);
        // Esc and B also work the pause screen in play, so this shows that the press that closed
        // the advert was not passed on to the level as well.
        EXPECT_FALSE(game_.test().Get("**/gamePauseScreen").activeInHierarchy()) << how;
    }
}

TEST(DeviceInputTest, TapOnAMenuButtonPressesIt) {
    RenderedGame game;
    game.ToMenu();
    DeviceInput input(game.host());
    GameObject& shop = game.test().Get("Canvas/menuScreen/ShopButton");
    const auto rect = game.host().uiSystem().ScreenRectOf(shop);
    ASSERT_TRUE(rect);
    const Vector2 screen = game.host().uiSystem().screenSize();
    input.Handle(Finger(SDL_FINGERDOWN, rect->centre(), screen));
    input.Handle(Finger(SDL_FINGERUP, rect->centre(), screen));
    game.test().Step();
    EXPECT_TRUE(game.test().Get("Canvas/inventoryScreen").activeInHierarchy());
}

TEST(DeviceInputTest, ASecondFingerLeavesTheFirstFingersPressAlone) {
    RenderedGame game;
    game.ToMenu();
    DeviceInput input(game.host());
    const auto rect = game.host().uiSystem().ScreenRectOf(game.test().Get("Canvas/menuScreen/ShopButton"));
    ASSERT_TRUE(rect);
    const Vector2 screen = game.host().uiSystem().screenSize();
    // Sixty pixels below the button's lower edge, so the second finger starts outside it.
    const Vector2 elsewhere{rect->centre().x, rect->y + rect->h + 60.0f};
    // A thumb holds the button while another finger taps beside it, then slides over it.
    input.Handle(Finger(SDL_FINGERDOWN, rect->centre(), screen, 1));
    input.Handle(Finger(SDL_FINGERDOWN, elsewhere, screen, 2));
    input.Handle(Finger(SDL_FINGERMOTION, rect->centre(), screen, 2));
    // The second finger lifts over the button, but its press began elsewhere and the first finger
    // still holds. Acting on any release over the button would open the shop here.
    input.Handle(Finger(SDL_FINGERUP, rect->centre(), screen, 2));
    game.test().Step();
    EXPECT_FALSE(game.test().Get("Canvas/inventoryScreen").activeInHierarchy()) << "the second finger's release tapped";
    input.Handle(Finger(SDL_FINGERUP, rect->centre(), screen, 1));
    game.test().Step();
    EXPECT_TRUE(game.test().Get("Canvas/inventoryScreen").activeInHierarchy()) << "the thumb's press was lost";
}

TEST(DeviceInputTest, AButtonIsLitUnderTheFingerThatPressesItAndNotOnceTheFingerIsLifted) {
    RenderedGame game;
    game.ToMenu();
    DeviceInput input(game.host());
    // This button leaves the menu in place when pressed. One that changed the screen would
    // disappear, and the highlight could go for that reason instead of the lifted finger.
    const GameObject& rate = game.test().Get("Canvas/menuScreen/RateButton");
    const auto rect = game.host().uiSystem().ScreenRectOf(rate);
    ASSERT_TRUE(rect);
    const Vector2 screen = game.host().uiSystem().screenSize();
    input.Handle(Finger(SDL_FINGERDOWN, rect->centre(), screen, 1));
    EXPECT_EQ(input.pointer().hovered, &rate);
    input.Handle(Finger(SDL_FINGERUP, rect->centre(), screen, 1));
    game.test().Step();
    ASSERT_TRUE(rate.activeInHierarchy()) << "rating the game stays in the menu";
    EXPECT_EQ(input.pointer().hovered, nullptr);
    EXPECT_EQ(input.pointer().pressed, nullptr);
}

TEST(DeviceInputTest, PressThatSlidesOffTheButtonIsCancelled) {
    RenderedGame game;
    game.ToMenu();
    DeviceInput input(game.host());
    const auto rect = game.host().uiSystem().ScreenRectOf(game.test().Get("Canvas/menuScreen/ShopButton"));
    ASSERT_TRUE(rect);
    const Vector2 centre = rect->centre();
    input.Handle(MouseButton(SDL_BUTTON_LEFT, true, static_cast<int>(centre.x), static_cast<int>(centre.y)));
    // The release comes sixty pixels below the button the press began on. A click needs both ends
    // on the button, so the shop must stay shut and the menu stay open.
    input.Handle(MouseButton(SDL_BUTTON_LEFT, false, static_cast<int>(centre.x), static_cast<int>(rect->y + rect->h + 60)));
    game.test().Step();
    EXPECT_FALSE(game.test().Get("Canvas/inventoryScreen").activeInHierarchy());
    EXPECT_TRUE(game.test().Get("Canvas/menuScreen").activeInHierarchy());
}

TEST(DeviceInputTest, DraggingTheSensitivitySliderSetsItsValue) {
    RenderedGame game;
    game.ToMenu();
    game.Press("Menu.GoToSettingScreen");
    DeviceInput input(game.host());
    GameObject& handle = game.test().Get("Canvas/settingScreen/AimRow/aimSensitivity");
    const auto rect = game.host().uiSystem().ScreenRectOf(handle);
    ASSERT_TRUE(rect);
    const int y = static_cast<int>(rect->centre().y);
    input.Handle(MouseButton(SDL_BUTTON_LEFT, true, static_cast<int>(rect->x + rect->w * 0.5f), y));
    // The relative motion is zero and the position is set by hand: the slider has to follow where
    // the pointer is, not how far it has moved.
    SDL_Event drag = MouseMotion(0, 0);
    drag.motion.x = static_cast<int>(rect->x + rect->w * 0.9f);
    drag.motion.y = y;
    input.Handle(drag);
    input.Handle(MouseButton(SDL_BUTTON_LEFT, false, drag.motion.x, y));
    // The drag ends at nine tenths of the width: with x 100 and a width of 400 that is 460, for a
    // value of 0.9. The tolerance covers rounding to whole pixels.
    EXPECT_NEAR(handle.GetComponent<Slider>()->value(), 0.9f, 0.02f);
    EXPECT_NEAR(game.host().prefs().GetFloat("AIMSensitivity", 0.0f), 0.9f, 0.02f) << "the setting is saved as it moves";

    // Let go, the pointer moves on without it.
    drag.motion.x = static_cast<int>(rect->x + rect->w * 0.2f);
    // The button is up by now, so a move back to a fifth of the width must leave the value alone.
    input.Handle(drag);
    EXPECT_NEAR(handle.GetComponent<Slider>()->value(), 0.9f, 0.02f);
}

// The featured game lies over the whole menu: its HIDE FEATURED button and Esc each close it,
// and the menu is as it was underneath.
TEST(DeviceInputTest, HideFeaturedAndEscCloseTheFeaturedGame) {
    RenderedGame game;
    game.ToMenu();
    // The run's full-screen promotion, which the start-up hook makes in the game.
    game.host().world().CreateObject(CrossPromotion::kObjectName, nullptr).AddComponent<CrossPromotion>();
    DeviceInput input(game.host());
    // Looked up again on each call, because the object is gone after closing and a new showing
    // must be found afresh. A kept pointer would outlive what it points to.
    const auto featured = [&] { return game.host().world().Find("CanvasCrossPromotion"); };
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"HIDE FEATURED", [&] { ClickOn(input, game, *featured()->FindChild("FG/Hide")); }},
        {"Esc", [&] { input.Handle(Key(SDLK_ESCAPE, true)); }},
    };
    for (const auto& [way, close] : ways) {
        game.Press("MoreGames.ShowAd");
        // The promotion may take some frames to appear, so this waits for up to sixty and lets the
        // assertion below report one that never comes.
        for (int frame = 0; frame < 60 && !featured(); ++frame) game.test().Step();
        ASSERT_TRUE(featured()) << way;
        EXPECT_EQ(featured()->FindChild("FG/Hide")->FindChild("Text")->GetComponent<Label>()->text(), "HIDE FEATURED");
        close();
        game.test().Step();
        EXPECT_FALSE(featured()) << way;
        EXPECT_TRUE(game.test().Get("Canvas/menuScreen").activeInHierarchy()) << way;
    }
}

TEST(DeviceInputTest, KeyboardFocusReachesAndPressesAMenuButton) {
    RenderedGame game;
    game.ToMenu();
    DeviceInput input(game.host());
    input.Handle(Key(SDLK_DOWN, true));
    ASSERT_NE(game.host().uiSystem().selectedObject(), nullptr) << "the first arrow selects a button";
    // Walk the focus until it stands on the shop button, then Enter presses it.
    const GameObject& shop = game.test().Get("Canvas/menuScreen/ShopButton");
    // At most twelve moves, so a button the focus can't reach ends in the failed assertion below
    // and not in an endless loop.
    for (int i = 0; i < 12 && game.host().uiSystem().selectedObject() != &shop; ++i) input.Handle(Key(SDLK_DOWN, true));
    ASSERT_EQ(game.host().uiSystem().selectedObject(), &shop);
    input.Handle(Key(SDLK_RETURN, true));
    game.test().Step();
    EXPECT_TRUE(game.test().Get("Canvas/inventoryScreen").activeInHierarchy());
}

}  // namespace
}  // namespace ashfront
