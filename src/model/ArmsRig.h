#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "model/ClipPlayer.h"
#include "model/ModelPose.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/services/Model.h"

namespace ashfront {

// The player's first-person arms (a model such as arms.glb, standing in the camera's space with
// the eye at its origin): the clip the hands play with the gun, and the arms reaching from it to
// the gun's grips. The clip moves the `weapon` joint, which the gun follows, the `reach.L`
// joint, which takes the left hand off its grip (to a magazine, to throw), and the `magazine`
// joint, which the gun's magazine follows out of its seat and back; each hand then closes
// on its grip (its `palm_right` / `palm_left` socket on the grip's point), its shoulder out
// beyond the wrist and its elbow bent out and down, both placed from the view's aspect so the
// forearms come in from the screen's edges whichever way the phone is held. Everything is in the
// model's own (the game's) axes. Sized once, so following and reaching allocate nothing.
class ArmsRig {
public:
    // Throws std::runtime_error naming a joint, socket or skinned mesh the model lacks.
    explicit ArmsRig(const Model& model);

    // Plays `clip` (a clip of the model; an unknown one stands the arms at rest) `seconds` into
    // the hands' action, which lasts `length` seconds (the clip is scaled to it) or loops (0).
    // A clip called for again from an earlier point starts over, as a second shot does.
    void Follow(std::string_view clip, float seconds, float length);

    // How the clip takes the gun from where it is held: p -> turn * p + move.
    struct Motion {
        Quaternion turn;
        Vector3 move;
        Vector3 Apply(Vector3 point) const { return turn * point + move; }
    };
    const Motion& gunMotion() const { return motion_; }
    // How the clip takes the gun's magazine (its node of that name) from its seat, after
    // gunMotion(): out in the left hand and a fresh one back, a revolver's cylinder swung out.
    const Motion& magazineMotion() const { return magazineMotion_; }

    // Closes the hands on the gun's grips with the gun turned `gunTurn` (all after gunMotion());
    // a grip it lacks leaves that hand where the clip's rest has it. `aspect` is the view's width
    // over its height.
    void Reach(const Quaternion& gunTurn, std::optional<Vector3> rightGrip, std::optional<Vector3> leftGrip,
               float aspect);

    const ModelPose& pose() const { return pose_; }
    // The skinned mesh to draw with pose()'s joints, and its skin.
    int mesh() const { return mesh_; }
    int skin() const { return skin_; }
    // The clip playing ("" for none) and how far into it, in the clip's own seconds.
    std::string_view clipName() const;
    float clipTime() const { return player_.time(); }

private:
    struct Frame {
        Vector3 position;
        Quaternion rotation;
    };
    struct Arm {
        int upper = -1, fore = -1, hand = -1;
        Frame upperRest, foreRest, handRest;
        float upperLength = 0.0f, foreLength = 0.0f;
        Vector3 restBend;     // across the limb, the way the elbow points at rest
        Vector3 palmInHand;   // the grip's point, in the hand's own axes
    };

    int Joint(const char* name) const;
    Arm ArmOf(const char* side, const char* palmSocket) const;
    Frame WorldOf(std::span<const NodePose> local, int node) const;
    void Close(const Arm& arm, Vector3 grip, const Quaternion& handTurn, Vector3 towardsShoulder, Vector3 bend);

    const Model* model_;
    ModelPose pose_;
    ClipPlayer player_;
    std::span<NodePose> local_;
    int weapon_ = -1;
    int reach_ = -1;
    int magazine_ = -1;
    Frame weaponRest_;
    Frame reachRest_;
    Frame magazineRest_;
    Arm right_;
    Arm left_;
    int mesh_ = -1;
    int skin_ = -1;
    Motion motion_;
    Motion magazineMotion_;
    // What is playing, as it was called for, and how far into it the hands were.
    std::string_view playing_;
    float lastSeconds_ = 0.0f;
};

}  // namespace ashfront
