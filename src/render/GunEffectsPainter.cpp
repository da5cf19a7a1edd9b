/*
 * Draws tracers, spent cases and barrel smoke as screen-space quads. Advance ages the cases and
 * throws new ones into a small ring; Paint changes nothing and works out each position afresh from
 * an age. Tracers and smoke take their timing from ShotMarks, so the cases are the only moving
 * things whose state is kept here. Each effect is projected through the view, and what the view
 * gives no place for is skipped.
 */
#include "render/GunEffectsPainter.h"

#include <algorithm>
#include <cmath>

#include "render/ProceduralArt.h"
#include "render/QuadBatch.h"

namespace ashfront {

namespace {

// A tracer is seen as a streak of glowing round rushing away, slower than a bullet so the eye
// catches it.
constexpr float kTracerSpeed = 260.0f;
// In metres, the most of the tracer's path lit at one time.
constexpr float kTracerLength = 7.0f;
constexpr float kTracerMetres = 0.018f;
constexpr Color kTracer{1.0f, 0.72f, 0.35f, 1.0f};
constexpr Color kBrass{0.86f, 0.66f, 0.3f, 1.0f};
constexpr float kCaseGravity = 9.8f;
constexpr Color kBarrelSmoke{0.72f, 0.72f, 0.72f, 1.0f};
// Counted from the last shot; the smoke's opacity reaches zero at exactly this age.
constexpr float kSmokeSeconds = 2.2f;

// A streak from tail to head, so many pixels wide each side.
void Streak(QuadBatch& quads, const GpuTexture& texture, Vector2 tail, Vector2 head, float radius, const Color& color) {
    Vector2 along{head.x - tail.x, head.y - tail.y};
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // When both ends fall on one pixel there is no direction to normalise, so the x axis stands in
    // and the streak becomes a square.
    along = length > 1e-3f ? Vector2{along.x / length, along.y / length} : Vector2{1, 0};
    const Vector2 side{-along.y * radius, along.x * radius};
    // Each end is pushed out by the radius, so even a streak of no length has some body.
    head = {head.x + along.x * radius, head.y + along.y * radius};
    tail = {tail.x - along.x * radius, tail.y - along.y * radius};
    // The corners go tail, head along one side, then tail, head along the other, not round the
    // outline.
    const std::array<Vector2, 4> corners{Vector2{tail.x - side.x, tail.y - side.y}, Vector2{head.x - side.x, head.y - side.y},
                                         Vector2{tail.x + side.x, tail.y + side.y}, Vector2{head.x + side.x, head.y + side.y}};
    // An upright box that holds the turned quad. From (10,10) to (20,10) with radius 2, the ends
    // move to x = 8 and 22, and the box covers x 6 to 24 and y 8 to 12.
    const QuadBatch::Rect bounds{std::min(tail.x, head.x) - radius, std::min(tail.y, head.y) - radius,
                                 std::abs(head.x - tail.x) + radius * 2.0f, std::abs(head.y - tail.y) + radius * 2.0f};
    quads.AddGlowTurned(&texture, bounds, corners, color);
}

}  // namespace

// The cases age before a new one is thrown, so it starts at age 0. One call throws at most one
// case, and none when no gun is shown.
void GunEffectsPainter::Advance(float seconds, bool fired, const std::optional<Gun>& gun) {
    for (Case& flung : cases_) flung.age += seconds;
    if (!fired || !gun) return;
    // Out to the right and up, a little back, each a little differently.
    const float jitter = static_cast<float>((++thrown_ * 2654435761u) >> 24) / 255.0f;
    const Vector3 back = gun->up.Cross(gun->right);
    cases_[nextCase_] = {gun->port, gun->right * (1.1f + 0.5f * jitter) + gun->up * (1.9f + 0.5f * (1.0f - jitter)) + back * 0.3f, 0.0f};
    // The oldest case gives way to the newest. At 20 rounds a second the eight places last 0.4 s,
    // so a case then goes before its 0.7 s are up.
    nextCase_ = (nextCase_ + 1) % cases_.size();
}

// An age far beyond kCaseSeconds makes PaintCases pass a case over, just as for a place not yet
// used.
void GunEffectsPainter::Clear() {
    for (Case& flung : cases_) flung.age = 1e6f;
}

void GunEffectsPainter::Paint(const ShotMarks& marks, const std::optional<Gun>& gun, const SpriteProjector& view, bool thin,
                              QuadBatch& quads, const ProceduralArt& art) const {
    // Smoke needs a muzzle to rise from, so it goes with the gun; cases already in the air and
    // tracers are painted without one.
    if (gun) PaintBarrelSmoke(marks, *gun, view, thin, quads, art);
    PaintCases(view, quads, art);
    PaintTracers(marks, gun, view, quads, art);
}

void GunEffectsPainter::PaintTracers(const ShotMarks& marks, const std::optional<Gun>& gun, const SpriteProjector& view,
                                     QuadBatch& quads, const ProceduralArt& art) const {
    for (const auto& entry : marks.tracers().entries()) {
        if (!entry.live) continue;
        // From the muzzle drawn, when the gun shows; from the sights, through the scope.
        const Vector3 from = gun ? gun->muzzle : entry.value.from + Vector3{0.0f, -0.08f, 0.0f};
        const Vector3 span = entry.value.to - from;
        const float distance = span.Length();
        // A shot this short shows no streak, and the division below is kept away from zero.
        if (distance < 0.5f) continue;
        const Vector3 direction = span / distance;
        // The head starts a metre out, so there is a streak at age 0, and stops where the shot
        // struck. On a 100 m shot at 0.1 s the head is at 27 m and the tail at 20 m.
        const float headAt = std::min(distance, entry.age * kTracerSpeed + 1.0f);
        const float tailAt = std::max(0.0f, headAt - kTracerLength);
        if (tailAt >= distance - 0.05f) continue;
        const Vector3 head = from + direction * headAt, tail = from + direction * tailAt;
        // The midpoint supplies one depth and one scale for the whole streak.
        const std::optional<SpriteProjector::Sprite> middle = view.At((head + tail) * 0.5f, kTracerMetres);
        const std::optional<Vector2> headOnScreen = view.OnScreen(head), tailOnScreen = view.OnScreen(tail);
        if (!middle || !headOnScreen || !tailOnScreen) continue;
        quads.SetDepth(middle->depth);
        // Far off, the true radius falls below a pixel: at 20 pixels a metre it is 0.36, and is
        // held at 1 so the tracer can still be seen.
        const float radius = std::max(kTracerMetres * middle->pixelsPerMetre, 1.0f);
        // A wide, redder halo at half strength, then the narrow core along the same line.
        Streak(quads, art.glow(), *tailOnScreen, *headOnScreen, radius * 3.0f, {kTracer.r, kTracer.g * 0.7f, kTracer.b * 0.5f, 0.5f});
        Streak(quads, art.glow(), *tailOnScreen, *headOnScreen, radius, kTracer);
    }
}

void GunEffectsPainter::PaintCases(const SpriteProjector& view, QuadBatch& quads, const ProceduralArt& art) const {
    for (const Case& flung : cases_) {
        if (flung.age >= kCaseSeconds) continue;
        const float t = flung.age;
        // Worked out from the throw and the age alone, not step by step, so the path does not
        // depend on the frame rate.
        Vector3 at = flung.from + flung.velocity * t;
        at.y -= 0.5f * kCaseGravity * t * t;
        // Tumbling: the case shows its length, then its end.
        const float spin = std::abs(std::sin(t * 38.0f));
        const std::optional<SpriteProjector::Sprite> sprite = view.At(at, 0.02f);
        if (!sprite) continue;
        // Half the drawn length, from 45% end on to the whole side on: at 1000 pixels a metre,
        // about 4 to 9 pixels. The one-pixel floor keeps distant cases visible.
        const float length = std::max(0.009f * sprite->pixelsPerMetre * (0.45f + 0.55f * spin), 1.0f);
        const float width = std::max(0.0035f * sprite->pixelsPerMetre, 1.0f);
        const float glint = 0.75f + 0.25f * spin;
        quads.SetDepth(sprite->depth);
        // The last tenth of a second fades the case out: at 0.65 s its alpha is 0.5.
        quads.Add(&art.disc(), {sprite->at.x - length, sprite->at.y - width, length * 2.0f, width * 2.0f},
                  {kBrass.r * glint, kBrass.g * glint, kBrass.b * glint, std::min(1.0f, (kCaseSeconds - t) / 0.1f)});
    }
}

void GunEffectsPainter::PaintBarrelSmoke(const ShotMarks& marks, const Gun& gun, const SpriteProjector& view, bool thin,
                                         QuadBatch& quads, const ProceduralArt& art) const {
    const float since = marks.sinceShot();
    // Only once the burst is over, and the longer it ran the thicker.
    if (marks.burstRounds() < ShotMarks::kSmokingBurst || since < 0.12f || since > kSmokeSeconds) return;
    // Full thickness comes at 25 rounds; a burst of 10 gives 0.4.
    const float heat = std::min(1.0f, static_cast<float>(marks.burstRounds()) / 25.0f);
    const float left = 1.0f - since / kSmokeSeconds;
    const int wisps = thin ? 3 : 6;
    for (int i = 0; i < wisps; ++i) {
        // Runs from 0 at the barrel to just under 1 for the topmost wisp, and sets its height,
        // size, phase and fading.
        const float k = static_cast<float>(i) / static_cast<float>(wisps);
        // Rising off the barrel and curling as it goes.
        const float rise = 0.02f + (since * 0.12f + k * 0.1f);
        // Each wisp's sway is shifted by its k, so together they bend into a curl instead of
        // swinging as one.
        const Vector3 at = gun.muzzle + gun.up * rise + gun.right * (0.02f * std::sin(since * 3.0f + k * 5.0f));
        const std::optional<SpriteProjector::Sprite> sprite = view.At(at, 0.03f);
        if (!sprite) continue;
        const float radius = (0.012f + 0.03f * k + 0.02f * since) * sprite->pixelsPerMetre;
        quads.SetDepth(-1.0f);  // the barrel it rises from is in front of the level
        // Opacity falls with age and with height. After 25 rounds, at 1.1 s, the wisp with k = 0.5
        // has 0.32 × 1 × 0.5 × 0.75 = 0.12.
        quads.Add(&art.smoke(), {sprite->at.x - radius, sprite->at.y - radius, radius * 2.0f, radius * 2.0f},
                  {kBarrelSmoke.r, kBarrelSmoke.g, kBarrelSmoke.b, 0.32f * heat * left * (1.0f - k * 0.5f)});
    }
}

}  // namespace ashfront
