#pragma once

#include "platform/objects/Component.h"

namespace ashfront {

// A sound that a scene object makes (a gunshot, a death cry). The level switches a whole
// character's sources off when the player has turned sounds off; a switched-off source stays
// silent when played.
class SoundSource : public Component {
public:
    virtual bool isOn() const = 0;
    virtual void SetOn(bool on) = 0;
    virtual void Play() = 0;
};

}  // namespace ashfront
