/*
 * Reads the player's body every frame and turns its state into two separate effects: an arc for
 * the latest hit, and darkened edges with muffled sound for low health. Start must run first,
 * because it records the opacities the images were set up with, and both effects scale those
 * recorded values. The angle and the depth come from static functions that depend only on their
 * arguments.
 */
#include "level/DamageIndicator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/kits/ShooterKit.h"
#include "platform/services/Host.h"
#include "platform/services/SoundService.h"

namespace ashfront {

namespace {

void SetShown(GameObject& object, bool shown) {
    if (object.activeSelf() != shown) object.SetActive(shown);
}

}  // namespace

void DamageIndicator::Start() {
    if (GameObject* player = ShooterKit::FindPlayer(host().objects())) {
        body_ = Ref<PlayerBody>(ShooterKit::Body(*player));
        look_ = Ref<LookController>(ShooterKit::Look(*player));
    }
    // Kept now because later frames overwrite the images' alpha.
    if (const Image* image = arc.get()) arcOpacity_ = image->color.a;
    if (const Image* image = lowHealthEdges.get()) edgesOpacity_ = image->color.a;
    if (GameObject* turn = arcTurn.get()) SetShown(*turn, false);
    if (Image* edges = lowHealthEdges.get()) SetShown(edges->gameObject(), false);
}

void DamageIndicator::Update() {
    const PlayerBody* body = body_.get();
    if (!body) return;
    if (const LookController* look = look_.get()) ShowArc(*body, *look);
    ShowLowHealth(*body);
}

void DamageIndicator::ShowArc(const PlayerBody& body, const LookController& look) {
    GameObject* turn = arcTurn.get();
    if (!turn) return;
    const std::optional<PlayerBody::HitFrom> hit = body.recentHit();
    SetShown(*turn, hit.has_value());
    if (!hit) return;
    const Transform& view = look.gameObject().transform();
    turn->transform().SetLocalRotation(
        Quaternion::AngleAxis(ArcTurn(view.position(), view.forward(), hit->source), Vector3::Forward()));
    // Scaled from the recorded opacity, not the current alpha, or the fade would compound from
    // frame to frame.
    if (Image* image = arc.get()) image->color.a = arcOpacity_ * hit->strength;
}

void DamageIndicator::ShowLowHealth(const PlayerBody& body) {
    // Death counts as depth 0, which hides the edges and lifts the muffling.
    const float depth = body.dead() ? 0.0f : LowHealthDepth(body.hitPoints(), body.maximumHitPoints(), lowHealthShare);
    if (Image* edges = lowHealthEdges.get()) {
        SetShown(edges->gameObject(), depth > 0.0f);
        edges->color.a = edgesOpacity_ * depth;
    }
    // The mix is told only of changes. muffleSent_ starts at -1, outside the range of depths, so
    // the first frame always sends one.
    if (depth != muffleSent_) {
        muffleSent_ = depth;
        host().sound().SetMuffle(depth);
    }
}

float DamageIndicator::ArcTurn(Vector3 player, Vector3 ahead, Vector3 source) {
    const Vector3 level = Vector3{ahead.x, 0.0f, ahead.z}.Normalized();
    const Vector3 away{source.x - player.x, 0.0f, source.z - player.z};
    // Looking straight up or down, or a source directly above or below, leaves no direction on the
    // ground, so the arc stays at the top.
    if (level == Vector3::Zero() || away == Vector3::Zero()) return 0.0f;
    // Facing along z, (0, 0, 1), this gives (1, 0, 0).
    const Vector3 right{level.z, 0.0f, -level.x};
    // A source to the right turns the arc clockwise, which is a negative turn with y up.
    return -std::atan2(away.Dot(right), away.Dot(level)) * 180.0f / std::numbers::pi_v<float>;
}

float DamageIndicator::LowHealthDepth(float hitPoints, float maximumHitPoints, float lowHealthShare) {
    if (!(maximumHitPoints > 0.0f) || !(lowHealthShare > 0.0f)) return 0.0f;
    const float share = hitPoints / maximumHitPoints;
    // With a lowHealthShare of 0.35, 14 hit points of 100 give (0.35 - 0.14) / 0.35 = 0.6.
    return std::clamp((lowHealthShare - share) / lowHealthShare, 0.0f, 1.0f);
}

void DamageIndicator::Reflect(TypeBuilder<DamageIndicator>& type) {
    type.Field("arcTurn", &DamageIndicator::arcTurn)
        .Field("arc", &DamageIndicator::arc)
        .Field("lowHealthEdges", &DamageIndicator::lowHealthEdges)
        .Field("lowHealthShare", &DamageIndicator::lowHealthShare);
}

}  // namespace ashfront
