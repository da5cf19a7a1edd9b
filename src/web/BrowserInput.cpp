/*
 * Feeds the page's input events into the game. The browser calls static functions with this object
 * as their user data, and these either change what is held or press something at once. Drive then
 * folds held keys, pad sticks and touch controls into one move and one fire state for the player.
 * Driven notices when the player being played has changed and lets go of everything, so that
 * nothing held in one level or menu carries on into the next. Pads are polled, not heard, so Apply
 * samples them before it runs the same path each frame.
 */
#include "web/BrowserInput.h"

#include <emscripten/em_js.h>

#include <cmath>
#include <cstring>
#include <string_view>

#include "host/HostRuntime.h"
#include "platform/kits/PlayerInput.h"

namespace ashfront {

namespace {

constexpr float kStickDeadZone = 0.2f;

// A resting stick that reads slightly off centre counts as 0. Past the dead zone the value is
// passed on unscaled: 0.1 gives 0, 0.5 gives 0.5.
float DeadZoned(double axis) { return std::abs(axis) < kStickDeadZone ? 0.0f : static_cast<float>(axis); }

// emscripten's touch events carry whole CSS pixels, where a phone's touches are finer: at a
// device pixel ratio of 3 a look drag would turn in steps of almost half a degree. The canvas
// keeps each finger's exact place, noted from the same touch events just before emscripten's
// own listener hands them on. Fingers no longer down are forgotten as a new one lands.
EM_JS(void, NoteExactTouches, (const char* canvas), {
    const target = document.querySelector(UTF8ToString(canvas));
    const places = new Map();
    const note = (event) => {
        if (event.type === "touchstart") {
            // event.touches lists the fingers still down, so a noted identifier missing from it is
            // stale. Places are not dropped at touchend itself, because the handler that runs next
            // still looks up where the finger left.
            const down = new Set(Array.from(event.touches, touch => touch.identifier));
            for (const identifier of places.keys()) if (!down.has(identifier)) places.delete(identifier);
        }
        const rect = target.getBoundingClientRect();
        for (const touch of event.changedTouches)
            places.set(touch.identifier, [touch.clientX - rect.left, touch.clientY - rect.top]);
    };
    for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"])
        target.addEventListener(type, note, {capture: true, passive: true});
    Module.exactTouches = {places, target, note};
});

// removeEventListener finds a listener only by the same function and capture flag, which is why
// note is kept on Module. Does nothing when nothing was noted.
EM_JS(void, ForgetExactTouches, (), {
    const exact = Module.exactTouches;
    if (!exact) return;
    for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"])
        exact.target.removeEventListener(type, exact.note, {capture: true});
    delete Module.exactTouches;
});

// The finger's exact place in CSS pixels from the canvas's corner; false when none is noted.
EM_JS(bool, ExactTouch, (int identifier, float* x, float* y), {
    const place = Module.exactTouches && Module.exactTouches.places.get(identifier);
    if (!place) return false;
    HEAPF32[x >> 2] = place[0];
    HEAPF32[y >> 2] = place[1];
    return true;
});

}  // namespace

// Only the pointer to the canvas selector is kept, and later calls and the destructor use it
// again, so the text must outlive this object. The listeners hold this object's address, so it
// must not move.
BrowserInput::BrowserInput(HostRuntime& host, const char* canvas)
    : host_(host), canvas_(canvas), presses_(host.world(), host.uiSystem()) {
    // Before emscripten's listeners, so that each touch is noted before they hand it on.
    NoteExactTouches(canvas_);
    emscripten_set_touchstart_callback(canvas_, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas_, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas_, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas_, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas_, this, EM_TRUE, OnMouse);
    // Releases and moves are heard on the whole document, so a button let go outside the canvas
    // still ends its press or its fire.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(canvas_, this, EM_TRUE, OnWheel);
    // Keys are heard at the window, so they arrive without the canvas having the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
}

// The browser keeps this object's address until its listeners are gone; one left behind would call
// into a destroyed object.
BrowserInput::~BrowserInput() {
    // A null callback takes a listener off. The same set is cleared on both targets, including
    // callbacks that were not set there, so the loop need not mirror the constructor.
    for (const char* target : {canvas_, EMSCRIPTEN_EVENT_TARGET_DOCUMENT}) {
        emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_mouseup_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_mousemove_callback(target, nullptr, EM_TRUE, nullptr);
        emscripten_set_wheel_callback(target, nullptr, EM_TRUE, nullptr);
    }
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    ForgetExactTouches();
}

const OverlayPainter* BrowserInput::overlay() const { return Playing() ? &touchPainter_ : nullptr; }

EM_BOOL BrowserInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    static_cast<BrowserInput*>(self)->Touch(type, *event);
    return EM_TRUE;  // no scroll, zoom or selection from a touch on the game
}

