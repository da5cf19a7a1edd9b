#include "render/LevelPainter.h"

#include "render/OpenGl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>

#include "host/World.h"
#include "model/ModelRenderer.h"
#include "platform/kits/EnemyKit.h"
#include "platform/kits/GroundShape.h"
#include "platform/kits/HitBox.h"
#include "platform/kits/LevelLight.h"
#include "platform/kits/NPCDamage.h"
#include "platform/kits/ShooterKit.h"
#include "platform/kits/SolidBox.h"
#include "platform/objects/GameObject.h"
#include "render/FieldOfView.h"
#include "render/FrameTarget.h"
#include "render/ProceduralArt.h"
#include "render/QuadBatch.h"
#include "render/ShadowView.h"

namespace ashfront {

namespace {

constexpr float kNearPlane = 0.05f;
constexpr float kFarPlane = 400.0f;
constexpr float kGunFieldOfView = 55.0f;
// The gun's share of the depth buffer's -1..1, nearest; the level has the rest.
constexpr float kGunDepthEnd = -0.9f;
constexpr float kFlashSeconds = 0.06f;
constexpr float kFlashMetres = 0.16f;
// An enemy's flash, bigger than life so a shot from across the level is seen.
constexpr float kEnemyFlashMetres = 0.35f;
constexpr float kFlashLight = 2.5f;
constexpr Color kFlashLightColor{1.0f, 0.72f, 0.38f, 1.0f};
// How far below its hold, and how far tipped down, a gun is as its draw begins (metres, degrees).
constexpr float kDrawDrop = 0.22f;
constexpr float kDrawTipDegrees = 30.0f;
constexpr float kBlastSeconds = 0.7f;
constexpr float kBlastMetres = 3.5f;
// The smoke outlasts the fire, rising and thinning as it spreads.
constexpr float kSmokeSeconds = 3.5f;
constexpr int kSmokePuffs = 5;
constexpr Color kSmoke{0.19f, 0.18f, 0.17f, 1.0f};

// The shadow map's texture unit; the materials' pictures take unit 0.
constexpr int kShadowUnit = 1;
// How far a lit point looks up the map along its normal, in the map's texels: enough that a
// face never shadows itself, little enough that a shadow still meets the foot of its caster.
constexpr float kNormalOffsetTexels = 1.5f;
// The slope-scaled and constant depth bias of the sun's pass, for faces the sun grazes.
constexpr float kSlopeBias = 1.5f;
constexpr float kConstantBias = 2.0f;
// Around an enemy's or a model's origin, what it may take up of the sun's view.
constexpr Vector3 kFigureReach{1.5f, 3.0f, 1.5f};

constexpr Color kConcrete{0.6f, 0.58f, 0.55f, 1.0f};
constexpr Color kSkin{0.86f, 0.64f, 0.5f, 1.0f};
constexpr Color kHelmet{0.1f, 0.1f, 0.11f, 1.0f};
constexpr Color kJacket{0.55f, 0.14f, 0.1f, 1.0f};
constexpr Color kTrousers{0.17f, 0.17f, 0.2f, 1.0f};
constexpr Color kRifle{0.08f, 0.08f, 0.09f, 1.0f};
constexpr Color kGrenadeBody{0.25f, 0.3f, 0.18f, 1.0f};
// Cargo paint: rust, navy, green, ochre, slate.
constexpr Color kCargo[] = {{0.52f, 0.2f, 0.13f, 1.0f}, {0.17f, 0.3f, 0.48f, 1.0f}, {0.22f, 0.38f, 0.26f, 1.0f},
                            {0.68f, 0.5f, 0.18f, 1.0f}, {0.42f, 0.45f, 0.48f, 1.0f}};

std::uint32_t NameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return hash;
}

Color Dimmed(Color color, float factor) { return {color.r * factor, color.g * factor, color.b * factor, color.a}; }

}  // namespace

LevelPainter::LevelPainter(const char* shaderHeader)
    : shader_(shaderHeader), modelShader_(shaderHeader), models_(modelShader_), heldGun_(modelShader_) {}

