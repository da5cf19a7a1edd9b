/*
 * Plays a clip through the host's sound service, panned by the bearing of its object from the
 * player's view. With no player or no look controller, the pan stays at 0.
 */
#include "kits/shooter/KitSound.h"

#include <algorithm>

#include "platform/kits/ShooterKit.h"
#include "platform/objects/GameObject.h"
#include "platform/services/Host.h"
#include "platform/services/SoundService.h"

namespace ashfront {

namespace {

constexpr float kCentredWithin = 1.0f;  // metres

}  // namespace

void KitSound::Play() {
    if (!on_) return;
    // Counted before the clip is checked, so a source without a clip still counts its plays but
    // leaves lastSound_ as it was.
    ++playCount_;
    if (clip_.empty()) return;
    const Vector3 at = gameObject().transform().position();
    float pan = 0.0f;
    if (const GameObject* player = ShooterKit::FindPlayer(host().objects()))
        if (const LookController* look = ShooterKit::Look(*player)) {
            const Transform& view = look->gameObject().transform();
            pan = StereoPan(view.position(), view.forward(), at);
        }
    lastSound_ = host().sound().PlaySound(clip_, {volume_, false, at, pan});
}

float KitSound::StereoPan(Vector3 listener, Vector3 ahead, Vector3 source) {
    const Vector3 away{source.x - listener.x, 0.0f, source.z - listener.z};
    const Vector3 level = Vector3{ahead.x, 0.0f, ahead.z}.Normalized();
    // Looking straight up or down leaves no level heading to pan by.
    if (away.Length() < kCentredWithin || level == Vector3::Zero()) return 0.0f;
    // Looking along +z makes right +x, so a source at 45 degrees between them pans about 0.71.
    const Vector3 right{level.z, 0.0f, -level.x};
    return std::clamp(away.Normalized().Dot(right), -1.0f, 1.0f);
}

void KitSound::Reflect(TypeBuilder<KitSound>& type) {
    type.Field("clip", &KitSound::clip_).Field("volume", &KitSound::volume_).Field("on", &KitSound::on_);
}

}  // namespace ashfront
