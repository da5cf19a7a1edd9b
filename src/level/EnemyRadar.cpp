#include "level/EnemyRadar.h"

#include <cmath>

#include "platform/EnemyKit.h"
#include "platform/Host.h"
#include "platform/LookController.h"
#include "platform/ShooterKit.h"

namespace ashfront {

namespace {

void SetShown(GameObject& object, bool shown) {
    if (object.activeSelf() != shown) object.SetActive(shown);
}

bool Alive(const GameObject& enemy) {
    const NPCDamage* damage = EnemyKit::Damage(enemy);
    return enemy.activeInHierarchy() && damage && !damage->dead();
}

}  // namespace

void EnemyRadar::Start() {
    // The level's enemies are all in the scene from its start; looking them up once keeps the
    // frames free of tree walks.
    EnemyKit::ForEachEnemy(host().objects(), [this](GameObject& enemy) { enemies_.emplace_back(&enemy); });
    player_ = Ref<GameObject>(ShooterKit::FindPlayer(host().objects()));
}

void EnemyRadar::Update() {
    const GameObject* player = player_.get();
    const LookController* look = player ? ShooterKit::Look(*player) : nullptr;
    int alive = 0;
    for (const Ref<GameObject>& enemy : enemies_) alive += enemy && Alive(*enemy) ? 1 : 0;
    const Vector3 view = look ? look->gameObject().transform().forward() : Vector3::Zero();
    const Vector3 ahead = Vector3{view.x, 0.0f, view.z}.Normalized();
    const bool few = alive > 0 && alive <= fewLeft && ahead != Vector3::Zero();
    Show(few);
    if (!few) return;

    const Vector3 right{ahead.z, 0.0f, -ahead.x};
    const Vector3 centre = player->transform().position();
    const float scale = radius / range;
    std::size_t shown = 0;
    for (const Ref<GameObject>& enemy : enemies_) {
        if (!enemy || !Alive(*enemy) || shown >= enemyDots.size()) continue;
        RectTransform* dot = enemyDots[shown++].get();
        if (!dot) continue;
        const Vector3 away = enemy->transform().position() - centre;
        Vector2 at{away.Dot(right) * scale, away.Dot(ahead) * scale};
        if (const float length = std::sqrt(at.x * at.x + at.y * at.y); length > radius) at = at * (radius / length);
        dot->anchoredPosition = at;
        SetShown(dot->gameObject(), true);
    }
    for (; shown < enemyDots.size(); ++shown)
        if (RectTransform* dot = enemyDots[shown].get()) SetShown(dot->gameObject(), false);
}

void EnemyRadar::Show(bool shown) {
    if (GameObject* panel = radarPanel.get()) SetShown(*panel, shown);
}

void EnemyRadar::Reflect(TypeBuilder<EnemyRadar>& type) {
    type.Field("radarPanel", &EnemyRadar::radarPanel)
        .Field("enemyDots", &EnemyRadar::enemyDots)
        .Field("fewLeft", &EnemyRadar::fewLeft)
        .Field("range", &EnemyRadar::range)
        .Field("radius", &EnemyRadar::radius);
}

}  // namespace ashfront
