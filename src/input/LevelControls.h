#pragma once

#include "platform/kits/WeaponsHolder.h"
#include "platform/math/Vector2.h"

namespace ashfront {

class HostRuntime;
class MenuFocus;
class PlayerInput;
class UiPresses;

// What every back end's input does alike around a level being played: which player its commands
// drive, how far the view turns for a mouse and a stick, and the buttons its keys press.
class LevelControls {
public:
    // Look units per pixel of mouse motion, and per second at a stick's full travel.
    static constexpr float kLookUnitsPerPixel = 0.5f;
    static constexpr float kStickLookUnitsPerSecond = 700.0f;
    // A trigger pulled past this share of its travel is pressed.
    static constexpr float kTriggerPulled = 0.5f;

    // A pad's buttons, numbered as the standard gamepad layout numbers them.
    enum class PadButton {
        A = 0, B = 1, X = 2, Y = 3, LeftShoulder = 4, RightShoulder = 5, LeftTrigger = 6, RightTrigger = 7,
        Start = 9, Up = 12, Down = 13, Left = 14, Right = 15
    };

    static constexpr const char* kPauseHandler = "GameController.PauseGame";
    static constexpr const char* kResumeHandler = "GameController.ResumeGame";
    static constexpr const char* kHealthHandler = "GameController.ShowRewardedVideoHealthPack";
    // The featured game's window over the menu, and what closes it.
    static constexpr const char* kFeaturedGameWindow = "CanvasCrossPromotion";
    static constexpr const char* kCloseFeaturedHandler = "CrossPromotion.CloseAd";

    // The player's input while a level is being played: a live player, a running clock and no
    // advert over it; nullptr otherwise.
    static PlayerInput* Playing(HostRuntime& host);
    static bool AdvertShown(HostRuntime& host);
    static bool FeaturedGameShown(HostRuntime& host);
    // The app (not the player) pauses a level being played: the page hidden, the window's focus
    // or the GL context lost. No interstitial waits for the player on coming back.
    static void PauseForApp(HostRuntime& host, UiPresses& presses);
    // Esc, a pad's B and Start: close the advert on screen, else the featured game, else resume a
    // paused level.
    static void GoBack(HostRuntime& host, UiPresses& presses);
    // Keys 1 and 2: the primary and the secondary gun, when the player carries it.
    static void SelectGun(HostRuntime& host, PlayerInput& input, WeaponsHolder::Carried which);
    // A pad's button pressed: in a level being played (playing, else nullptr) X reloads, Y and
    // the shoulders change guns, RB throws a grenade, the triggers fire and zoom and Start
    // pauses; on a screen the d-pad moves the focus, A presses and B or Start go back.
    static void PressPadButton(HostRuntime& host, MenuFocus& focus, UiPresses& presses, PadButton button,
                               PlayerInput* playing);
    // Keys, sticks and the touch stick added up into one move, no longer than a full stick's.
    static Vector2 ClampedMove(Vector2 sum);
};

}  // namespace ashfront
