/*
 * Loads guns from model files, keeps them by file and name, and draws the one in hand together
 * with the arms. Paint looks the gun up, slides the model so that its muzzle meets the boxes'
 * muzzle, lets the arms' clip move it, closes the hands on its grips, then draws gun and arms in
 * an opaque and a blended pass. When Load fails the null result is kept, and Paint returns false
 * for that gun without loading again.
 */
#include "render/HeldGunPainter.h"

#include "render/OpenGl.h"

#include <stdexcept>

#include "platform/services/AppShell.h"
#include "platform/services/Host.h"
#include "platform/services/ModelLibrary.h"

namespace ashfront {

namespace {

// The game reads models into its left-handed world; the gun's frame is the camera's own,
// right-handed, so the model is mirrored back across x.
const Vector3 kIntoGunFrame{-1.0f, 1.0f, 1.0f};

Vector3 Mirrored(Vector3 point) { return {-point.x, point.y, point.z}; }

}  // namespace

std::unique_ptr<HeldGunPainter::Held> HeldGunPainter::Load(Host& host, const std::string& file, const std::string& gun) {
    auto loaded = std::make_unique<Held>();
    loaded->model = host.models().Get(file);
    const Model& model = *loaded->model;
    const int root = model.FindNode(gun);
    if (root < 0) throw std::runtime_error(model.file + " has no gun named " + gun);
    loaded->pose.emplace(model);
    // The socket positions below are read from the solved rest pose, so this must come before the
    // loop.
    loaded->pose->Solve(loaded->pose->rest());
    // The order puts each node after its parent, so one pass finds everything under the gun.
    std::vector<bool> under(model.nodes.size(), false);
    int socket = -1;
    const std::string magazine = gun + ".magazine";
    for (const int index : model.order) {
        const Model::Node& node = model.nodes[static_cast<std::size_t>(index)];
        under[static_cast<std::size_t>(index)] = index == root || (node.parent >= 0 && under[static_cast<std::size_t>(node.parent)]);
        if (!under[static_cast<std::size_t>(index)]) continue;
        if (node.mesh >= 0) loaded->drawn.push_back(index);
        if (node.name == magazine) loaded->magazine = index;
        if (node.socket == "muzzle" && socket < 0) socket = index;
        if (node.socket == "eject") loaded->eject = loaded->pose->node(static_cast<std::size_t>(index)).translation();
        if (node.socket == "grip_right") loaded->rightGrip = loaded->pose->node(static_cast<std::size_t>(index)).translation();
        if (node.socket == "grip_left") loaded->leftGrip = loaded->pose->node(static_cast<std::size_t>(index)).translation();
    }
    // A muzzle is required because Paint places the whole model by it; the other sockets are
    // optional.
    if (socket < 0) throw std::runtime_error(model.file + "'s " + gun + " has no muzzle socket");
    loaded->muzzle = loaded->pose->node(static_cast<std::size_t>(socket)).translation();
    return loaded;
}

const HeldGunPainter::Held* HeldGunPainter::Find(Host& host, const std::string& file, const std::string& gun) {
    const std::string key = file + "#" + gun;
    const auto known = held_.find(key);
    if (known != held_.end()) return known->second.get();
    // The entry is made before loading, so a gun whose Load throws stays in the map as null and is
    // neither read nor reported twice.
    std::unique_ptr<Held>& held = held_[key];
    try {
        held = Load(host, file, gun);
        // The guns of one file share its upload: each of them is the whole file's meshes and
        // pictures.
        std::unique_ptr<GpuModel>& gpu = uploaded_[held->model.get()];
        if (!gpu) gpu = std::make_unique<GpuModel>(*held->model);
        held->gpu = gpu.get();
    } catch (const std::exception& fault) {
        host.shell().Error(std::string("the gun in hand is drawn from its figures: ") + fault.what());
    }
    return held.get();
}

std::size_t HeldGunPainter::gpuBytes() const {
    std::size_t bytes = arms_.gpuBytes();
    for (const auto& [model, gpu] : uploaded_) bytes += gpu->bytes();
    return bytes;
}

bool HeldGunPainter::Paint(Host& host, const Hold& hold, const WeaponsHolder::HandClip& clip, const Matrix4& projection, float aspect, const SceneShader::Lighting& light,
                           const SceneShader::Shadow* shadow) {
    if (hold.file.empty()) return false;
    if (hold.file != lastFile_ || hold.gun != lastGun_) {
        lastFile_ = hold.file;
        lastGun_ = hold.gun;
        last_ = Find(host, lastFile_, lastGun_);
    }
    const Held* held = last_;
    if (!held) return false;
    // With the socket at (0.01, 0.02, -0.5) in the model and the box muzzle at (0, 0.012, -0.75),
    // the mirrored socket is (-0.01, 0.02, -0.5) and the shift (0.01, -0.008, -0.25).
    const Vector3 shift = hold.boxMuzzle - Mirrored(held->muzzle);
    muzzle_ = shift + Mirrored(held->muzzle);
    eject_.reset();
    if (held->eject) eject_ = shift + Mirrored(*held->eject);
    // The arms' clip carries the gun: its kick, its bob, its turn over for a reload.
    arms_.Move(host, hold.arms, clip);
    const Matrix4 inHand = arms_.motion() * hold.hand;
    // Read from right to left: mirror the model into the gun's frame, shift it onto the box
    // muzzle, place it in the hand, then apply the clip.
    const Matrix4 placed = inHand * Matrix4::Translation(shift) * Matrix4::Scaling(kIntoGunFrame);
    const auto inCamera = [&](std::optional<Vector3> grip) {
        return grip ? std::optional<Vector3>(inHand.TransformPoint(shift + Mirrored(*grip))) : std::nullopt;
    };
    // Must follow Move: the grips and the turn include this frame's clip, so the hands close where
    // the gun is drawn.
    arms_.Reach(arms_.motionTurn() * hold.handTurn, inCamera(held->rightGrip), inCamera(held->leftGrip), aspect);
    const Model& model = *held->model;
    shader_.Begin(projection, Vector3::Zero(), light, shadow);
    // The opaque pass goes first and writes depth. The blended pass is still tested against that
    // depth but does not write it, so see-through surfaces do not cut one another out.
    for (const bool blended : {false, true}) {
        if (blended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        for (const int index : held->drawn) {
            const Model::Node& node = model.nodes[static_cast<std::size_t>(index)];
            const Matrix4 nodePlaced = placed * Matrix4::From(held->pose->node(static_cast<std::size_t>(index)));
            // The magazine's motion is applied last, in the camera's axes, on top of the motion
            // the whole gun has taken.
            shader_.UseStatic(index == held->magazine ? arms_.magazineMotion() * nodePlaced : nodePlaced);
            held->gpu->DrawMesh(node.mesh, shader_, blended);
        }
        arms_.Draw(shader_, blended);
    }
    // Depth writes must be back on, or a later clear of the depth buffer would have no effect.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    shader_.Unbind();
    return true;
}

}  // namespace ashfront
