/*
 * Counts the living enemies each frame and, when few enough remain, projects their positions onto
 * the radar disk. The list of enemies is built once in Start, so deaths are noticed by testing
 * each one again every frame. Dots are handed out in list order to whoever is alive, so a dot is
 * not tied to one enemy and may stand for another after a death.
 */
#include "level/EnemyRadar.h"

#include <cmath>

#include "platform/kits/EnemyKit.h"
#include "platform/kits/ShooterKit.h"
#include "platform/services/Host.h"

namespace ashfront {

namespace {

void SetShown(GameObject& object, bool shown) {
    if (object.activeSelf() != shown) object.SetActive(shown);
}

// An enemy switched off, itself or through a parent, does not count as alive.
bool Alive(const NPCDamage& enemy) { return enemy.gameObject().activeInHierarchy() && !enemy.dead(); }

}  // namespace

void EnemyRadar::Start() {
    // The level's enemies and the player are all in the scene from its start; looking them and
    // their parts up once keeps the frames free of tree walks and type checks.
    EnemyKit::ForEachEnemy(host().objects(), [this](GameObject& enemy) { enemies_.emplace_back(EnemyKit::Damage(enemy)); });
    GameObject* player = ShooterKit::FindPlayer(host().objects());
    player_ = Ref<GameObject>(player);
    look_ = Ref<LookController>(player ? ShooterKit::Look(*player) : nullptr);
}

void EnemyRadar::Update() {
    const GameObject* player = player_.get();
    const LookController* look = player ? look_.get() : nullptr;
    int alive = 0;
    for (const Ref<NPCDamage>& enemy : enemies_) alive += enemy && Alive(*enemy) ? 1 : 0;
    const Vector3 view = look ? look->gameObject().transform().forward() : Vector3::Zero();
    const Vector3 ahead = Vector3{view.x, 0.0f, view.z}.Normalized();
    // ahead is zero when there is no player or view, or the view is vertical. Requiring it to be
    // non-zero is also what lets player be used below without a null test.
    const bool few = alive > 0 && alive <= fewLeft && ahead != Vector3::Zero();
    Show(few);
    if (!few) return;

    const Vector3 right{ahead.z, 0.0f, -ahead.x};
    const Vector3 centre = player->transform().position();
    // 64 units over 45 metres is about 1.42 units a metre, so an enemy 30 metres ahead sits about
    // 43 units up.
    const float scale = radius / range;
    std::size_t shown = 0;
    for (const Ref<NPCDamage>& enemy : enemies_) {
        if (!enemy || !Alive(*enemy) || shown >= enemyDots.size()) continue;
        RectTransform* dot = enemyDots[shown++].get();
        if (!dot) continue;
        const Vector3 away = enemy->gameObject().transform().position() - centre;
        // right and ahead are both level, so a difference in height drops out.
        Vector2 at{away.Dot(right) * scale, away.Dot(ahead) * scale};
        // An enemy 90 metres ahead would land at 128 and is pulled back to 64, its direction
        // unchanged.
        if (const float length = std::sqrt(at.x * at.x + at.y * at.y); length > radius) at = at * (radius / length);
        dot->anchoredPosition = at;
        SetShown(dot->gameObject(), true);
    }
    // Hides the dots left over, among them any lit last frame for an enemy that has since died.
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
