#pragma once

#include "kits/shooter/ViewKick.h"
#include "platform/kits/LookController.h"
#include "platform/objects/Ref.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

class PlayerBody;
class PlayerInput;
class WeaponsHolder;

// The player's view. Looking sideways turns the whole player about the up axis; looking up and
// down tilts only the camera, within the pitch limit. The field of view eases towards the zoomed
// one of the weapon in hand while aiming, and back. The tilt is read back from the camera every
// frame, so whatever else turns it is kept. A gun's recoil and a blast's shake throw the view off
// by a kick that settles: the view is turned by the kick's change each frame, so it comes back to
// the player's aim (less whatever the pitch limit held back).
class FPSCamera : public LookController {
public:
    void Start() override;
    void Update() override;

    float sensitivity() const override { return sensitivity_; }
    void SetSensitivity(float sensitivity) override { sensitivity_ = sensitivity; }
    float fieldOfView() const override { return fieldOfView_; }

    // degrees: x to the right, y up.
    void Kick(Vector2 degrees) { kick_.Kick(degrees); }
    void Shake(float degrees) { kick_.Shake(degrees); }
    const ViewKick& kick() const { return kick_; }

    static void Reflect(TypeBuilder<FPSCamera>& type);

private:
    void Turn(float yawDegrees, float upDegrees);
    void FollowKick(float seconds);
    float TargetFieldOfView() const;

    float sensitivity_ = 5.0f;
    float normalFieldOfView_ = 60.0f;
    float zoomSpeed_ = 200.0f;  // degrees of field of view per second
    float pitchLimit_ = 85.0f;
    float fieldOfView_ = 60.0f;
    Ref<GameObject> player_;
    Ref<PlayerInput> input_;
    Ref<WeaponsHolder> weapons_;
    Ref<PlayerBody> body_;
    ViewKick kick_;
    Vector2 kickApplied_;
};

}  // namespace ashfront
