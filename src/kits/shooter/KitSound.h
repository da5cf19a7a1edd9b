#pragma once

#include <cstdint>

#include "platform/objects/SoundSource.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/AudioClip.h"

namespace ashfront {

// A sound of the kits (a gunshot, the death cry): a clip played once through the sound service
// at its object's place, among the game's other sounds. It is panned by where that place lies
// from the player's view: ahead or behind in the middle, straight to the right all right.
class KitSound : public SoundSource {
public:
    bool isOn() const override { return on_; }
    void SetOn(bool on) override { on_ = on; }
    void Play() override;

    const AudioClip& clip() const { return clip_; }

    // The pan (-1 left .. 1 right) of a sound at source for a listener at listener looking along
    // ahead; 0 within a metre, where the listener's own sounds are.
    static float StereoPan(Vector3 listener, Vector3 ahead, Vector3 source);
    // Plays so far (a switched-off source makes none), and the service's id of the last one.
    std::int64_t playCount() const { return playCount_; }
    int lastSound() const { return lastSound_; }

    static void Reflect(TypeBuilder<KitSound>& type);

private:
    AudioClip clip_;
    float volume_ = 1.0f;
    bool on_ = true;
    std::int64_t playCount_ = 0;
    int lastSound_ = -1;
};

}  // namespace ashfront
