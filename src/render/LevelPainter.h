#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/kits/WeaponsHolder.h"
#include "platform/math/Vector2.h"
#include "platform/objects/Ref.h"
#include "render/BoxMesh.h"
#include "render/GroundMesh.h"
#include "render/GunEffectsPainter.h"
#include "render/GunModel.h"
#include "render/HeldGunPainter.h"
#include "render/ImpactPainter.h"
#include "render/Matrix4.h"
#include "render/ModelPainter.h"
#include "render/ModelShader.h"
#include "render/SceneShader.h"
#include "render/ShadowMap.h"
#include "render/SpriteProjector.h"

namespace ashfront {

class FrameTarget;
class GameObject;
class GroundShape;
class HitBox;
class LevelLight;
class ModelRenderer;
class NPCDamage;
class ProceduralArt;
class QuadBatch;
class SolidBox;
class World;

// Draws the level being played, seen through the player's camera: sky, ground and the level's
// boxes in sunlight and fog, the objects that show a model, the enemies without one with their heads
// clearly apart from their bodies, the gun in hand and the flash of its shots, thrown grenades and their blasts,
// and what the shots leave (ImpactPainter, GunEffectsPainter). Reads the objects, changes none of them.
class LevelPainter {
public:
    explicit LevelPainter(const char* shaderHeader);

    // True when the running scene has a player whose camera a frame would show.
    static bool HasView(const World& world);

    // Draws the 3D view into the bound frame; false (and nothing drawn) when no player is in the
    // running scene. seconds: real time since the last drawn frame, for the flash and the sway.
    // shadows: the sun's shadows, at the cost of a pass into the shadow map first and a lookup
    // in every lit pixel.
    bool Paint(const World& world, Vector2 screen, float seconds, const FrameTarget& target, QuadBatch& quads,
               bool shadows = true);
    // The muzzle flash, blasts, impacts, bullet holes, tracers and cases over the drawn view, in
    // the depth-tested sprite pass before the UI.
    void PaintEffects(QuadBatch& quads, const ProceduralArt& art);
    // Where the gun in hand had its muzzle on screen in the last frame drawn with it; a shot's
    // flash shows there.
    Vector2 muzzleOnScreen() const { return flashAt_; }
    // What the last frame drew of the level, its boxes and its models (the gun in hand and the
    // shadows' pass aside).
    const DrawTally& drawn() const { return drawn_; }
    // What the level's models and the gun in hand drawn so far take of the GPU's memory: their
    // vertices, indices and pictures with every mip level.
    std::size_t modelGpuBytes() const { return models_.gpuBytes() + heldGun_.gpuBytes(); }

private:
    struct Enemy {
        const GameObject* object;
        const NPCDamage* damage;
    };
    void Gather(const GameObject& object, bool underModel);
    // The shown level's light (or the default day) into lighting_, the sky and the ground.
    void TakeLight(const World& world);
    void PaintSky(QuadBatch& quads, Vector2 screen) const;
    // The sun's view of the boxes, enemies and models into the shadow map, then the target bound
    // again; sets shadow_ for the lit passes.
    void PaintShadows(const FrameTarget& target);
    void PaintBoxes() const;
    // The shaped ground's mesh with the floor round it, else the light's flat floor.
    void PaintGround() const;
    void PaintBox(const SolidBox& box) const;
    void PaintEnemy(const Enemy& enemy) const;
    void PaintGun(const GameObject& player, float seconds);
    // Grenades in flight as small bodies; one that left its slot since the last frame went off.
    void PaintGrenades(const GameObject& player, float seconds);
    // Where a point of the level lands on screen, and how many pixels a metre there spans; none
    // behind the camera.
    // Where a sprite standing at a point of the level lands: its centre on screen, its scale,
    // and the depth of its front, `radius` metres nearer the eye, for the depth test.
    using Sprite = SpriteProjector::Sprite;
    std::optional<Sprite> SpriteAt(Vector3 point, float radius) const { return projector_.At(point, radius); }
    // A point of the gun's frame in the camera's axes (-z ahead), moved to where the level's
    // projection shows it on the same spot of the screen at the same depth.
    Vector3 GunPointInLevel(Vector3 inCamera, const Matrix4& gunProjection) const;

    SceneShader shader_;
    // The models' and the gun in hand's, shared.
    ModelShader modelShader_;
    ModelPainter models_;
    BoxMesh box_;
    SceneShader::Lighting lighting_;
    const LevelLight* light_ = nullptr;
    DrawTally drawn_;
    Color zenith_;
    Color floor_;
    Vector3 floorCentre_;
    Vector3 floorSize_;
    SceneShader::Surface floorSurface_ = SceneShader::Surface::Ground;
    // The shown level's shaped ground, and its mesh with the floor round it, made again only when
    // another shape shows.
    const GroundShape* shape_ = nullptr;
    Ref<const GroundShape> meshShape_;
    std::optional<GroundMesh> groundMesh_;
    // Made the first time a frame has shadows; none while they are off.
    std::optional<ShadowMap> shadowMap_;
    std::optional<SceneShader::Shadow> shadow_;
    GunModel gun_;
    HeldGunPainter heldGun_;
    std::vector<const SolidBox*> boxes_;
    std::vector<Enemy> enemies_;
    std::vector<const ModelRenderer*> shownModels_;
    Matrix4 viewProjection_;
    Matrix4 levelProjection_;  // the perspective alone
    SpriteProjector projector_;
    Quaternion view_;
    Vector3 eye_;
    Vector3 camera_;  // the way the camera looks
    Vector2 screen_;
    float swayTime_ = 0.0f;
    // The shot flash: the weapon and rounds seen last frame, and how long the flash still burns.
    int lastSlot_ = -1;
    int lastRounds_ = -1;
    float flashLeft_ = 0.0f;
    Vector2 flashAt_;
    float flashSize_ = 0.0f;
    // Each grenade slot as seen last frame, and the blasts still in view: their fire, then the
    // smoke they leave.
    struct Blast {
        Vector3 at;
        float age = 0.0f;
        bool visible = false;
    };
    void PaintSmoke(const Blast& blast, QuadBatch& quads, const ProceduralArt& art) const;
    std::array<std::optional<Vector3>, WeaponsHolder::kMostGrenadesInFlight> grenadesSeen_{};
    std::array<Blast, WeaponsHolder::kMostGrenadesInFlight> blasts_{};
    // What the player's shots left, the gun's muzzle and port in the level this frame, and
    // whether particles are thinned (Low).
    const ShotMarks* marks_ = nullptr;
    std::optional<GunEffectsPainter::Gun> gunInLevel_;
    bool thin_ = false;
    ImpactPainter impacts_;
    GunEffectsPainter gunEffects_;
};

}  // namespace ashfront
