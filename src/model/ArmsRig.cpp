#include "model/ArmsRig.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "model/TwoBoneReach.h"

namespace ashfront {

namespace {

// The model is read into the game's axes, x mirrored from the camera's own (x right): the
// directions below are the camera's and cross over as they are used.
Vector3 Mirrored(Vector3 v) { return {-v.x, v.y, v.z}; }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

// From each wrist towards its shoulder, and the way its elbow points, in the camera's axes. Held
// sideways the right shoulder is below and behind the eye and the left reaches across from the
// other one; held upright the screen shows far more below the gun than beside it, so the left
// arm comes in from the side rather than up the middle, and the right from its corner.
constexpr Vector3 kRightShoulderWide{0.25f, -0.45f, 0.85f};
constexpr Vector3 kRightShoulderTall{0.55f, -0.3f, 0.75f};
constexpr Vector3 kRightBend{0.7f, -0.7f, 0.0f};
constexpr Vector3 kLeftShoulderWide{-0.45f, -0.5f, 0.75f};
constexpr Vector3 kLeftShoulderTall{-0.65f, -0.5f, 0.55f};
constexpr Vector3 kLeftBendWide{-0.6f, -0.8f, 0.0f};
constexpr Vector3 kLeftBendTall{-0.8f, -0.6f, 0.0f};
// The aspects between which the arms go from the one hold to the other.
constexpr float kWide = 1.5f;
constexpr float kTall = 0.6f;
// How far the shoulder stands from the wrist, of the arm's whole length: a little bent.
constexpr float kReachShare = 0.92f;
constexpr float kClipFade = 0.1f;

}  // namespace

ArmsRig::ArmsRig(const Model& model) : model_(&model), pose_(model), player_(model) {
    weapon_ = Joint("weapon");
    reach_ = Joint("reach.L");
    magazine_ = Joint("magazine");
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
        if (model.nodes[i].skin >= 0 && model.nodes[i].mesh >= 0) {
            mesh_ = model.nodes[i].mesh;
            skin_ = model.nodes[i].skin;
        }
    if (mesh_ < 0) throw std::runtime_error(model.file + " has no skinned mesh");
    const std::span<const NodePose> rest = pose_.rest();
    weaponRest_ = WorldOf(rest, weapon_);
    reachRest_ = WorldOf(rest, reach_);
    magazineRest_ = WorldOf(rest, magazine_);
    right_ = ArmOf("R", "palm_right");
    left_ = ArmOf("L", "palm_left");
    player_.Play(-1, false, 0.0f);
    local_ = player_.Sample();
    pose_.Solve(local_);
}

int ArmsRig::Joint(const char* name) const {
    const int node = model_->FindNode(name);
    if (node < 0) throw std::runtime_error(model_->file + " has no joint " + name);
    return node;
}

ArmsRig::Arm ArmsRig::ArmOf(const char* side, const char* palmSocket) const {
    Arm arm;
    arm.upper = Joint((std::string("upper_arm.") + side).c_str());
    arm.fore = Joint((std::string("forearm.") + side).c_str());
    arm.hand = Joint((std::string("hand.") + side).c_str());
    int palm = -1;
    for (std::size_t i = 0; i < model_->nodes.size(); ++i)
        if (model_->nodes[i].socket == palmSocket) palm = static_cast<int>(i);
    if (palm < 0) throw std::runtime_error(model_->file + " has no " + palmSocket + " socket");
    const std::span<const NodePose> rest = pose_.rest();
    arm.upperRest = WorldOf(rest, arm.upper);
    arm.foreRest = WorldOf(rest, arm.fore);
    arm.handRest = WorldOf(rest, arm.hand);
    arm.upperLength = (arm.foreRest.position - arm.upperRest.position).Length();
    arm.foreLength = (arm.handRest.position - arm.foreRest.position).Length();
    const Vector3 limb = (arm.handRest.position - arm.upperRest.position).Normalized();
    const Vector3 elbow = arm.foreRest.position - arm.upperRest.position;
    arm.restBend = (elbow - limb * elbow.Dot(limb)).Normalized();
    arm.palmInHand = arm.handRest.rotation.Inverse() * (WorldOf(rest, palm).position - arm.handRest.position);
    return arm;
}

ArmsRig::Frame ArmsRig::WorldOf(std::span<const NodePose> local, int node) const {
    // Up to the root and back down; a chain of the arms is a handful of joints deep.
    std::array<int, 16> chain{};
    std::size_t depth = 0;
    for (int at = node; at >= 0 && depth < chain.size(); at = model_->nodes[static_cast<std::size_t>(at)].parent)
        chain[depth++] = at;
    Frame frame{Vector3::Zero(), Quaternion::Identity()};
    while (depth > 0) {
        const NodePose& step = local[static_cast<std::size_t>(chain[--depth])];
        frame.position = frame.position + frame.rotation * step.translation;
        frame.rotation = (frame.rotation * step.rotation).Normalized();
    }
    return frame;
}

std::string_view ArmsRig::clipName() const {
    return player_.clip() >= 0 ? std::string_view(model_->clips[static_cast<std::size_t>(player_.clip())].name)
                               : std::string_view();
}

void ArmsRig::Follow(std::string_view clip, float seconds, float length) {
    // The hands' own time leads: the arms catch up with it however long since they were shown.
    float step = seconds - lastSeconds_;
    if (clip != playing_ || step < -1e-4f) {
        int found = -1;
        for (std::size_t i = 0; i < model_->clips.size(); ++i)
            if (model_->clips[i].name == clip) found = static_cast<int>(i);
        // A clip joined part way through (the arms hidden as it began, behind the scope or before
        // the level's first frame) starts where it has got to, with no fade from a pose long gone.
        const float fade = playing_.empty() ? 0.0f : std::max(kClipFade - seconds, 0.0f);
        player_.Play(found, length <= 0.0f, fade);
        playing_ = clip;
        step = seconds;
    }
    lastSeconds_ = seconds;
    if (player_.clip() >= 0 && length > 0.0f)
        player_.SetRate(model_->clips[static_cast<std::size_t>(player_.clip())].duration / length);
    player_.Advance(step);
    local_ = player_.Sample();
    const Frame weapon = WorldOf(local_, weapon_);
    motion_.turn = (weapon.rotation * weaponRest_.rotation.Inverse()).Normalized();
    motion_.move = weapon.position - motion_.turn * weaponRest_.position;
    const Frame magazine = WorldOf(local_, magazine_);
    magazineMotion_.turn = (magazine.rotation * (motion_.turn * magazineRest_.rotation).Inverse()).Normalized();
    magazineMotion_.move = magazine.position - magazineMotion_.turn * motion_.Apply(magazineRest_.position);
}

void ArmsRig::Reach(const Quaternion& gunTurn, std::optional<Vector3> rightGrip, std::optional<Vector3> leftGrip,
                    float aspect) {
    const float tall = std::clamp((kWide - aspect) / (kWide - kTall), 0.0f, 1.0f);
    const Frame reach = WorldOf(local_, reach_);
    // The left hand goes where the clip takes it off its grip, turned as the clip turns it.
    const Vector3 offHand = reach.position - motion_.Apply(reachRest_.position);
    const Quaternion offTurn = reach.rotation * (motion_.turn * reachRest_.rotation).Inverse();
    const auto restGrip = [this](const Arm& arm) {
        return motion_.Apply(arm.handRest.position + arm.handRest.rotation * arm.palmInHand);
    };
    const Vector3 right = rightGrip ? *rightGrip : restGrip(right_);
    const Vector3 left = (leftGrip ? *leftGrip : restGrip(left_)) + offHand;
    Close(right_, right, gunTurn * right_.handRest.rotation,
          Mirrored(Lerp(kRightShoulderWide, kRightShoulderTall, tall)).Normalized(), Mirrored(kRightBend));
    Close(left_, left, offTurn * gunTurn * left_.handRest.rotation,
          Mirrored(Lerp(kLeftShoulderWide, kLeftShoulderTall, tall)).Normalized(),
          Mirrored(Lerp(kLeftBendWide, kLeftBendTall, tall)));
    pose_.Solve(local_);
}

void ArmsRig::Close(const Arm& arm, Vector3 grip, const Quaternion& handTurn, Vector3 towardsShoulder, Vector3 bend) {
    const Vector3 wrist = grip - handTurn * arm.palmInHand;
    const Vector3 shoulder = wrist + towardsShoulder * (kReachShare * (arm.upperLength + arm.foreLength));
    const Vector3 elbow = TwoBoneReach::Elbow(shoulder, wrist, arm.upperLength, arm.foreLength, bend);
    // Each bone turned from its rest onto its new line, its bend kept to the elbow's side.
    const Quaternion upperTurn = Quaternion::LookRotation(elbow - shoulder, bend) *
                                 Quaternion::LookRotation(arm.foreRest.position - arm.upperRest.position, arm.restBend).Inverse();
    const Quaternion foreTurn = Quaternion::LookRotation(wrist - elbow, bend) *
                                Quaternion::LookRotation(arm.handRest.position - arm.foreRest.position, arm.restBend).Inverse();
    const Quaternion upperWorld = (upperTurn * arm.upperRest.rotation).Normalized();
    const Quaternion foreWorld = (foreTurn * arm.foreRest.rotation).Normalized();
    const int parent = model_->nodes[static_cast<std::size_t>(arm.upper)].parent;
    const Frame above = parent >= 0 ? WorldOf(local_, parent) : Frame{Vector3::Zero(), Quaternion::Identity()};
    NodePose& upper = local_[static_cast<std::size_t>(arm.upper)];
    upper.translation = above.rotation.Inverse() * (shoulder - above.position);
    upper.rotation = above.rotation.Inverse() * upperWorld;
    local_[static_cast<std::size_t>(arm.fore)].rotation = upperWorld.Inverse() * foreWorld;
    local_[static_cast<std::size_t>(arm.hand)].rotation = foreWorld.Inverse() * handTurn;
}

}  // namespace ashfront
