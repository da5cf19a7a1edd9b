#include <gtest/gtest.h>

#include <cmath>

#include "level/LevelFixture.h"
#include "platform/kits/EnemyKit.h"
#include "platform/ui/RectTransform.h"

namespace ashfront::testing {
namespace {

constexpr const char* kRadar = "LevelCanvas/gameControllerUi/EnemyRadar/radarPanel";

class EnemyRadarTest : public ::testing::Test {
protected:
    LevelFixture level;
    bool DotShown(int dot) { return level.Visible(kRadar + std::string("/enemyDots") + std::to_string(dot)); }
    Vector2 Dot(int dot) {
        return level.game().Component<RectTransform>(kRadar + std::string("/enemyDots") + std::to_string(dot)).anchoredPosition;
    }
};

TEST_F(EnemyRadarTest, ShowsTheFewLeftAroundThePlayerWithTheViewAheadAtTheTop) {
    // The player starts at (1, 0, 3) looking along +x; the enemies stand at (-4, 0, 15) and (0, 0, 15).
    level.Play(1, 0);
    EnemyKit::SetAiEnabled(level.game().host().world(), false);
    level.game().Step();
    ASSERT_TRUE(level.Visible(kRadar));
    ASSERT_TRUE(DotShown(0) && DotShown(1));
    EXPECT_FALSE(DotShown(2));
    // 45 m to the rim of 66 units: 12 m off to the left and 5 m behind.
    constexpr float kUnitsPerMetre = 66.0f / 45.0f;
    EXPECT_NEAR(Dot(0).x, -12.0f * kUnitsPerMetre, 0.05f);
    EXPECT_NEAR(Dot(0).y, -5.0f * kUnitsPerMetre, 0.05f);

    // One far off sits on the rim, in its direction.
    GameObject& far = level.game().Get("AllLevels/Level1/LevelEnemy/Enemy1");
    far.transform().SetPosition({101.0f, 0.0f, 3.0f});
    EnemyKit::Damage(level.game().Get("AllLevels/Level1/LevelEnemy/Enemy0"))->Kill("Chest", 10.0f, "Player");
    level.game().Step();
    ASSERT_TRUE(DotShown(0));
    EXPECT_FALSE(DotShown(1));
    EXPECT_NEAR(Dot(0).x, 0.0f, 0.05f);
    EXPECT_NEAR(Dot(0).y, 66.0f, 0.05f);

    EnemyKit::Damage(far)->Kill("Chest", 10.0f, "Player");
    level.game().Step();
    EXPECT_FALSE(level.Visible(kRadar));
}

TEST_F(EnemyRadarTest, StaysHiddenWhileManyAreLeft) {
    level.game().Load("Battle");  // twelve of them
    level.game().Step(3);
    EXPECT_FALSE(level.Visible(kRadar));
}

}  // namespace
}  // namespace ashfront::testing
