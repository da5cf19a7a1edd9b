#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/GameData.h"
#include "platform/kits/EnemyKit.h"
#include "platform/kits/LevelGeometry.h"
#include "platform/kits/SolidBox.h"
#include "host/ObjectPath.h"
#include "level/ShippedLevels.h"
#include "support/TestHost.h"

namespace ashfront::testing {
namespace {

// One level of the shipped stories as the level controller sets it up.
struct PlayedLevel {
    std::string title;
    Vector3 start;
    // Every box of the level but the yard's walls, rounded to the decimetre and measured from the start.
    std::set<std::tuple<int, int, int, int, int, int>> pieces;
    std::vector<Vector3> enemies;  // their feet
    std::vector<Vector3> exposed;  // the feet of those a shot from the start could reach at the waist
    bool coverAtHand = false;
    bool shaped = false;      // its ground has a shape of its own
    float startAbove = 0.0f;  // how far the start is over the ground there
    // The enemies' feet over the ground under them (0 for those on it), and how many of those
    // above it stand on no box.
    std::vector<float> feetAbove;
    int standingOnNothing = 0;
};

// Metres above the feet. The sight line runs from the player's eye to the enemy's waist, so an
// enemy hidden to the waist counts as covered even if its head shows.
constexpr float kEye = 1.6f;
constexpr float kWaist = 0.9f;
// Cover at hand: a box at least waist high within a few steps ahead of the start.
constexpr float kCoverReach = 6.0f;
constexpr float kCoverHeight = 1.0f;

// The walls are left out because they would count as shared pieces wherever two yards match, and
// so hide how different the ground inside is.
bool YardWall(const std::string& name) {
    return name == "WallNorth" || name == "WallSouth" || name == "WallEast" || name == "WallWest";
}

// Whole numbers let the tuples be compared exactly in spite of small float errors. Halves round
// away from zero: 0.25 m becomes 3 and -0.25 m becomes -3.
int Decimetres(float metres) { return static_cast<int>(std::lround(metres * 10.0f)); }

std::vector<PlayedLevel> EveryShippedLevel() {
    TestHost game;
    std::vector<PlayedLevel> levels;
    ShippedLevels::Visit(game, ShippedLevels::Which::All, [&](const ShippedLevel& shipped) {
        const std::string& child = shipped.path;
        PlayedLevel played;
        played.title = shipped.title;
        played.start = game.Get(child + "/PlayerPosition").transform().position();
        // The level's own boxes and its props' collision boxes, one level down.
        const auto take = [&played](const GameObject& piece) {
            const SolidBox* box = piece.GetComponent<SolidBox>();
            if (!box || YardWall(piece.name())) return;
            const Vector3 at = piece.transform().position() - played.start;
            played.pieces.insert({Decimetres(at.x), Decimetres(at.y), Decimetres(at.z), Decimetres(box->size.x),
                                  Decimetres(box->size.y), Decimetres(box->size.z)});
        };
        GameObject& geometry = game.Get(child + "/Geometry");
        for (std::size_t i = 0; i < geometry.childCount(); ++i) take(geometry.child(i));
        if (GameObject* props = ObjectPath::Resolve(child + "/Props", game.host().world().Roots()))
            for (std::size_t i = 0; i < props->childCount(); ++i)
                for (std::size_t j = 0; j < props->child(i).childCount(); ++j) take(props->child(i).child(j));
        GameObject& enemies = game.Get(child + "/LevelEnemy");
        for (std::size_t i = 0; i < enemies.childCount(); ++i)
            played.enemies.push_back(enemies.child(i).transform().position());
        LevelGeometry solid;
        solid.Collect(game.host().objects());
        played.shaped = solid.Shape() != nullptr;
        played.startAbove = played.start.y - solid.GroundHeight(played.start.x, played.start.z);
        for (const Vector3& feet : played.enemies) {
            const float above = feet.y - solid.GroundHeight(feet.x, feet.z);
            played.feetAbove.push_back(above);
            // One above the ground stands on a roof: a box's top right under its feet.
            RayHit hit;
            if (above > 0.05f && !(solid.Raycast(feet + Vector3::Up() * 0.1f, -Vector3::Up(), 0.2f, hit) && hit.box))
                ++played.standingOnNothing;
        }
        const Vector3 eye = played.start + Vector3::Up() * kEye;
        for (const Vector3& feet : played.enemies)
            if (!solid.Blocked(eye, feet + Vector3::Up() * kWaist)) played.exposed.push_back(feet);
        for (const auto& [x, y, z, width, height, depth] : played.pieces)
            played.coverAtHand |= z > 0 && z <= Decimetres(kCoverReach) && std::abs(x) <= Decimetres(kCoverReach) &&
                                  y + height / 2 >= Decimetres(kCoverHeight);
        levels.push_back(std::move(played));
    });
    return levels;
}

// The levels are loaded and measured once, for every test below.
const std::vector<PlayedLevel>& levels() {
    static const std::vector<PlayedLevel> measured = EveryShippedLevel();
    return measured;
}

TEST(LevelLayoutTest, EveryLevelHasGroundOfItsOwn) {
    ASSERT_GE(levels().size(), 10u);
    for (std::size_t a = 0; a < levels().size(); ++a) {
        for (std::size_t b = a + 1; b < levels().size(); ++b) {
            const PlayedLevel& one = levels()[a];
            const PlayedLevel& other = levels()[b];
            std::size_t shared = 0;
            for (const auto& piece : one.pieces) shared += other.pieces.count(piece);
            // The few crates by the start may match; the ground beyond them must not.
            EXPECT_LT(shared * 2, std::min(one.pieces.size(), other.pieces.size())) << one.title << " and " << other.title;
        }
    }
}

TEST(LevelLayoutTest, NoEnemyStartsInTheOpenInSightOfThePlayersStart) {
    for (const PlayedLevel& level : levels()) {
        EXPECT_FALSE(level.enemies.empty()) << level.title;
        for (const Vector3& feet : level.exposed)
            ADD_FAILURE() << level.title << ": the enemy at " << feet.x << ", " << feet.y << ", " << feet.z;
    }
}

TEST(LevelLayoutTest, ThePlayerStartsWithCoverAtHand) {
    for (const PlayedLevel& level : levels())
        EXPECT_TRUE(level.coverAtHand) << level.title;
}

TEST(LevelLayoutTest, TheOpenLevelsGroundIsShapedAndEveryoneStandsOnIt) {
    ASSERT_GE(levels().size(), 10u);
    int shaped = 0;
    for (const PlayedLevel& level : levels()) {
        if (!level.shaped) continue;
        ++shaped;
        EXPECT_NEAR(level.startAbove, 0.0f, 1e-2f) << level.title;
        for (std::size_t i = 0; i < level.feetAbove.size(); ++i)
            EXPECT_GT(level.feetAbove[i], -1e-2f) << level.title << ": enemy " << i << " is under the ground";
        EXPECT_EQ(level.standingOnNothing, 0) << level.title;
    }
    // The two open stories' ten levels.
    EXPECT_GE(shaped, 10);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_TRUE(levels()[i].shaped) << levels()[i].title;
}

TEST(LevelLayoutTest, EnemiesStandApartNotInARow) {
    // Posts spread over depth as well as width: no level lines its enemies up at one distance.
    for (const PlayedLevel& level : levels()) {
        float nearest = level.enemies.front().z, farthest = nearest;
        for (const Vector3& feet : level.enemies) {
            nearest = std::min(nearest, feet.z);
            farthest = std::max(farthest, feet.z);
        }
        EXPECT_GT(farthest - nearest, 8.0f) << level.title;
    }
}

}  // namespace
}  // namespace ashfront::testing
