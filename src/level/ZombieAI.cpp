#include "level/ZombieAI.h"

#include "platform/kits/NPCDamage.h"
#include "platform/reflection/FloatText.h"
#include "platform/services/AppShell.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"
#include "platform/services/ObjectRuntime.h"

namespace ashfront {

namespace {

Vector3 GroundUnder(Vector3 point, float groundHeight) { return {point.x, groundHeight, point.z}; }

}  // namespace

bool ZombieAI::Dead() const {
    const NPCDamage* damage = gameObject().GetComponent<NPCDamage>();
    return damage && damage->hitPoints() == 0.0f;
}

float ZombieAI::DistanceToTarget() const {
    const Vector3 feet = gameObject().transform().position();
    return Vector3::Distance(feet, GroundUnder(Target->transform().position(), feet.y));
}

void ZombieAI::LogDistance() const {
    AppShell& shell = host().shell();
    if (!shell.debugLogging()) return;  // a line every frame: only when asked for
    char text[64] = "Distance to other: ";
    constexpr std::size_t prefix = sizeof("Distance to other: ") - 1;
    const char* end = FloatText::Write(text + prefix, text + sizeof text, dist);
    shell.Log(LogLevel::Debug, std::string_view(text, static_cast<std::size_t>(end - text)));
}

void ZombieAI::CueWounds() {
    const NPCDamage* damage = gameObject().GetComponent<NPCDamage>();
    if (!damage) return;
    const float hitPoints = damage->hitPoints();
    if (hitPointsSeen_ && hitPoints < *hitPointsSeen_ && hitPoints > 0.0f) {
        if (Animator* animator = AnimatorComponent.get()) animator->SetTrigger("Hit");
    }
    hitPointsSeen_ = hitPoints;
}

void ZombieAI::Start() {
    AnimatorComponent->SetInteger("AnimState", 0);
    Target = Ref<GameObject>(host().objects().Find("Target"));
    dist = DistanceToTarget();
    InvokeRepeating("AnimController", [this] { AnimController(); }, 0.0f, kCheckPeriodSeconds);
}

void ZombieAI::Update() {
    CueWounds();
    if (Dead()) {
        if (state_ != State::Dead) {
            CancelInvoke("AnimController");
            // Its body falls where it stands.
            DieZombie();
        }
        return;
    }
    if (!aiEnabled_ || !Target) return;
    dist = DistanceToTarget();
    LogDistance();
    if (dist > kReach) MoveTowardsTargert();
}

void ZombieAI::MoveTowardsTargert() {
    const GameObject* target = Target.get();
    if (!target) return;
    state_ = State::Chase;
    AnimatorComponent->SetInteger("AnimState", 1);
    Transform& self = gameObject().transform();
    const Vector3 goal = GroundUnder(target->transform().position(), self.position().y);
    self.LookAt(goal);
    self.SetPosition(Vector3::MoveTowards(self.position(), goal, kWalkSpeed * host().frames().deltaTime()));
}

void ZombieAI::AnimController() {
    if (!aiEnabled_ || Dead() || !Target) return;
    dist = DistanceToTarget();
    LogDistance();
    if (dist < kReach) {
        host().shell().Log("stop");
        state_ = State::Attack;
        AnimatorComponent->SetInteger("AnimState", 3);
        AnimatorComponent->SetTrigger("Attack");
    }
}

void ZombieAI::DieZombie() {
    host().shell().Log("die");
    state_ = State::Dead;
    AnimatorComponent->SetInteger("AnimState", 3);
    AnimatorComponent->SetTrigger("Die");
}

void ZombieAI::Reflect(TypeBuilder<ZombieAI>& type) {
    type.Field("AnimatorComponent", &ZombieAI::AnimatorComponent)
        .Field("Target", &ZombieAI::Target)
        .Field("aiEnabled", &ZombieAI::aiEnabled_)
        .Method("MoveTowardsTargert", &ZombieAI::MoveTowardsTargert)
        .Method("AnimController", &ZombieAI::AnimController)
        .Method("DieZombie", &ZombieAI::DieZombie);
}

}  // namespace ashfront
