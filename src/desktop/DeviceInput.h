#pragma once

#include <SDL2/SDL_events.h>

#include <array>

#include "desktop/GamepadInput.h"
#include "input/FingerRouter.h"
#include "input/LevelControls.h"
#include "input/MenuFocus.h"
#include "input/TouchControls.h"
#include "input/UiPointer.h"
#include "input/UiPresses.h"
#include "platform/kits/WeaponsHolder.h"
#include "platform/math/Vector2.h"
#include "platform/objects/Ref.h"
#include "render/TouchControlsPainter.h"

namespace ashfront {

class HostRuntime;
class OverlayPainter;
class PlayerInput;

// Turns the window's keyboard, mouse, touch and gamepad events into the game's one input: the
// player's commands while a level is being played, taps, hovers and focus on every screen.
class DeviceInput {
public:
    explicit DeviceInput(HostRuntime& host);

    // Window coordinates times this give screen pixels (they differ on a high-density display).
    void SetPointScale(Vector2 scale) { pointScale_ = scale; }
    // Whether the window holds the pointer captured now: a captured pointer is hidden, and its
    // presses land where the crosshair is.
    void SetPointerCaptured(bool captured) { pointerCaptured_ = captured; }
    void Handle(const SDL_Event& event);
    // Before each frame: held keys, sticks and buttons into the player's commands.
    void Apply(float seconds);
    // The window lost the focus: a level being played pauses, as a phone's does, with no
    // interstitial waiting for the player on coming back.
    void FocusLost();

    // While a level is played with the mouse, the pointer is the player's view.
    bool wantsPointerCaptured() const;
    const UiPointer& pointer() const { return presses_.pointer(); }
    // The touch controls, over a level being played; nullptr elsewhere.
    const OverlayPainter* overlay() const;

private:
    enum Held { Forward, Back, Left, Right, MouseFire, HeldCount };

    PlayerInput* Playing() const { return LevelControls::Playing(host_); }
    void Key(const SDL_KeyboardEvent& key, bool down);
    void PlayKey(SDL_Keycode key, PlayerInput& input);
    void ScreenKey(SDL_Keycode key);
    void MouseButton(const SDL_MouseButtonEvent& button, bool down);
    void Finger(const SDL_TouchFingerEvent& finger);
    void PadButton(const SDL_ControllerButtonEvent& button);
    void LetGo();

    HostRuntime& host_;
    GamepadInput pads_;
    MenuFocus focus_;
    TouchControls touch_;
    TouchControlsPainter touchPainter_{touch_};
    UiPresses presses_;
    FingerRouter fingers_{touch_, presses_};
    Vector2 pointScale_{1.0f, 1.0f};
    bool pointerCaptured_ = false;
    std::array<bool, HeldCount> held_{};
    bool padFire_ = false;
    bool padZoom_ = false;
    // The input driven last frame, so that held commands are let go when play stops.
    Ref<PlayerInput> driven_;
};

}  // namespace ashfront
