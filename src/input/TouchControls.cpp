/*
 * Turns fingers on a touch screen into a level's look, move and button input. A finger that lands
 * takes a free slot and keeps the control it landed on until it lifts, wherever it slides
 * meanwhile. Buttons press the input on landing, drags from Look or Fire add look, and the stick's
 * offset is stored for move() to read. The layout follows unit_ and safe_.
 */
#include "input/TouchControls.h"

#include <algorithm>
#include <cmath>

#include "platform/kits/PlayerInput.h"

namespace ashfront {

namespace {


float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }


}  // namespace

void TouchControls::SetScreen(Vector2 screen) {
    // A new size throws the old safe area away, so SetSafeRect has to come after this call; the
    // same size again keeps it.
    if (screen != screen_) safe_ = {0.0f, 0.0f, screen.x, screen.y};
    screen_ = screen;
    // The controls keep their size in the thumb's terms: the short side is 720 reference pixels.
    unit_ = std::min(screen.x, screen.y) / 720.0f;
}

TouchControls::Circle TouchControls::Place(Control control) const {
    // On a 1920 by 1080 screen u is 1.5: the fire button's radius is 135 pixels, its centre 255
    // left of and 300 above the corner.
    const float u = unit_;
    // Measured from the safe area's bottom corners.
    const float left = safe_.x;
    const Vector2 corner{safe_.x + safe_.w, safe_.y + safe_.h};
    switch (control) {
        case Control::Stick: return {{left + 170 * u, corner.y - 180 * u}, 120 * u};
        case Control::Fire: return {{corner.x - 170 * u, corner.y - 200 * u}, 90 * u};
        case Control::Zoom: return {{corner.x - 345 * u, corner.y - 270 * u}, 55 * u};
        case Control::Reload: return {{corner.x - 345 * u, corner.y - 110 * u}, 55 * u};
        case Control::Grenade: return {{corner.x - 170 * u, corner.y - 400 * u}, 55 * u};
        default: return {};
    }
}

TouchControls::Control TouchControls::ControlAt(Vector2 at) const {
    for (const Control button : {Control::Fire, Control::Zoom, Control::Reload, Control::Grenade}) {
        const Circle place = Place(button);
        if (Distance(at, place.centre) <= place.radius * 1.15f) return button;
    }
    // The stick takes any touch near it in the left part of the screen, so a thumb need not aim.
    const Circle stick = Place(Control::Stick);
    if (at.x < safe_.x + safe_.w * 0.4f && Distance(at, stick.centre) <= stick.radius * 2.0f) return Control::Stick;
    return Control::Look;
}

TouchControls::Finger* TouchControls::Find(std::int64_t id) {
    // A freed slot goes back to id -1, so the control is checked too, or a finger with that id
    // would match an empty slot.
    for (Finger& finger : fingers_)
        if (finger.control != Control::None && finger.id == id) return &finger;
    return nullptr;
}

bool TouchControls::FingerDown(std::int64_t id, Vector2 at, PlayerInput& input) {
    if (Find(id)) return false;
    const auto free = std::find_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.control == Control::None; });
    // With the five slots taken a further finger is ignored, and its later moves and lift find
    // nothing.
    if (free == fingers_.end()) return false;
    *free = {id, ControlAt(at), at};
    switch (free->control) {
        case Control::Stick: stickOffset_ = at - Place(Control::Stick).centre; break;
        case Control::Fire: input.PressFire(); break;
        case Control::Zoom: input.PressZoom(); break;
        case Control::Reload: input.PressReload(); break;
        case Control::Grenade: input.PressGrenade(); break;
        default: break;
    }
    return true;
}

void TouchControls::FingerMoved(std::int64_t id, Vector2 at, PlayerInput& input) {
    Finger* finger = Find(id);
    if (!finger) return;
    if (finger->control == Control::Stick) {
        stickOffset_ = at - Place(Control::Stick).centre;
    } else if (finger->control == Control::Look || finger->control == Control::Fire) {
        // Fire and look at once, as a thumb on the fire button sliding to aim.
        const Vector2 delta = at - finger->last;
        // Screen y grows downwards, so its sign is turned: a drag of 10 pixels up adds 6 look
        // units.
        input.AddLook({delta.x * kLookUnitsPerPixel, -delta.y * kLookUnitsPerPixel});
    }
    finger->last = at;
}

void TouchControls::FingerUp(std::int64_t id) {
    if (Finger* finger = Find(id)) {
        if (finger->control == Control::Stick) stickOffset_ = {};
        *finger = {};
    }
}

void TouchControls::Release() {
    fingers_.fill({});
    stickOffset_ = {};
}

Vector2 TouchControls::move() const {
    const float radius = Place(Control::Stick).radius;
    // A screen with a zero side gives a zero radius, which must not be divided by.
    if (radius <= 0.0f) return {};
    Vector2 axes{stickOffset_.x / radius, -stickOffset_.y / radius};
    const float length = std::hypot(axes.x, axes.y);
    // Inside the circle a part tilt stays a part tilt; past it the length is cut to 1. With a
    // radius of 120, 60 pixels give 0.5 and 180 give 1.
    return length > 1.0f ? axes * (1.0f / length) : axes;
}

bool TouchControls::Held(Control control) const {
    return std::any_of(fingers_.begin(), fingers_.end(), [control](const Finger& f) { return f.control == control; });
}


}  // namespace ashfront