// Only the press is kept from the page; moves and releases come from the whole document, and the
// page still gets them.
EM_BOOL BrowserInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    static_cast<BrowserInput*>(self)->Mouse(type, *event);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

// One event is one step through the weapons, however large its delta; scrolling up (negative
// deltaY) goes to the previous one. On the other screens the wheel does nothing, yet the page
// still does not scroll.
EM_BOOL BrowserInput::OnWheel(int, const EmscriptenWheelEvent* event, void* self) {
    auto& input = *static_cast<BrowserInput*>(self);
    if (PlayerInput* player = input.Playing(); player && event->deltaY != 0.0)
        event->deltaY < 0.0 ? player->PressPreviousWeapon() : player->PressNextWeapon();
    return EM_TRUE;
}

EM_BOOL BrowserInput::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    const Key key = KeyOf(*event);
    if (key == Key::None) return EM_FALSE;  // the browser's own keys stay the browser's
    return static_cast<BrowserInput*>(self)->KeyChanged(key, type == EMSCRIPTEN_EVENT_KEYDOWN, event->repeat) ? EM_TRUE : EM_FALSE;
}

// Goes by code, the key's physical position, not by the letter it types, so the WASD block keeps
// its shape on other keyboard layouts. Digit1 and Digit2 are the row above the letters, not the
// number pad.
BrowserInput::Key BrowserInput::KeyOf(const EmscriptenKeyboardEvent& event) {
    const std::string_view code(event.code);
    if (code == "KeyW" || code == "ArrowUp") return Key::Up;
    if (code == "KeyS" || code == "ArrowDown") return Key::Down;
    if (code == "KeyA" || code == "ArrowLeft") return Key::Left;
    if (code == "KeyD" || code == "ArrowRight") return Key::Right;
    if (code == "Tab") return Key::Tab;
    if (code == "Enter" || code == "NumpadEnter" || code == "Space") return Key::Enter;
    if (code == "Escape") return Key::Escape;
    if (code == "KeyP") return Key::Pause;
    if (code == "KeyR") return Key::Reload;
    if (code == "KeyG") return Key::Grenade;
    if (code == "Digit1") return Key::Gun1;
    if (code == "Digit2") return Key::Gun2;
    return Key::None;
}

bool BrowserInput::KeyChanged(Key key, bool down, bool repeat) {
    const auto hold = [&](Held which) { held_[which] = down; };
    switch (key) {
        case Key::Up: hold(Forward); break;
        case Key::Down: hold(Back); break;
        case Key::Left: hold(Left); break;
        case Key::Right: hold(Right); break;
        default: break;
    }
    // Before the early return below, so that a key's release reaches the player at once.
    PlayerInput* input = Drive();
    if (!down) return true;
    touch_.SetShown(false);
    host_.inputState().SetLastDevice(InputDevice::MouseAndKeyboard);
    // While playing, a held key acts once: its repeats would reload or pause again and again. On
    // the other screens repeats go through, so a held arrow keeps moving the focus.
    if (input && repeat) return true;
    if (input)
        PlayKey(key, *input);
    else
        ScreenKey(key);
    return true;
}

// Movement keys fall to the default because they are held rather than pressed: KeyChanged notes
// them in held_ and Drive turns them into a move.
void BrowserInput::PlayKey(Key key, PlayerInput& input) {
    switch (key) {
        case Key::Reload: input.PressReload(); break;
        case Key::Grenade: input.PressGrenade(); break;
        case Key::Gun1: LevelControls::SelectGun(host_, input, WeaponsHolder::Carried::Primary); break;
        case Key::Gun2: LevelControls::SelectGun(host_, input, WeaponsHolder::Carried::Secondary); break;
        case Key::Escape: case Key::Pause: presses_.PressHandler(LevelControls::kPauseHandler); break;
        default: break;
    }
}

