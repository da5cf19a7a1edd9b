#pragma once

#include <emscripten/html5.h>

#include <array>

#include "input/FingerRouter.h"
#include "input/LevelControls.h"
#include "input/MenuFocus.h"
#include "input/TouchControls.h"
#include "input/UiPointer.h"
#include "input/UiPresses.h"
#include "platform/math/Vector2.h"
#include "platform/objects/Ref.h"
#include "render/TouchControlsPainter.h"

namespace ashfront {

class HostRuntime;
class OverlayPainter;
class PlayerInput;

// Turns the page's touch, mouse, keyboard and gamepad events into the game's one input, as the
// desktop's device input does with the window's: the player's commands while a level is being
// played (the touch controls, the mouse under pointer lock, keys, a pad), taps, hovers and focus
// on every screen. Touches and keys it handles are kept from the page, so no scroll, zoom or
// text selection takes them.
class BrowserInput {
public:
    // Listens on the canvas and the page from here on.
    BrowserInput(HostRuntime& host, const char* canvas);
    ~BrowserInput();
    BrowserInput(const BrowserInput&) = delete;
    BrowserInput& operator=(const BrowserInput&) = delete;

    // CSS pixels times this give screen pixels: the device pixel ratio.
    void SetPointScale(float scale) { pointScale_ = scale; }
    // Before each frame: held keys, sticks and buttons into the player's commands, and a pad's
    // look stick into the view.
    void Apply(float seconds);
    // The page was hidden: a level being played pauses, as on a phone, with no interstitial
    // waiting for the player on coming back.
    void FocusLost();
    // The browser's back button or gesture, as Esc: a level being played pauses (the player's
    // own pause); elsewhere the advert on screen closes, or the featured game, or the game resumes.
    void GoBack();

    const UiPointer& pointer() const { return presses_.pointer(); }
    // The touch controls, over a level being played; nullptr elsewhere.
    const OverlayPainter* overlay() const;

private:
    enum Held { Forward, Back, Left, Right, MouseFire, HeldCount };
    enum class Key { None, Up, Down, Left, Right, Tab, Enter, Escape, Pause, Reload, Grenade, Gun1, Gun2 };

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);

    static Key KeyOf(const EmscriptenKeyboardEvent& event);
    PlayerInput* Playing() const { return LevelControls::Playing(host_); }
    // The player being played, letting go of everything held when that changed.
    PlayerInput* Driven();
    // What is held (keys, sticks, fingers, buttons) into the player's commands. The events call
    // it too, so a held touch or key reaches the player even where frames run without Apply:
    // under automation time moves only in the protocol's steps.
    PlayerInput* Drive();
    bool KeyChanged(Key key, bool down, bool repeat);
    void PlayKey(Key key, PlayerInput& input);
    void ScreenKey(Key key);
    void Touch(int type, const EmscriptenTouchEvent& event);
    void Mouse(int type, const EmscriptenMouseEvent& event);
    void Pads();
    void PadPressed(int button, PlayerInput* input);
    void LetGo();

    HostRuntime& host_;
    const char* canvas_;
    MenuFocus focus_;
    TouchControls touch_;
    TouchControlsPainter touchPainter_{touch_};
    UiPresses presses_;
    FingerRouter fingers_{touch_, presses_};
    float pointScale_ = 1.0f;
    std::array<bool, HeldCount> held_{};
    // The standard pad layout's buttons as they stood last frame, and its sticks.
    std::array<bool, 18> padButtons_{};
    Vector2 padMove_;
    Vector2 padLook_;
    Ref<PlayerInput> driven_;
};

}  // namespace ashfront