void LevelPainter::Gather(const GameObject& object, bool underModel) {
    if (!object.activeInHierarchy()) return;
    // An enemy with a model of its own is drawn as its model; one without, from its hit boxes.
    // A prop's solid boxes are its collision, drawn as its model.
    const auto* model = object.GetComponent<ModelRenderer>();
    if (model && model->isActiveAndEnabled()) shownModels_.push_back(model);
    underModel = underModel || model;
    if (const auto* light = object.GetComponent<LevelLight>()) light_ = light;
    if (const auto* shape = object.GetComponent<GroundShape>(); shape && !shape->heights.empty()) shape_ = shape;
    for (const auto& component : object.components()) {
        if (const auto* box = dynamic_cast<const SolidBox*>(component.get())) {
            if (!underModel && box->shown) boxes_.push_back(box);
        } else if (const auto* damage = dynamic_cast<const NPCDamage*>(component.get()); damage && !model) {
            enemies_.push_back({&object, damage});
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) Gather(object.child(i), underModel);
}

bool LevelPainter::HasView(const World& world) {
    const GameObject* player = ShooterKit::FindPlayer(world);
    return player && ShooterKit::Look(*player);
}

bool LevelPainter::Paint(const World& world, Vector2 screen, float seconds, const FrameTarget& target, QuadBatch& quads,
                         bool shadows) {
    const GameObject* player = ShooterKit::FindPlayer(world);
    const LookController* look = player ? ShooterKit::Look(*player) : nullptr;
    marks_ = nullptr;
    gunInLevel_.reset();
    if (!look) {
        gunEffects_.Clear();
        lastSlot_ = -1;
        grenadesSeen_.fill(std::nullopt);
        for (Blast& blast : blasts_) blast.visible = false;
        return false;
    }
    boxes_.clear();
    enemies_.clear();
    shownModels_.clear();
    light_ = nullptr;
    shape_ = nullptr;
    for (const auto* roots : {&world.sceneRoots(), &world.keptRoots()})
        for (const auto& root : *roots) Gather(*root, false);
    // One model's parts after another's, so their pictures stay bound from one to the next.
    std::sort(shownModels_.begin(), shownModels_.end(),
              [](const ModelRenderer* a, const ModelRenderer* b) { return std::less<>()(a->model(), b->model()); });
    TakeLight(world);
    if (shape_ != meshShape_.get()) {
        groundMesh_.reset();
        if (shape_)
            groundMesh_.emplace(*shape_, GroundMesh::Floor{floorCentre_.x - floorSize_.x * 0.5f, floorCentre_.z - floorSize_.z * 0.5f,
                                                           floorCentre_.x + floorSize_.x * 0.5f, floorCentre_.z + floorSize_.z * 0.5f});
        meshShape_ = Ref<const GroundShape>(shape_);
    }

    const Transform& camera = look->gameObject().transform();
    eye_ = camera.position();
    const Quaternion view = camera.rotation();
    camera_ = view * Vector3::Forward();
    screen_ = screen;
    view_ = view;
    const float aspect = screen.x / std::max(screen.y, 1.0f);
    levelProjection_ = Matrix4::Perspective(FieldOfView::VerticalFor(look->fieldOfView(), aspect), aspect, kNearPlane, kFarPlane);
    viewProjection_ = Matrix4::DepthSlice(kGunDepthEnd, 1.0f) * levelProjection_ * Matrix4::View(eye_, view);
    projector_ = SpriteProjector(viewProjection_, eye_, screen, kNearPlane);
    thin_ = !shadows;
    if (const WeaponsHolder* weapons = ShooterKit::Weapons(*player)) marks_ = &weapons->shotMarks();
    // Nearest first, so the depth test turns away what lies behind before it is shaded: on a
    // software rasteriser shading is most of a level frame.
    const auto distance = [this](const SolidBox* box) {
        const Vector3 away = box->gameObject().transform().position() - eye_;
        return away.Dot(away);
    };
    std::sort(boxes_.begin(), boxes_.end(), [&](const SolidBox* a, const SolidBox* b) { return distance(a) < distance(b); });
    shadow_.reset();
    if (shadows) PaintShadows(target);

    glClearColor(lighting_.fog.r, lighting_.fog.g, lighting_.fog.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    target.BindFlat();
    quads.Begin(screen.x, screen.y);
    PaintSky(quads, screen);
    quads.End();
    target.BindWithDepth();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    box_.Bind();
    if (shadow_) shadowMap_->BindForSampling(kShadowUnit);
    // The gun first, in the nearest slice of the depth buffer: it stays in front of the level,
    // and the depth test turns away the level's pixels behind it before they are shaded.
    PaintGun(*player, seconds);
    // The shot's flash lights what is near for as long as it burns, from just ahead of the barrel.
    lighting_.flash = {0.0f, 0.0f, 0.0f, 0.0f};
    if (flashLeft_ > 0.0f && gunInLevel_) {
        const float strength = kFlashLight * flashLeft_ / kFlashSeconds;
        lighting_.flash = {kFlashLightColor.r * strength, kFlashLightColor.g * strength, kFlashLightColor.b * strength, 1.0f};
        lighting_.flashAt = gunInLevel_->muzzle + camera_ * 0.4f;
    }
    const SceneShader::Shadow* shadow = shadow_ ? &*shadow_ : nullptr;
    shader_.TakeDrawn();  // the gun's boxes are not the level's
    shader_.Begin(viewProjection_, eye_, lighting_, shadow);
    PaintBoxes();
    for (const Enemy& enemy : enemies_) PaintEnemy(enemy);
    PaintGrenades(*player, seconds);
    models_.Paint(shownModels_, viewProjection_, eye_, lighting_, shadow, ModelPainter::Parts::Solid);
    // The ground last of what is solid: its sand or paving, the dearest pattern and most of the
    // screen, is shaded only where nothing stands on it. See-through parts go over it after.
    box_.Bind();
    PaintGround();
    models_.Paint(shownModels_, viewProjection_, eye_, lighting_, shadow, ModelPainter::Parts::SeeThrough);
    drawn_ = shader_.TakeDrawn();
    drawn_ += models_.drawn();
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    if (shadow_) ShadowMap::UnbindFromSampling(kShadowUnit);
    return true;
}

void LevelPainter::TakeLight(const World& world) {
    // A level with no light of its own (a test's yard) has the default day, its sun turned by
    // the scene's "Sun" object when it has one.
    static const LevelLight defaults;  // made once: a frame makes nothing
    const LevelLight& light = light_ ? *light_ : defaults;
    lighting_.towardsSun = light.towardsSun.Normalized();
    if (const GameObject* sun = world.Find("Sun"); sun && !light_)
        lighting_.towardsSun = -(sun->transform().rotation() * Vector3::Forward());
    lighting_.sun = light.sun;
    lighting_.sky = light.sky;
    lighting_.ground = light.ground;
    lighting_.fog = light.fog;
    lighting_.fogDensity = light.fogDensity;
    lighting_.glowAt = light.glowAt;
    lighting_.glow = light.glow;
    lighting_.glowReach = std::max(light.glowReach, 0.01f);
    zenith_ = light.zenith;
    floor_ = light.floor;
    floorCentre_ = light.floorCentre;
    floorSize_ = light.floorSize;
    floorSurface_ = light.pavedFloor ? SceneShader::Surface::Ground : SceneShader::Surface::SoftGround;
}

void LevelPainter::PaintShadows(const FrameTarget& target) {
    if (!shadowMap_) shadowMap_.emplace(SceneShader::kShadowMapSize);
    // What can cast: the boxes, and the figures and models standing among them.
    Aabb casters{eye_, eye_};
    const auto take = [&casters](Vector3 lo, Vector3 hi) {
        casters.min = {std::min(casters.min.x, lo.x), std::min(casters.min.y, lo.y), std::min(casters.min.z, lo.z)};
        casters.max = {std::max(casters.max.x, hi.x), std::max(casters.max.y, hi.y), std::max(casters.max.z, hi.z)};
    };
    for (const SolidBox* box : boxes_) {
        if (!box->solid()) continue;
        const Vector3 centre = box->gameObject().transform().position();
        take(centre - box->size * 0.5f, centre + box->size * 0.5f);
    }
    const auto takeFigure = [&take](Vector3 at) {
        take({at.x - kFigureReach.x, at.y, at.z - kFigureReach.z}, at + kFigureReach);
    };
    for (const Enemy& enemy : enemies_) takeFigure(enemy.object->transform().position());
    for (const ModelRenderer* model : shownModels_) takeFigure(model->gameObject().transform().position());
    // A level wider than the map is covered ahead of the player, where the eye looks.
    const Vector3 ahead{camera_.x, 0.0f, camera_.z};
    const float aheadLength = ahead.Length();
    const Vector3 focus = aheadLength > 1e-3f ? eye_ + ahead * (ShadowView::kMostSpan * 0.25f / aheadLength) : eye_;
    const ShadowView sun(lighting_.towardsSun, casters, focus, shadowMap_->size());

    shadowMap_->BindForDrawing();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kSlopeBias, kConstantBias);
    box_.Bind();
    shader_.BeginCasting(sun.viewProjection());
    // The ground lies under everything and casts on nothing.
    for (const SolidBox* box : boxes_)
        if (box->solid()) PaintBox(*box);
    for (const Enemy& enemy : enemies_) PaintEnemy(enemy);
    models_.PaintShadows(shownModels_, sun.viewProjection());
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    shadow_ = SceneShader::Shadow{sun.lookup(), kNormalOffsetTexels * sun.texelMetres(), kShadowUnit};

    target.BindWithDepth();
    glViewport(0, 0, target.width(), target.height());
}

void LevelPainter::PaintSky(QuadBatch& quads, Vector2 screen) const {
    // The sky shades down to the haze at the horizon: where a far point straight ahead at eye
    // height lands on screen.
    const Vector3 ahead{camera_.x, 0.0f, camera_.z};
    float horizon = camera_.y > 0.0f ? screen.y : 0.0f;
    if (const float length = ahead.Length(); length > 1e-3f) {
        const Vector3 far = eye_ + ahead * (kFarPlane * 0.5f / length);
        const Matrix4& m = viewProjection_;
        const float y = m.at(1, 0) * far.x + m.at(1, 1) * far.y + m.at(1, 2) * far.z + m.at(1, 3);
        const float w = m.at(3, 0) * far.x + m.at(3, 1) * far.y + m.at(3, 2) * far.z + m.at(3, 3);
        if (w > 0.0f) horizon = std::clamp((1.0f - y / w) * 0.5f * screen.y, 0.0f, screen.y);
    }
    quads.AddGradient({0, 0, screen.x, horizon}, zenith_, lighting_.fog);
}

void LevelPainter::PaintBoxes() const {
    // Nearest first, as sorted.
    for (const SolidBox* box : boxes_)
        if (box->solid()) PaintBox(*box);
}

void LevelPainter::PaintGround() const {
    if (groundMesh_) {
        groundMesh_->Bind();
        shader_.Draw(*groundMesh_, floor_, floorSurface_);
        box_.Bind();
        return;
    }
    const Vector3 floorCentre{floorCentre_.x, -floorSize_.y * 0.5f, floorCentre_.z};
    shader_.Draw(box_, Matrix4::Placement(floorCentre, Quaternion::Identity(), floorSize_), floor_, floorSurface_);
}


void LevelPainter::PaintBox(const SolidBox& box) const {
    const std::string& name = box.gameObject().name();
    const Vector3 size = box.size;
    const Vector3 centre = box.gameObject().transform().position();
    Color color = kConcrete;
    SceneShader::Surface surface = SceneShader::Surface::Concrete;
    if (!name.starts_with("Wall")) {
        // Cargo and plant: a paint picked by name, ribbed when long like a container.
        color = kCargo[NameHash(name) % std::size(kCargo)];
        const float longSide = std::max(size.x, size.z), shortSide = std::max(std::min(size.x, size.z), 0.01f);
        surface = longSide / shortSide > 2.0f && size.y > 2.0f ? SceneShader::Surface::Corrugated : SceneShader::Surface::Plain;
    }
    shader_.Draw(box_, Matrix4::Placement(centre, Quaternion::Identity(), size), color, surface);
}

void LevelPainter::PaintEnemy(const Enemy& enemy) const {
    const Transform& body = enemy.object->transform();
    const Vector3 feet = body.position();
    // The dead lie on their backs, turned about their feet.
    const Quaternion fall = enemy.damage->dead() ? Quaternion::AngleAxis(-85.0f, body.right()) : Quaternion::Identity();
    const auto place = [&](Vector3 centre, const Quaternion& rotation, Vector3 size) {
        return Matrix4::Placement(feet + fall * (centre - feet), fall * rotation, size);
    };
    const Color shade = enemy.damage->dead() ? Color{0.6f, 0.6f, 0.6f, 1.0f} : Color{1, 1, 1, 1};
    for (std::size_t i = 0; i < enemy.object->childCount(); ++i) {
        const GameObject& child = enemy.object->child(i);
        const auto* part = child.GetComponent<HitBox>();
        if (!part || !child.activeInHierarchy()) continue;
        const Quaternion rotation = child.transform().rotation();
        const Vector3 centre = part->WorldCenter();
        const std::string& name = part->part();
        if (name == EnemyKit::kHeadPart) {
            shader_.Draw(box_, place(centre, rotation, part->size), Dimmed(kSkin, shade.r), SceneShader::Surface::Plain);
            // A dark helmet over the top of the head, so the head reads at any distance.
            const Vector3 helmetSize{part->size.x * 1.12f, part->size.y * 0.42f, part->size.z * 1.12f};
            shader_.Draw(box_, place(centre + rotation * Vector3{0, part->size.y * 0.36f, 0}, rotation, helmetSize),
                         kHelmet, SceneShader::Surface::Plain);
        } else {
            const Color cloth = name == "Leg" ? kTrousers : kJacket;
            shader_.Draw(box_, place(centre, rotation, part->size), Dimmed(cloth, shade.r), SceneShader::Surface::Cloth);
        }
    }
    if (!enemy.damage->dead())
        shader_.Draw(box_, place(feet + body.rotation() * Vector3{0.12f, 1.18f, 0.38f}, body.rotation(), {0.07f, 0.09f, 0.62f}),
                     kRifle, SceneShader::Surface::Plain);
}

void LevelPainter::PaintGun(const GameObject& player, float seconds) {
    const WeaponsHolder* weapons = ShooterKit::Weapons(player);
    const Weapon* weapon = weapons ? weapons->weaponInHand() : nullptr;
    const PlayerBody* body = ShooterKit::Body(player);
    if (!weapon || (body && body->dead())) {
        lastSlot_ = -1;
        flashLeft_ = 0.0f;
        return;
    }
    const int slot = weapons->currentWeaponSlot();
    const bool grenade = slot == WeaponsHolder::kGrenadeSlot;
    const int rounds = grenade ? weapon->ammo() : weapon->bulletsInMagazine();
    flashLeft_ = std::max(0.0f, flashLeft_ - seconds);
    const bool fired = slot == lastSlot_ && rounds < lastRounds_ && !grenade;
    if (fired) flashLeft_ = kFlashSeconds;
    lastSlot_ = slot;
    lastRounds_ = rounds;
    // Through the sights the scope overlay takes the place of the gun.
    if (weapons->aiming()) {
        flashLeft_ = 0.0f;
        gunEffects_.Advance(seconds, false, std::nullopt);
        return;
    }

    gun_.Build(*weapon, grenade);
    Vector3 offset = gun_.hold();
    Quaternion tilt = Quaternion::AngleAxis(-2.0f, Vector3::Up());
    // A gun held by arms moves as their clip takes it; one drawn bare bobs, dips for a reload,
    // kicks and comes up after a switch by itself.
    const bool armed = !weapon->heldModel().empty() && !weapon->heldArms().empty();
    if (!armed) {
        swayTime_ += seconds;
        offset.y += 0.004f * std::sin(swayTime_ * 1.7f);
        if (weapons->reloading()) {
            offset.y -= 0.1f;
            tilt = Quaternion::AngleAxis(-35.0f, Vector3::Right()) * tilt;
        }
        if (flashLeft_ > 0.0f) offset.z += 0.015f;  // the kick of the shot
        // A gun just switched to comes up from below the screen, tipped down, easing into the hand.
        const float drawing = weapons->drawLeft() * weapons->drawLeft();
        offset.y -= kDrawDrop * drawing;
        tilt = Quaternion::AngleAxis(-kDrawTipDegrees * drawing, Vector3::Right()) * tilt;
    }

    // The gun lives in the camera's own space, in front of the level whatever is there: only
    // the screen shapes its projection, never where the camera looks.
    // The gun keeps its size across the screen's short side, so a phone held upright shows the
    // same gun as one held sideways rather than one twice as big.
    const float aspect = screen_.x / std::max(screen_.y, 1.0f);
    constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;
    const float gunView = aspect >= 1.0f ? kGunFieldOfView
                                         : 2.0f * std::atan(std::tan(kGunFieldOfView * 0.5f * kRadiansPerDegree) / aspect) /
                                               kRadiansPerDegree;
    const Matrix4 projection = Matrix4::DepthSlice(-1.0f, kGunDepthEnd) * Matrix4::Perspective(gunView, aspect, 0.01f, 5.0f);
    SceneShader::Lighting gunLight = lighting_;
    const Quaternion camera = ShooterKit::Look(player)->gameObject().transform().rotation();
    // Into the camera's axes, then into eye space, whose z points back.
    gunLight.towardsSun = camera.Inverse() * lighting_.towardsSun;
    gunLight.towardsSun.z = -gunLight.towardsSun.z;
    gunLight.fogDensity = 0.0f;
    // The fire's light on the gun, as strong as on the player standing there, from above it
    // whichever way the camera turns.
    const float fromGlow = (lighting_.glowAt - eye_).Length();
    const float nearGlow = std::max(1.0f - fromGlow / lighting_.glowReach, 0.0f);
    gunLight.glowAt = {0.0f, 0.6f, -0.4f};
    gunLight.glowReach = 4.0f;
    gunLight.glow = Dimmed(lighting_.glow, nearGlow * nearGlow);
    gunLight.flash = {0.0f, 0.0f, 0.0f, 0.0f};  // the flash sprite covers the barrel it would light
    // The gun reads the map where it is in the level: the shade of a wall falls on it too.
    std::optional<SceneShader::Shadow> gunShadow = shadow_;
    if (gunShadow) gunShadow->lookup = shadow_->lookup * Matrix4::Placement(eye_, camera, {1.0f, 1.0f, -1.0f});
    shader_.Begin(projection, Vector3::Zero(), gunLight, gunShadow ? &*gunShadow : nullptr);
    const Matrix4 hand = Matrix4::Placement(offset, tilt, Vector3::One());
    // A gun with a model of its own is drawn as its model, in the boxes' place.
    const HeldGunPainter::Hold hold{weapon->heldModel(), weapon->gameObject().name(), weapon->heldArms(),
                                    gun_.muzzle(), hand, tilt};
    const bool modelled = heldGun_.Paint(player.host(), hold, weapons->handClip(), projection, aspect, gunLight,
                                          gunShadow ? &*gunShadow : nullptr);
    if (modelled) box_.Bind();  // the model left its own vertices bound
    for (std::size_t i = 0; i < gun_.partCount() && !modelled; ++i) {
        const GunModel::Part& part = gun_.part(i);
        shader_.Draw(box_, hand * Matrix4::Placement(part.centre, Quaternion::Identity(), part.size), part.color,
                     SceneShader::Surface::Plain);
    }
    // Where the flash shows on screen: the muzzle through the gun's projection.
    const Matrix4 moved = modelled ? heldGun_.motion() : Matrix4::Identity();
    const Vector3 muzzle = moved.TransformPoint(offset + tilt * (modelled ? heldGun_.muzzle() : gun_.muzzle()));
    const float depth = std::max(-muzzle.z, 0.01f);
    const float x = projection.at(0, 0) * muzzle.x / depth, y = projection.at(1, 1) * muzzle.y / depth;
    flashAt_ = {(x + 1.0f) * 0.5f * screen_.x, (1.0f - y) * 0.5f * screen_.y};
    flashSize_ = kFlashMetres * projection.at(1, 1) / depth * 0.5f * screen_.y;

    if (!grenade) {
        // A gun drawn from boxes has no port marked: a hand's width behind the muzzle, on top.
        const std::optional<Vector3> modelPort = modelled ? heldGun_.eject() : std::nullopt;
        const Vector3 port =
            moved.TransformPoint(offset + tilt * (modelPort ? *modelPort : gun_.muzzle() + Vector3{0.02f, 0.03f, 0.3f}));
        gunInLevel_ = GunEffectsPainter::Gun{GunPointInLevel(muzzle, projection), GunPointInLevel(port, projection),
                                             camera * Vector3::Right(), camera * Vector3::Up()};
    }
    gunEffects_.Advance(seconds, fired, gunInLevel_);
}

Vector3 LevelPainter::GunPointInLevel(Vector3 inCamera, const Matrix4& gunProjection) const {
    const float depth = std::max(-inCamera.z, 0.01f);
    const float x = gunProjection.at(0, 0) * inCamera.x / levelProjection_.at(0, 0);
    const float y = gunProjection.at(1, 1) * inCamera.y / levelProjection_.at(1, 1);
    return eye_ + view_ * Vector3{x, y, depth};
}

void LevelPainter::PaintGrenades(const GameObject& player, float seconds) {
    const WeaponsHolder* weapons = ShooterKit::Weapons(player);
    for (Blast& blast : blasts_) {
        blast.age += seconds;
        if (blast.age > kSmokeSeconds) blast.visible = false;
    }
    for (std::size_t slot = 0; slot < grenadesSeen_.size(); ++slot) {
        const std::optional<Vector3> grenade = weapons ? weapons->grenadeInFlight(slot) : std::nullopt;
        if (grenade) {
            const Matrix4 body = Matrix4::Placement(*grenade, Quaternion::Identity(), {0.09f, 0.11f, 0.09f});
            shader_.Draw(box_, body, kGrenadeBody, SceneShader::Surface::Plain);
        } else if (grenadesSeen_[slot]) {
            blasts_[slot] = {*grenadesSeen_[slot], 0.0f, true};
        }
        grenadesSeen_[slot] = grenade;
    }
}

void LevelPainter::PaintEffects(QuadBatch& quads, const ProceduralArt& art) {
    if (marks_) {
        std::array<ImpactPainter::Blast, WeaponsHolder::kMostGrenadesInFlight> thrown{};
        std::size_t count = 0;
        for (std::size_t slot = 0; slot < blasts_.size(); ++slot)
            if (blasts_[slot].visible)
                thrown[count++] = {blasts_[slot].at, blasts_[slot].age, static_cast<std::uint32_t>(slot * 7919u + 17u)};
        impacts_.Paint(*marks_, std::span(thrown.data(), count), projector_, thin_, quads, art);
        gunEffects_.Paint(*marks_, gunInLevel_, projector_, thin_, quads, art);
    }
    for (const Blast& blast : blasts_) {
        if (!blast.visible) continue;
        PaintSmoke(blast, quads, art);
        if (blast.age > kBlastSeconds) continue;
        // A fireball that swells and fades, with a white-hot core in its first moments.
        const float life = blast.age / kBlastSeconds;
        const float fireMetres = kBlastMetres * (0.6f + 0.6f * life);
        const std::optional<Sprite> sprite = SpriteAt(blast.at + Vector3{0.0f, 0.6f, 0.0f}, fireMetres);
        if (!sprite) continue;
        const Vector2 at = sprite->at;
        const float fire = fireMetres * sprite->pixelsPerMetre;
        const float core = kBlastMetres * sprite->pixelsPerMetre * 0.45f;
        quads.SetDepth(sprite->depth);
        quads.AddGlow(&art.glow(), {at.x - fire, at.y - fire, fire * 2.0f, fire * 2.0f}, {1.0f, 0.5f, 0.15f, 1.0f - life});
        quads.AddGlow(&art.flash(), {at.x - core, at.y - core, core * 2.0f, core * 2.0f},
                      {1.0f, 0.8f, 0.5f, std::max(0.0f, 1.0f - life * 2.5f)});
    }
    // The enemies' shots flash at their guns' muzzles, hidden by whatever stands nearer.
    for (const ModelRenderer* model : shownModels_) {
        const float strength = model->flash();
        if (strength <= 0.0f) continue;
        const std::optional<Sprite> sprite = SpriteAt(model->muzzle(), kEnemyFlashMetres);
        if (!sprite) continue;
        const float size = kEnemyFlashMetres * sprite->pixelsPerMetre * (0.8f + 0.4f * strength);
        quads.SetDepth(sprite->depth);
        quads.AddGlow(&art.glow(), {sprite->at.x - size * 1.5f, sprite->at.y - size * 1.5f, size * 3.0f, size * 3.0f},
                      {1.0f, 0.6f, 0.25f, 0.6f * strength});
        quads.AddGlow(&art.flash(), {sprite->at.x - size * 0.5f, sprite->at.y - size * 0.5f, size, size},
                      {1.0f, 0.85f, 0.55f, strength});
    }
    if (flashLeft_ <= 0.0f || lastSlot_ < 0) return;
    // At the muzzle, in front of everything as the gun is.
    quads.SetDepth(-1.0f);
    const float strength = flashLeft_ / kFlashSeconds;
    const float size = flashSize_ * (0.8f + 0.4f * strength);
    quads.AddGlow(&art.glow(), {flashAt_.x - size * 1.5f, flashAt_.y - size * 1.5f, size * 3.0f, size * 3.0f},
                  {1.0f, 0.6f, 0.25f, 0.5f * strength});
    quads.AddGlow(&art.flash(), {flashAt_.x - size * 0.5f, flashAt_.y - size * 0.5f, size, size}, {1.0f, 0.85f, 0.55f, strength});
}

void LevelPainter::PaintSmoke(const Blast& blast, QuadBatch& quads, const ProceduralArt& art) const {
    const float life = blast.age / kSmokeSeconds;
    // Thickening at once behind the fireball, thinning away towards the end.
    const float density = std::min(1.0f, blast.age / 0.2f) * std::pow(1.0f - life, 1.5f);
    for (int puff = 0; puff < kSmokePuffs; ++puff) {
        // Spread around the blast, each puff rising at its own pace.
        const float across = static_cast<float>(puff - kSmokePuffs / 2) * 0.7f * (0.6f + life);
        const float rise = 0.4f + blast.age * (0.5f + 0.12f * static_cast<float>(puff % 3));
        const Vector3 centre = blast.at + Vector3{across, rise, across * 0.4f * static_cast<float>(puff % 2 ? 1 : -1)};
        const float metres = kBlastMetres * (0.45f + 0.5f * life + 0.06f * static_cast<float>(puff % 2));
        const std::optional<Sprite> sprite = SpriteAt(centre, metres);
        if (!sprite) continue;
        const float radius = metres * sprite->pixelsPerMetre;
        quads.SetDepth(sprite->depth);
        quads.Add(&art.smoke(), {sprite->at.x - radius, sprite->at.y - radius, radius * 2.0f, radius * 2.0f},
                  {kSmoke.r, kSmoke.g, kSmoke.b, 0.85f * density});
    }
}

}  // namespace ashfront
