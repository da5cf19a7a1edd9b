#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ModelPose.h"
#include "platform/kits/WeaponsHolder.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/services/Model.h"
#include "render/GpuModel.h"
#include "render/HeldArms.h"
#include "render/Matrix4.h"
#include "render/ModelShader.h"
#include "render/SceneShader.h"

namespace ashfront {

class Host;

// Draws a gun in the player's hand from its model file, in the gun's own frame (x right, y up,
// -z ahead, as GunModel builds the boxes), so that its muzzle socket stands on the muzzle the
// boxes of the same gun would have: the model takes the boxes' place on screen, and the flash
// comes out of the drawn barrel. One file holds many guns, each the node named as its weapon
// is, with its parts and sockets under it. A file or gun that cannot be shown is said once and
// left to the boxes. The player's arms hold it by its grip sockets, and their clip moves it and
// its magazine (the node GUN.magazine).
class HeldGunPainter {
public:
    // Draws with `shader`, the level's models' own.
    explicit HeldGunPainter(const ModelShader& shader) : shader_(shader) {}

    // What the gun in hand is and where it is held, in the camera's own space: `hand` places
    // the gun's frame there, turned by `handTurn`.
    struct Hold {
        std::string_view file;
        std::string_view gun;
        std::string_view arms;  // the arms' file, empty for none
        Vector3 boxMuzzle;
        Matrix4 hand;
        Quaternion handTurn;
    };
    // Into the bound frame, with `projection` and `light` in the camera's own space, `aspect`
    // the view's width over its height. The arms play `clip`, and the gun
    // goes where their clip takes it (motion()). False when nothing was drawn: the boxes stand
    // in. With `shadow` (High) the gun takes the level's shade where it stands, and the full
    // material.
    bool Paint(Host& host, const Hold& hold, const WeaponsHolder::HandClip& clip, const Matrix4& projection, float aspect, const SceneShader::Lighting& light,
               const SceneShader::Shadow* shadow);
    // How the arms' clip moved the gun last drawn from its hold, in the camera's own space.
    const Matrix4& motion() const { return arms_.motion(); }
    // Where the last gun drawn has its muzzle socket, in the gun's frame.
    Vector3 muzzle() const { return muzzle_; }
    // Where it has its ejection port ("eject" socket), in the gun's frame; none when its model
    // marks none.
    std::optional<Vector3> eject() const { return eject_; }
    // What the guns and arms drawn so far take of the GPU's memory.
    std::size_t gpuBytes() const;

private:
    struct Held {
        std::shared_ptr<const Model> model;
        std::optional<ModelPose> pose;
        const GpuModel* gpu = nullptr;
        std::vector<int> drawn;  // the gun's nodes with a mesh, each after its parent
        int magazine = -1;       // the node a reload takes out and puts back, if it has one
        Vector3 muzzle;          // the sockets in the model's own axes
        std::optional<Vector3> eject;
        std::optional<Vector3> rightGrip;
        std::optional<Vector3> leftGrip;
    };
    // Null when the gun cannot be shown.
    const Held* Find(Host& host, const std::string& file, const std::string& gun);
    static std::unique_ptr<Held> Load(Host& host, const std::string& file, const std::string& gun);

    const ModelShader& shader_;
    HeldArms arms_;
    std::map<std::string, std::unique_ptr<Held>> held_;
    std::map<const Model*, std::unique_ptr<GpuModel>> uploaded_;
    // The gun drawn last, so that a steady frame finds it without building a key.
    std::string lastFile_;
    std::string lastGun_;
    const Held* last_ = nullptr;
    Vector3 muzzle_;
    std::optional<Vector3> eject_;
};

}  // namespace ashfront
