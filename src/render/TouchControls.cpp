/*
 * Turns fingers on the screen into player input and paints the on-screen controls. FingerDown
 * gives a finger the control under it, and the finger keeps that control until FingerUp or
 * Release, wherever it slides. Presses and look movement go straight to PlayerInput, while the
 * stick and a held fire button are state that move and fireHeld read out. Place gives the
 * positions for both hit tests and painting, so the two agree; it works from the size last passed
 * to SetScreen.
 */
#include "render/TouchControls.h"

#include <algorithm>
#include <cmath>

#include "platform/PlayerInput.h"
#include "render/ProceduralArt.h"
#include "render/QuadBatch.h"

namespace ashfront {

namespace {

constexpr Color kRim{1.0f, 1.0f, 1.0f, 0.45f};
constexpr Color kFace{0.08f, 0.08f, 0.1f, 0.35f};
constexpr Color kFireFace{0.85f, 0.25f, 0.15f, 0.55f};
constexpr Color kMark{1.0f, 1.0f, 1.0f, 0.8f};

float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Rectangles start at their top-left corner, so the centre is moved back by one radius each way.
QuadBatch::Rect Square(Vector2 centre, float radius) { return {centre.x - radius, centre.y - radius, radius * 2, radius * 2}; }

}  // namespace

void TouchControls::SetScreen(Vector2 screen) {
    screen_ = screen;
    // The controls keep their size in the thumb's terms: the short side is 720 reference pixels.
    unit_ = std::min(screen.x, screen.y) / 720.0f;
}

// Positions are measured from the lower corners, in units that follow the short side. On a screen
// of 1280 by 720 the unit is 1 and fire sits at (1110, 520) with a radius of 90; on 2400 by 1080
// it is 1.5 and that radius becomes 135.
TouchControls::Circle TouchControls::Place(Control control) const {
    const float u = unit_;
    const Vector2 corner{screen_.x, screen_.y};
    switch (control) {
        case Control::Stick: return {{170 * u, corner.y - 180 * u}, 120 * u};
        case Control::Fire: return {{corner.x - 170 * u, corner.y - 200 * u}, 90 * u};
        case Control::Zoom: return {{corner.x - 345 * u, corner.y - 270 * u}, 55 * u};
        case Control::Reload: return {{corner.x - 345 * u, corner.y - 110 * u}, 55 * u};
        case Control::Grenade: return {{corner.x - 170 * u, corner.y - 400 * u}, 55 * u};
        default: return {};
    }
}

// Buttons are tested before the stick, and a touch that hits neither becomes Look, so every touch
// gets a control.
TouchControls::Control TouchControls::ControlAt(Vector2 at) const {
    for (const Control button : {Control::Fire, Control::Zoom, Control::Reload, Control::Grenade}) {
        const Circle place = Place(button);
        // Buttons take touches 15% beyond their drawn edge, 103.5 pixels for a fire button of
        // radius 90. The widened circles do not overlap, so the order of the list does not matter.
        if (Distance(at, place.centre) <= place.radius * 1.15f) return button;
    }
    // The stick takes any touch near it in the left part of the screen, so a thumb need not aim.
    const Circle stick = Place(Control::Stick);
    // On 1280 by 720 this means left of x = 512 and within 240 pixels of the stick's centre at
    // (170, 540).
    if (at.x < screen_.x * 0.4f && Distance(at, stick.centre) <= stick.radius * 2.0f) return Control::Stick;
    return Control::Look;
}

// A free entry still has some id, so the control is tested too, or a new finger could match an
// entry not in use.
TouchControls::Finger* TouchControls::Find(std::int64_t id) {
    for (Finger& finger : fingers_)
        if (finger.control != Control::None && finger.id == id) return &finger;
    return nullptr;
}

// Returns whether the finger was taken; it is not when its id is already down or when every entry
// is in use.
bool TouchControls::FingerDown(std::int64_t id, Vector2 at, PlayerInput& input) {
    if (Find(id)) return false;
    const auto free = std::find_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.control == Control::None; });
    if (free == fingers_.end()) return false;
    *free = {id, ControlAt(at), at};
    switch (free->control) {
        // Set at once, so a touch off the centre already pushes the stick before the finger moves.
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
        // Screen y grows downwards, so it is negated to make an upward slide a positive look.
        input.AddLook({delta.x * kLookUnitsPerPixel, -delta.y * kLookUnitsPerPixel});
    }
    // Look needs the step since the last event, not the distance from where the touch began.
    finger->last = at;
}