void BrowserInput::ScreenKey(Key key) {
    World& world = host_.world();
    UiSystem& ui = host_.uiSystem();
    // Any mapped key shows the selection again, and a left click on a screen hides it.
    presses_.pointer().showSelection = true;
    switch (key) {
        case Key::Up: focus_.Move(world, ui, MenuFocus::Direction::Up); break;
        case Key::Down: case Key::Tab: focus_.Move(world, ui, MenuFocus::Direction::Down); break;
        case Key::Left: focus_.Move(world, ui, MenuFocus::Direction::Left); break;
        case Key::Right: focus_.Move(world, ui, MenuFocus::Direction::Right); break;
        case Key::Enter: focus_.Activate(world, ui); break;
        case Key::Escape: LevelControls::GoBack(host_, presses_); break;
        default: break;
    }
}

void BrowserInput::Mouse(int type, const EmscriptenMouseEvent& event) {
    // From CSS pixels to screen pixels: with a scale of 2, a pointer at 100 lands at 200.
    const Vector2 at{static_cast<float>(event.targetX) * pointScale_, static_cast<float>(event.targetY) * pointScale_};
    PlayerInput* input = Driven();
    host_.inputState().SetLastDevice(InputDevice::MouseAndKeyboard);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (input) {
            // Only a locked pointer turns the view; a free one on its way to a click would swing
            // it. Browser y grows downwards, hence the minus: a movementY of -10 looks up by 10
            // times kLookUnitsPerPixel.
            EmscriptenPointerlockChangeEvent lock;
            if (emscripten_get_pointerlock_status(&lock) == EMSCRIPTEN_RESULT_SUCCESS && lock.isActive)
                input->AddLook({static_cast<float>(event.movementX) * LevelControls::kLookUnitsPerPixel,
                                -static_cast<float>(event.movementY) * LevelControls::kLookUnitsPerPixel});
        } else {
            presses_.Move(at);
        }
        return;
    }
    touch_.SetShown(false);
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (input) {
        // A click on the game while playing takes the pointer as the view; the browser lets
        // go of it on Escape, which pauses below through the key.
        if (down) emscripten_request_pointerlock(canvas_, EM_TRUE);
        // Button 0 is the left one and 2 the right. The left sets held fire on press and release,
        // and sends PressFire once, on the press.
        if (event.button == 0) {
            held_[MouseFire] = down;
            if (down) input->PressFire();
        } else if (event.button == 2 && down) {
            input->PressZoom();
        }
        Drive();
        return;
    }
    // Here the button taps the screen, so it must not count as held fire.
    held_[MouseFire] = false;
    if (event.button != 0) return;
    presses_.pointer().showSelection = false;
    down ? presses_.Down(at) : presses_.Up(at);
}

void BrowserInput::Touch(int type, const EmscriptenTouchEvent& event) {
    fingers_.Touched(host_.uiSystem().screenSize());
    host_.inputState().SetLastDevice(InputDevice::Touch);
    // A change of player must be noticed before the fingers are routed. Left to Drive below, LetGo
    // would release the touch controls just after a new finger had landed on them.
    Driven();
    // Whatever is neither a start nor a move counts as lifted, a cancelled touch included, since
    // no touchend follows it.
    const FingerRouter::Phase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? FingerRouter::Phase::Down
                                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? FingerRouter::Phase::Moved
                                                                           : FingerRouter::Phase::Up;
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& finger = event.touches[i];
        // The list also holds fingers that did not take part in this event, and its phase is not
        // theirs.
        if (!finger.isChanged) continue;
        float x = static_cast<float>(finger.targetX), y = static_cast<float>(finger.targetY);
        // Writes x and y only when an exact place is noted, so the whole pixels above remain as
        // the fallback. At a scale of 3, an exact 10.5 gives 31.5 where the whole pixel gives 30.
        ExactTouch(finger.identifier, &x, &y);
        fingers_.Handle(phase, finger.identifier, {x * pointScale_, y * pointScale_}, Playing());
    }
    Drive();
}

// A hidden page may not hear of keys or fingers being released, so everything is let go first;
// otherwise the player would still be moving or firing on coming back.
void BrowserInput::FocusLost() {
    LetGo();
    LevelControls::PauseForApp(host_, presses_);
}

void BrowserInput::GoBack() {
    LetGo();
    if (Playing())
        presses_.PressHandler(LevelControls::kPauseHandler);
    else
        LevelControls::GoBack(host_, presses_);
}

// Speaks to the player last driven, who may no longer be the one being played: Drive will not
// reach that one again, so its move and fire are cleared here. padButtons_ stays as it is, because
// clearing it would make a button still held down look newly pressed to Pads.
void BrowserInput::LetGo() {
    held_.fill(false);
    touch_.Release();
    if (PlayerInput* input = driven_.get()) {
        input->SetMove({});
        input->SetFireHeld(false);
    }
}

