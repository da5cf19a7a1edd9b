#include "level/ZombieAI.h"

#include "platform/AppShell.h"
#include "platform/FloatText.h"
#include "platform/Host.h"
#include "platform/NPCDamage.h"
#include "platform/ObjectRuntime.h"

namespace ashfront {

float ZombieAI::DistanceToTarget() const {
    return Vector3::Distance(gameObject().transform().position(), Target->transform().position());
}

void ZombieAI::LogDistance() const {
    AppShell& shell = host().shell();
    if (!shell.debugLogging()) return;  // a line every frame: only when asked for
    char text[64] = "Distance to other: ";
    constexpr std::size_t prefix = sizeof("Distance to other: ") - 1;
    const char* end = FloatText::Write(text + prefix, text + sizeof text, dist);
    shell.Log(LogLevel::Debug, std::string_view(text, static_cast<std::size_t>(end - text)));
}

void ZombieAI::Start() {
    AnimatorComponent->SetInteger("AnimState", 0);
    Target = Ref<GameObject>(host().objects().Find("Target"));
    dist = DistanceToTarget();
    InvokeRepeating("AnimController", [this] { AnimController(); }, 0.0f, kCheckPeriodSeconds);
}

void ZombieAI::Update() {
    dist = DistanceToTarget();
    LogDistance();
    if (dist > kReach) MoveTowardsTargert();
    if (const NPCDamage* damage = gameObject().GetComponent<NPCDamage>(); damage && damage->hitPoints() == 0.0f)
        CancelInvoke("AnimController");
}

void ZombieAI::MoveTowardsTargert() {
    const GameObject* target = Target.get();
    if (!target) return;
    AnimatorComponent->SetInteger("AnimState", 1);
    Transform& self = gameObject().transform();
    const Vector3 goal = target->transform().position();
    self.LookAt(goal);
    self.SetPosition(Vector3::MoveTowards(self.position(), goal, kStep));
}

void ZombieAI::AnimController() {
    dist = DistanceToTarget();
    LogDistance();
    if (dist < kReach) {
        host().shell().Log("stop");
        AnimatorComponent->SetInteger("AnimState", 3);
        AnimatorComponent->SetTrigger("Attack");
    }
}

void ZombieAI::DieZombie() {
    host().shell().Log("die");
    AnimatorComponent->SetInteger("AnimState", 3);
    AnimatorComponent->SetTrigger("Die");
}

void ZombieAI::Reflect(TypeBuilder<ZombieAI>& type) {
    type.Field("AnimatorComponent", &ZombieAI::AnimatorComponent)
        .Field("Target", &ZombieAI::Target)
        .Method("MoveTowardsTargert", &ZombieAI::MoveTowardsTargert)
        .Method("AnimController", &ZombieAI::AnimController)
        .Method("DieZombie", &ZombieAI::DieZombie);
}

}  // namespace ashfront