void TouchControls::FingerUp(std::int64_t id) {
    if (Finger* finger = Find(id)) {
        // The stick springs back to its centre; without this, move would go on returning the last
        // push.
        if (finger->control == Control::Stick) stickOffset_ = {};
        *finger = {};
    }
}

// Lets go of all fingers at once. Later moves and ups of those fingers find no entry and are
// ignored.
void TouchControls::Release() {
    fingers_.fill({});
    stickOffset_ = {};
}

// Gives the stick's push with y upwards and a length of at most 1. With a radius of 120, an offset
// of (60, -60) gives (0.5, 0.5), while (240, 0) gives (2, 0) and is cut back to (1, 0).
Vector2 TouchControls::move() const {
    const float radius = Place(Control::Stick).radius;
    // A screen size of zero gives a zero radius, which must not be divided by.
    if (radius <= 0.0f) return {};
    Vector2 axes{stickOffset_.x / radius, -stickOffset_.y / radius};
    const float length = std::hypot(axes.x, axes.y);
    return length > 1.0f ? axes * (1.0f / length) : axes;
}

bool TouchControls::fireHeld() const {
    return std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.control == Control::Fire; });
}

void TouchControls::Paint(QuadBatch& quads, const ProceduralArt& art) const {
    if (!shown_) return;
    const Circle stick = Place(Control::Stick);
    quads.Add(&art.disc(), Square(stick.centre, stick.radius), kFace);
    quads.Add(&art.ring(), Square(stick.centre, stick.radius), kRim);
    // Here y is turned back to the screen's direction. As move is never longer than 1, the knob's
    // centre stays within the rim even when the finger is beyond it.
    const Vector2 knob = stick.centre + Vector2{move().x, -move().y} * stick.radius;
    quads.Add(&art.disc(), Square(knob, stick.radius * 0.42f), {1, 1, 1, 0.55f});

    for (const Control button : {Control::Fire, Control::Zoom, Control::Reload, Control::Grenade}) {
        const Circle place = Place(button);
        const bool held = std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.control == button; });
        Color face = button == Control::Fire ? kFireFace : kFace;
        // A held button is more opaque: 0.55 becomes 0.85 for fire and 0.35 becomes 0.65 for the
        // others.
        if (held) face.a = std::min(1.0f, face.a + 0.3f);
        quads.Add(&art.disc(), Square(place.centre, place.radius), face);
        quads.Add(&art.ring(), Square(place.centre, place.radius), kRim);
        // The marks are sized as shares of the radius, so they scale with their button.
        const float r = place.radius;
        const Vector2 c = place.centre;
        // Each button's mark: a sight for fire, a lens for zoom, a magazine for reload, a
        // grenade's body and lever for the grenade.
        switch (button) {
            case Control::Fire:
                quads.Add(&art.ring(), Square(c, r * 0.45f), kMark);
                quads.Add(nullptr, {c.x - r * 0.6f, c.y - r * 0.04f, r * 1.2f, r * 0.08f}, kMark);
                quads.Add(nullptr, {c.x - r * 0.04f, c.y - r * 0.6f, r * 0.08f, r * 1.2f}, kMark);
                break;
            case Control::Zoom:
                quads.Add(&art.ring(), Square(c, r * 0.5f), kMark);
                quads.Add(&art.disc(), Square(c, r * 0.12f), kMark);
                break;
            case Control::Reload:
                quads.Add(nullptr, {c.x - r * 0.18f, c.y - r * 0.5f, r * 0.36f, r * 1.0f}, kMark);
                quads.Add(nullptr, {c.x - r * 0.1f, c.y - r * 0.62f, r * 0.2f, r * 0.14f}, kMark);
                break;
            case Control::Grenade:
                quads.Add(&art.disc(), Square({c.x, c.y + r * 0.1f}, r * 0.4f), kMark);
                quads.Add(nullptr, {c.x - r * 0.12f, c.y - r * 0.5f, r * 0.24f, r * 0.2f}, kMark);
                break;
            default: break;
        }
    }
}

}  // namespace ashfront
