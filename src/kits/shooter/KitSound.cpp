#include "kits/shooter/KitSound.h"

#include "platform/objects/GameObject.h"
#include "platform/services/Host.h"
#include "platform/services/SoundService.h"

namespace ashfront {

void KitSound::Play() {
    if (!on_) return;
    ++playCount_;
    if (clip_.empty()) return;
    lastSound_ = host().sound().PlaySound(clip_, {volume_, false, gameObject().transform().position()});
}

void KitSound::Reflect(TypeBuilder<KitSound>& type) {
    type.Field("clip", &KitSound::clip_).Field("volume", &KitSound::volume_).Field("on", &KitSound::on_);
}

}  // namespace ashfront