void BrowserInput::Pads() {
    // Cleared first, so that with no readable pad the sticks count as centred instead of keeping
    // their last push.
    padMove_ = {};
    padLook_ = {};
    // Takes the snapshot that the queries below read, so it must come before them in each frame.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    for (int index = 0; index < count; ++index) {
        EmscriptenGamepadEvent pad;
        if (emscripten_get_gamepad_status(index, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
        // Other mappings number their axes and buttons differently, and the indices below would
        // not fit them.
        if (std::strcmp(pad.mapping, "standard") != 0) continue;
        if (pad.numAxes >= 4) {
            // Pad y axes grow downwards: a stick pushed fully forward reads -1 and becomes a move
            // of +1.
            padMove_ = {DeadZoned(pad.axis[0]), -DeadZoned(pad.axis[1])};
            padLook_ = {DeadZoned(pad.axis[2]), -DeadZoned(pad.axis[3])};
            if (padMove_.x != 0.0f || padMove_.y != 0.0f || padLook_.x != 0.0f || padLook_.y != 0.0f)
                host_.inputState().SetLastDevice(InputDevice::Pad);
        }
        PlayerInput* input = Playing();
        for (int button = 0; button < static_cast<int>(padButtons_.size()) && button < pad.numButtons; ++button) {
            const bool down = pad.analogButton[button] > LevelControls::kTriggerPulled || pad.digitalButton[button];
            // Only the change from up to down is a press, so a button held over many frames acts
            // once. The old state must be compared before the next line overwrites it.
            if (down && !padButtons_[button]) PadPressed(button, input);
            padButtons_[button] = down;
        }
        return;  // the first standard pad plays
    }
}

void BrowserInput::PadPressed(int button, PlayerInput* input) {
    touch_.SetShown(false);
    host_.inputState().SetLastDevice(InputDevice::Pad);
    // The page reads pads in the standard layout, whose numbers the pad buttons keep.
    LevelControls::PressPadButton(host_, focus_, presses_, static_cast<LevelControls::PadButton>(button), input);
}

void BrowserInput::Apply(float seconds) {
    touch_.SetScreen(host_.uiSystem().screenSize());
    touch_.SetSafeRect(host_.uiSystem().safeRect());
    // Before Drive, so that this frame's sticks and trigger are the ones it uses.
    Pads();
    PlayerInput* input = Drive();
    // A stick gives a speed, so it is multiplied by the frame's time: held fully over for half a
    // second it turns by half of kStickLookUnitsPerSecond at any frame rate. Mouse movement is
    // already a distance and takes no time factor.
    const Vector2 look = padLook_ * (LevelControls::kStickLookUnitsPerSecond * seconds);
    if (input && (look.x != 0.0f || look.y != 0.0f)) input->AddLook(look);
}

PlayerInput* BrowserInput::Driven() {
    PlayerInput* input = Playing();
    if (input != driven_.get()) {
        // Before driven_ changes, since LetGo reaches the old player through it.
        LetGo();
        driven_ = Ref<PlayerInput>(input);
    }
    return input;
}

PlayerInput* BrowserInput::Drive() {
    PlayerInput* input = Driven();
    Vector2 move;
    if (input) {
        // Opposite keys cancel out: Left and Right together give 0.
        const Vector2 keys{(held_[Right] ? 1.0f : 0.0f) - (held_[Left] ? 1.0f : 0.0f),
                           (held_[Forward] ? 1.0f : 0.0f) - (held_[Back] ? 1.0f : 0.0f)};
        // The sources add up, so W with a stick pushed fully forward makes 2; hence the clamp.
        move = LevelControls::ClampedMove(keys + padMove_ + touch_.move());
        input->SetMove(move);
        const bool padFire = padButtons_[static_cast<std::size_t>(LevelControls::PadButton::RightTrigger)];
        // Any one source keeps the fire held, and it ends when all three have let go.
        input->SetFireHeld(held_[MouseFire] || padFire || touch_.fireHeld());
    } else {
        touch_.Release();
    }
    // The menu's tilting backdrop follows the same axes.
    host_.inputState().SetAxis("Horizontal", move.x);
    host_.inputState().SetAxis("Vertical", move.y);
    return input;
}

}  // namespace ashfront
