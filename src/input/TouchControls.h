#pragma once

#include <array>
#include <cstdint>

#include "host/UiSystem.h"
#include "platform/math/Vector2.h"

namespace ashfront {

class PlayerInput;

// The phone controls of a level: a movement stick under the left thumb, dragging anywhere else
// to look, and round fire, zoom, reload and grenade buttons under the right thumb. They are shown
// once the player has touched the screen, and only while a level is being played. This is where
// they are and what fingers do to them; TouchControlsPainter (render) draws them.
class TouchControls {
public:
    enum class Control : std::uint8_t { None, Stick, Look, Fire, Zoom, Reload, Grenade };
    struct Circle {
        Vector2 centre;
        float radius = 0;
    };

    // Lays the controls out on a screen of that size, at first over the whole of it.
    void SetScreen(Vector2 screen);
    // Keeps them inside the part of the screen a phone's notch and home bar leave free.
    void SetSafeRect(const UiSystem::ScreenRect& safe) { safe_ = safe; }
    void SetShown(bool shown) { shown_ = shown; }
    bool shown() const { return shown_; }

    // Screen pixels; false when the finger was already down.
    bool FingerDown(std::int64_t finger, Vector2 at, PlayerInput& input);
    void FingerMoved(std::int64_t finger, Vector2 at, PlayerInput& input);
    void FingerUp(std::int64_t finger);
    // Lets go of every finger: the level stopped being played.
    void Release();

    // x strafes right, y walks forward, within the unit circle.
    Vector2 move() const;
    bool fireHeld() const { return Held(Control::Fire); }
    // Whether a finger is on that control.
    bool Held(Control control) const;
    Circle Place(Control control) const;
    // The control a finger landing there takes.
    Control ControlAt(Vector2 at) const;

    // Look units per screen pixel dragged.
    static constexpr float kLookUnitsPerPixel = 0.6f;

private:
    struct Finger {
        std::int64_t id = -1;
        Control control = Control::None;
        Vector2 last;
    };
    Finger* Find(std::int64_t id);

    Vector2 screen_{1280.0f, 720.0f};
    UiSystem::ScreenRect safe_{0.0f, 0.0f, 1280.0f, 720.0f};
    float unit_ = 1.0f;
    bool shown_ = false;
    std::array<Finger, 5> fingers_{};
    Vector2 stickOffset_;  // of the stick finger from the stick's centre, in screen pixels
};

}  // namespace ashfront
