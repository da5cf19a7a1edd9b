#pragma once

#include "platform/kits/LookController.h"
#include "platform/kits/PlayerBody.h"
#include "platform/objects/Behaviour.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace ashfront {

// What the HUD shows of the player's hurt. A hit from somewhere lights an arc on the screen's
// edge on the side it came from (ahead at the top, behind at the bottom), fading with the body's
// mark of it: arcTurn sits at the screen's centre and is turned about it, arc is its child out at
// the edge. Below lowHealthShare of full health the screen's edges darken and the sounds are
// muffled, both the more the fewer hit points are left.
class DamageIndicator : public Behaviour {
public:
    Ref<GameObject> arcTurn;
    Ref<Image> arc;
    Ref<Image> lowHealthEdges;
    float lowHealthShare = 0.35f;

    void Start() override;
    void Update() override;

    // The turn, in degrees about the screen's normal (counter-clockwise, y up), that takes an
    // arc at the top to the side of source, for a player at player looking along ahead.
    static float ArcTurn(Vector3 player, Vector3 ahead, Vector3 source);
    // How hurt the screen and the mix look and sound, 0 at lowHealthShare of full health or more,
    // up to 1 at none.
    static float LowHealthDepth(float hitPoints, float maximumHitPoints, float lowHealthShare);

    static void Reflect(TypeBuilder<DamageIndicator>& type);

private:
    void ShowArc(const PlayerBody& body, const LookController& look);
    void ShowLowHealth(const PlayerBody& body);

    Ref<PlayerBody> body_;
    Ref<LookController> look_;
    float arcOpacity_ = 1.0f;
    float edgesOpacity_ = 1.0f;
    float muffleSent_ = -1.0f;
};

}  // namespace ashfront
