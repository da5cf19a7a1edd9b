/*
 * Turns SDL's keyboard, mouse, touch and pad events into play or menu input. Handle sends single
 * presses on at once but only records what is held; Apply then joins the held keys, sticks,
 * triggers and touch controls into one move, look and fire state. Playing() decides the way: with
 * a PlayerInput the level is driven, with null the same devices work the screens through focus_
 * and presses_. Apply should follow a frame's events, so that it sees what they left held.
 * Handling a device's input also records it as the last one used.
 */
#include "desktop/DeviceInput.h"

#include <optional>

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include "host/HostRuntime.h"
#include "platform/kits/PlayerInput.h"

namespace ashfront {

namespace {

// A stick out of its dead zone or a trigger pulled: the pad is being played with.
bool PadMoved(Vector2 left, Vector2 right, bool triggerPulled) {
    // The test is for exact zero, so the sticks must arrive with their dead zone already cut out;
    // a resting stick's drift would otherwise count as play.
    return triggerPulled || left.x != 0.0f || left.y != 0.0f || right.x != 0.0f || right.y != 0.0f;
}

}  // namespace

DeviceInput::DeviceInput(HostRuntime& host) : host_(host), presses_(host.world(), host.uiSystem()) {}

// Moving the mouse hides the touch controls in Handle, which makes this true again during play.
bool DeviceInput::wantsPointerCaptured() const { return Playing() != nullptr && !touch_.shown(); }

const OverlayPainter* DeviceInput::overlay() const { return Playing() ? &touchPainter_ : nullptr; }

void DeviceInput::Handle(const SDL_Event& event) {
    // The pads see each event before the switch, which has no case for stick and trigger axes;
    // Apply reads those from pads_.
    pads_.Handle(event);
    switch (event.type) {
        case SDL_KEYDOWN:
            // Key repeats are dropped in play, so holding G asks for one grenade, but pass on a
            // screen, where a held arrow keeps moving the focus.
            if (!event.key.repeat || !Playing()) Key(event.key, true);
            break;
        case SDL_KEYUP: Key(event.key, false); break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, handled as one
            touch_.SetShown(false);
            host_.inputState().SetLastDevice(InputDevice::MouseAndKeyboard);
            // In play the relative motion turns the view, with y negated because SDL counts it
            // downwards. On a screen, or while something is dragged, the position matters instead,
            // scaled by pointScale_ to the UI's units.
            if (PlayerInput* input = Playing(); input && !presses_.dragging())
                input->AddLook({static_cast<float>(event.motion.xrel) * LevelControls::kLookUnitsPerPixel,
                                -static_cast<float>(event.motion.yrel) * LevelControls::kLookUnitsPerPixel});
            else
                presses_.Move({static_cast<float>(event.motion.x) * pointScale_.x, static_cast<float>(event.motion.y) * pointScale_.y});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports a finger as a mouse. Without this test one tap would press twice,
            // here and in Finger.
            if (event.button.which != SDL_TOUCH_MOUSEID) MouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL:
            if (PlayerInput* input = Playing(); input && event.wheel.y != 0)
                event.wheel.y > 0 ? input->PressPreviousWeapon() : input->PressNextWeapon();
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: Finger(event.tfinger); break;
        case SDL_CONTROLLERBUTTONDOWN: PadButton(event.cbutton); break;
        default: break;
    }
}

void DeviceInput::Key(const SDL_KeyboardEvent& key, bool down) {
    const SDL_Keycode code = key.keysym.sym;
    const auto hold = [&](Held which) { held_[which] = down; };
    // Recorded on press and release, in play or not, so a key let go after a screen has opened
    // does not stay held.
    switch (code) {
        case SDLK_w: case SDLK_UP: hold(Forward); break;
        case SDLK_s: case SDLK_DOWN: hold(Back); break;
        case SDLK_a: case SDLK_LEFT: hold(Left); break;
        case SDLK_d: case SDLK_RIGHT: hold(Right); break;
        default: break;
    }
    if (!down) return;
    touch_.SetShown(false);
    host_.inputState().SetLastDevice(InputDevice::MouseAndKeyboard);
    if (PlayerInput* input = Playing())
        PlayKey(code, *input);
    else
        ScreenKey(code);
}

void DeviceInput::PlayKey(SDL_Keycode key, PlayerInput& input) {
    switch (key) {
        case SDLK_r: input.PressReload(); break;
        case SDLK_g: input.PressGrenade(); break;
        case SDLK_h: presses_.PressHandler(LevelControls::kHealthHandler); break;
        case SDLK_1: LevelControls::SelectGun(host_, input, WeaponsHolder::Carried::Primary); break;
        case SDLK_2: LevelControls::SelectGun(host_, input, WeaponsHolder::Carried::Secondary); break;
        case SDLK_ESCAPE: case SDLK_p: presses_.PressHandler(LevelControls::kPauseHandler); break;
        default: break;
    }
}

void DeviceInput::ScreenKey(SDL_Keycode key) {
    World& world = host_.world();
    UiSystem& ui = host_.uiSystem();
    // Keys need the selection drawn to show where they are; a mouse press on a screen hides it
    // again.
    presses_.pointer().showSelection = true;
    switch (key) {
        case SDLK_UP: case SDLK_w: focus_.Move(world, ui, MenuFocus::Direction::Up); break;
        case SDLK_DOWN: case SDLK_s: case SDLK_TAB: focus_.Move(world, ui, MenuFocus::Direction::Down); break;
        case SDLK_LEFT: case SDLK_a: focus_.Move(world, ui, MenuFocus::Direction::Left); break;
        case SDLK_RIGHT: case SDLK_d: focus_.Move(world, ui, MenuFocus::Direction::Right); break;
        case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_SPACE: focus_.Activate(world, ui); break;
        case SDLK_ESCAPE: LevelControls::GoBack(host_, presses_); break;
        default: break;
    }
}

void DeviceInput::MouseButton(const SDL_MouseButtonEvent& button, bool down) {
    touch_.SetShown(false);
    host_.inputState().SetLastDevice(InputDevice::MouseAndKeyboard);
    Vector2 at{static_cast<float>(button.x) * pointScale_.x, static_cast<float>(button.y) * pointScale_.y};
    if (PlayerInput* input = Playing()) {
        // A captured pointer is the view: what it presses is under the crosshair.
        if (pointerCaptured_) at = host_.uiSystem().screenSize() * 0.5f;
        // A press belongs to the UI if something there takes it, a release if the UI holds the
        // press that came before. A press begun on a button thus ends with the UI even when the
        // pointer has since moved off it.
        const bool onUi = button.button == SDL_BUTTON_LEFT && (down ? presses_.TakesPresses(at) : presses_.Holds(UiPresses::kMouse));
        if (!onUi) {
            if (button.button == SDL_BUTTON_LEFT) {
                // The held state feeds Apply, while PressFire marks the press itself, so a click
                // shorter than a frame still counts.
                held_[MouseFire] = down;
                if (down) input->PressFire();
            } else if (button.button == SDL_BUTTON_RIGHT && down) {
                input->PressZoom();
            }
            return;
        }
    }
    // From here the button goes to the UI, so a fire press held from before must not go on
    // shooting.
    held_[MouseFire] = false;
    if (button.button != SDL_BUTTON_LEFT) return;
    presses_.pointer().showSelection = false;
    down ? presses_.Down(at) : presses_.Up(at);
}

void DeviceInput::Finger(const SDL_TouchFingerEvent& finger) {
    const Vector2 screen = host_.uiSystem().screenSize();
    fingers_.Touched(screen);
    host_.inputState().SetLastDevice(InputDevice::Touch);
    const FingerRouter::Phase phase = finger.type == SDL_FINGERDOWN     ? FingerRouter::Phase::Down
                                      : finger.type == SDL_FINGERMOTION ? FingerRouter::Phase::Moved
                                                                        : FingerRouter::Phase::Up;
    // SDL gives finger positions as fractions of the window: x 0.25 on a screen 1280 wide becomes
    // 320.
    fingers_.Handle(phase, finger.fingerId, {finger.x * screen.x, finger.y * screen.y}, Playing());
}

void DeviceInput::PadButton(const SDL_ControllerButtonEvent& button) {
    touch_.SetShown(false);
    host_.inputState().SetLastDevice(InputDevice::Pad);
    using Pad = LevelControls::PadButton;
    // The triggers are axes here (Apply reads them), not buttons.
    std::optional<Pad> pressed;
    switch (button.button) {
        case SDL_CONTROLLER_BUTTON_A: pressed = Pad::A; break;
        case SDL_CONTROLLER_BUTTON_B: pressed = Pad::B; break;
        case SDL_CONTROLLER_BUTTON_X: pressed = Pad::X; break;
        case SDL_CONTROLLER_BUTTON_Y: pressed = Pad::Y; break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: pressed = Pad::LeftShoulder; break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: pressed = Pad::RightShoulder; break;
        case SDL_CONTROLLER_BUTTON_START: pressed = Pad::Start; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: pressed = Pad::Up; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pressed = Pad::Down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pressed = Pad::Left; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pressed = Pad::Right; break;
        default: break;
    }
    // A button without a case above does nothing more than mark the pad as the last device.
    if (pressed) LevelControls::PressPadButton(host_, focus_, presses_, *pressed, Playing());
}

void DeviceInput::FocusLost() {
    // Releases that happen while another window has the focus may never arrive, so everything is
    // let go before the pause.
    LetGo();
    LevelControls::PauseForApp(host_, presses_);
}

void DeviceInput::LetGo() {
    held_.fill(false);
    touch_.Release();
    // This is the input that Apply last drove, not the one Playing() gives now: after a change it
    // is the old one that still carries a move and a held trigger.
    if (PlayerInput* input = driven_.get()) {
        input->SetMove({});
        input->SetFireHeld(false);
    }
}

void DeviceInput::Apply(float seconds) {
    touch_.SetScreen(host_.uiSystem().screenSize());
    touch_.SetSafeRect(host_.uiSystem().safeRect());
    PlayerInput* input = Playing();
    // When play starts, stops or passes to another PlayerInput, held keys are dropped, so one
    // pressed on a screen does not walk the player into the level.
    if (input != driven_.get()) {
        LetGo();
        driven_ = Ref<PlayerInput>(input);
    }
    Vector2 move;
    if (input) {
        // Opposite keys cancel out: Left and Right together give 0.
        const Vector2 keys{(held_[Right] ? 1.0f : 0.0f) - (held_[Left] ? 1.0f : 0.0f),
                           (held_[Forward] ? 1.0f : 0.0f) - (held_[Back] ? 1.0f : 0.0f)};
        // The sources are added before clamping, since a key and a full stick the same way would
        // sum to 2.
        move = LevelControls::ClampedMove(keys + pads_.leftStick() + touch_.move());
        input->SetMove(move);
        // A stick gives a speed, so its look is multiplied by the elapsed time; the mouse's motion
        // in Handle is already a distance and is not.
        const Vector2 look = pads_.rightStick() * (LevelControls::kStickLookUnitsPerSecond * seconds);
        if (look.x != 0.0f || look.y != 0.0f) input->AddLook(look);

        // Triggers are axes: a pull past half way is a press.
        const bool fire = pads_.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > LevelControls::kTriggerPulled;
        // The last call's state turns the axis into single presses: a trigger held over three
        // calls presses once, on the first.
        if (fire && !padFire_) input->PressFire();
        const bool zoom = pads_.trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > LevelControls::kTriggerPulled;
        if (zoom && !padZoom_) input->PressZoom();
        padFire_ = fire;
        padZoom_ = zoom;
        // Any one source keeps the gun firing, and it stops once all three have let go.
        input->SetFireHeld(held_[MouseFire] || fire || touch_.fireHeld());
        if (PadMoved(pads_.leftStick(), pads_.rightStick(), fire || zoom))
            host_.inputState().SetLastDevice(InputDevice::Pad);
    } else {
        // A finger still on the touch controls when play ends must not carry its move or fire into
        // the next level.
        touch_.Release();
    }
    // The menu's tilting backdrop follows the same axes.
    host_.inputState().SetAxis("Horizontal", move.x);
    host_.inputState().SetAxis("Vertical", move.y);
}

}  // namespace ashfront
