/*
 * Turns the current state of the touch controls into quads, back to front: the stick's face, rim
 * and knob, then each button's face, rim and mark. Places, stick deflection and held buttons are
 * read afresh on every call, so the painter keeps no state of its own. Marks are sized as shares
 * of the button's radius and so scale with it.
 */
#include "render/TouchControlsPainter.h"

#include <algorithm>

#include "render/ProceduralArt.h"
#include "render/QuadBatch.h"

namespace ashfront {

namespace {

constexpr Color kRim{1.0f, 1.0f, 1.0f, 0.45f};
constexpr Color kFace{0.08f, 0.08f, 0.1f, 0.35f};
constexpr Color kFireFace{0.85f, 0.25f, 0.15f, 0.55f};
constexpr Color kMark{1.0f, 1.0f, 1.0f, 0.8f};

// Quads start at their top-left corner: centre (100, 100) with radius 40 gives {60, 60, 80, 80}.
QuadBatch::Rect Square(Vector2 centre, float radius) { return {centre.x - radius, centre.y - radius, radius * 2, radius * 2}; }

}  // namespace

void TouchControlsPainter::Paint(QuadBatch& quads, const ProceduralArt& art) const {
    using Control = TouchControls::Control;
    using Circle = TouchControls::Circle;
    if (!controls_.shown()) return;
    const Circle stick = controls_.Place(Control::Stick);
    quads.Add(&art.disc(), Square(stick.centre, stick.radius), kFace);
    quads.Add(&art.ring(), Square(stick.centre, stick.radius), kRim);
    // The stick's y points up and the screen's down, hence the minus: a move of (0, 1) puts the
    // knob's centre on the top of the rim.
    const Vector2 knob = stick.centre + Vector2{controls_.move().x, -controls_.move().y} * stick.radius;
    quads.Add(&art.disc(), Square(knob, stick.radius * 0.42f), {1, 1, 1, 0.55f});

    for (const Control button : {Control::Fire, Control::Zoom, Control::Reload, Control::Grenade}) {
        const Circle place = controls_.Place(button);
        const bool held = controls_.Held(button);
        Color face = button == Control::Fire ? kFireFace : kFace;
        // Held, the plain face goes from 0.35 to 0.65 and the fire face from 0.55 to 0.85; the cap
        // matters only if a face starts above 0.7.
        if (held) face.a = std::min(1.0f, face.a + 0.3f);
        quads.Add(&art.disc(), Square(place.centre, place.radius), face);
        quads.Add(&art.ring(), Square(place.centre, place.radius), kRim);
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
                // The lever ends at 0.3 r above the centre, just where the lowered body's top lies
                // (0.4 r - 0.1 r).
                quads.Add(nullptr, {c.x - r * 0.12f, c.y - r * 0.5f, r * 0.24f, r * 0.2f}, kMark);
                break;
            default: break;
        }
    }
}

}  // namespace ashfront
