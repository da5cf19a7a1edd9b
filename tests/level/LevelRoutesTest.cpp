#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameData.h"
#include "kits/shooter/FPSMotor.h"
#include "platform/kits/LevelGeometry.h"
#include "platform/kits/ShooterKit.h"
#include "platform/kits/SolidBox.h"
#include "level/ShippedLevels.h"
#include "support/TestHost.h"

namespace ashfront::testing {
namespace {

// The ground of a level as square cells, each free when a player's body fits there.
class WalkGrid {
public:
    static constexpr float kCell = 0.5f;  // metres

    WalkGrid(float west, float south, int columns, int rows)
        : west_(west), south_(south), columns_(columns), rows_(rows),
          free_(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), true),
          ground_(free_.size(), 0.0f) {}

    // The yard between its four walls at the ground's height, with every cell where the body
    // would be pushed out of a box marked taken.
    static WalkGrid OfLevel(const LevelGeometry& geometry, const Aabb& yard, float radius, float height) {
        WalkGrid grid(yard.min.x, yard.min.z, static_cast<int>((yard.max.x - yard.min.x) / kCell),
                      static_cast<int>((yard.max.z - yard.min.z) / kCell));
        for (int cell = 0; cell < grid.count(); ++cell) {
            const Vector3 centre = grid.Centre(cell, 0.0f);
            const Vector3 at{centre.x, geometry.GroundHeight(centre.x, centre.z), centre.z};
            grid.ground_[static_cast<std::size_t>(cell)] = at.y;
            const Vector3 pushed = geometry.MoveUpright(at, Vector3::Zero(), radius, height);
            if (std::hypot(pushed.x - at.x, pushed.z - at.z) > 1e-4f) grid.Take(cell);
        }
        return grid;
    }

    int count() const { return columns_ * rows_; }
    bool Free(int cell) const { return free_[static_cast<std::size_t>(cell)]; }
    void Take(int cell) { free_[static_cast<std::size_t>(cell)] = false; }
    Vector3 Centre(int cell, float y) const {
        return {west_ + (static_cast<float>(cell % columns_) + 0.5f) * kCell, y,
                south_ + (static_cast<float>(cell / columns_) + 0.5f) * kCell};
    }
    float Distance(int a, int b) const {
        const Vector3 span = Centre(a, 0.0f) - Centre(b, 0.0f);
        return std::sqrt(span.x * span.x + span.z * span.z);
    }

    // The free cell nearest to a point.
    int Nearest(float x, float z) const {
        int best = -1;
        float bestSquared = 0.0f;
        for (int cell = 0; cell < count(); ++cell) {
            if (!Free(cell)) continue;
            const Vector3 at = Centre(cell, 0.0f);
            const float squared = (at.x - x) * (at.x - x) + (at.z - z) * (at.z - z);
            if (best < 0 || squared < bestSquared) {
                best = cell;
                bestSquared = squared;
            }
        }
        return best;
    }

    static constexpr int kUnreached = -1;

    // Walks out from a free cell over free cells side by side, never into a `closed` one: for each
    // cell, the one it was first reached from (itself for the start), or kUnreached.
    std::vector<int> Reach(int from, const std::vector<bool>& closed = {}) const {
        std::vector<int> cameFrom(static_cast<std::size_t>(count()), kUnreached);
        std::deque<int> open{from};
        cameFrom[static_cast<std::size_t>(from)] = from;
        while (!open.empty()) {
            const int cell = open.front();
            open.pop_front();
            const int column = cell % columns_;
            const int steps[4] = {column > 0 ? cell - 1 : -1, column + 1 < columns_ ? cell + 1 : -1, cell - columns_,
                                  cell + columns_};
            for (const int next : steps) {
                if (next < 0 || next >= count() || !Free(next) || cameFrom[static_cast<std::size_t>(next)] != kUnreached ||
                    (!closed.empty() && closed[static_cast<std::size_t>(next)]) || !Walkable(cell, next))
                    continue;
                cameFrom[static_cast<std::size_t>(next)] = cell;
                open.push_back(next);
            }
        }
        return cameFrom;
    }

    // A narrow place that every way from one cell to another goes through: a round patch
    // `chokeWidth` across (of ground the body's centre can stand on), more than `ends` metres
    // from both cells, that parts them when closed off. Every way meets such a patch, so only
    // patches touching the one way found are tried, and of those only the ones touching
    // something solid or the yard's edge: a patch in the open closes nothing off. When no way
    // leads there at all, the far cell itself is the answer.
    std::optional<Vector3> SharedChoke(int from, int to, float chokeWidth, float ends) const {
        const std::vector<int> cameFrom = Reach(from);
        if (cameFrom[static_cast<std::size_t>(to)] == kUnreached) return Centre(to, 0.0f);
        // Cells sample the ground every half metre: a gap may lie up to half a cell beyond them.
        const float reach = chokeWidth * 0.5f + kCell * 0.5f;
        const int span = static_cast<int>(std::ceil(reach / kCell));
        std::vector<bool> tried(static_cast<std::size_t>(count()), false);
        for (int onWay = to; onWay != from; onWay = cameFrom[static_cast<std::size_t>(onWay)]) {
            for (int dz = -span; dz <= span; ++dz) {
                for (int dx = -span; dx <= span; ++dx) {
                    const int column = onWay % columns_ + dx;
                    const int row = onWay / columns_ + dz;
                    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) continue;
                    const int centre = row * columns_ + column;
                    if (tried[static_cast<std::size_t>(centre)] || Distance(centre, onWay) > reach) continue;
                    tried[static_cast<std::size_t>(centre)] = true;
                    // A patch may stand on a taken cell: a pillar in the middle of a doorway.
                    if (Distance(centre, from) < ends || Distance(centre, to) < ends) continue;
                    std::vector<bool> closed;
                    if (!ClosePatch(centre, reach, closed)) continue;
                    if (Reach(from, closed)[static_cast<std::size_t>(to)] == kUnreached) return Centre(centre, 0.0f);
                }
            }
        }
        return std::nullopt;
    }

private:
    // A step from one cell to its neighbour climbs no steeper than a walk does; down is always open.
    bool Walkable(int from, int to) const {
        return ground_[static_cast<std::size_t>(to)] - ground_[static_cast<std::size_t>(from)] <=
               LevelGeometry::kSteepestClimb * kCell;
    }

    // Closes the free cells within reach of a centre; answers whether the patch meets a taken
    // cell or the edge of the grid.
    bool ClosePatch(int centre, float reach, std::vector<bool>& closed) const {
        closed.assign(static_cast<std::size_t>(count()), false);
        const int span = static_cast<int>(std::ceil(reach / kCell));
        bool meetsSolid = false;
        for (int dz = -span; dz <= span; ++dz) {
            for (int dx = -span; dx <= span; ++dx) {
                const int column = centre % columns_ + dx;
                const int row = centre / columns_ + dz;
                const float away = std::sqrt(static_cast<float>(dx * dx + dz * dz)) * kCell;
                if (away > reach) continue;
                if (column < 0 || column >= columns_ || row < 0 || row >= rows_) {
                    meetsSolid = true;
                    continue;
                }
                const int cell = row * columns_ + column;
                if (Free(cell))
                    closed[static_cast<std::size_t>(cell)] = true;
                else
                    meetsSolid = true;
            }
        }
        return meetsSolid;
    }

    float west_;
    float south_;
    int columns_;
    int rows_;
    std::vector<bool> free_;
    std::vector<float> ground_;  // the ground's height at each cell's centre
};

// A gap narrower than this between solids, for a player's body 0.7 m across, is one way through:
// two ways through it are no choice of route.
constexpr float kChokeWidth = 2.0f;
constexpr float kBodyHeight = 1.8f;  // the player's, as FPSMotor stands it
// Round the start and round a post every way meets: there the routes may share ground.
constexpr float kEnds = 3.0f;

float ChokeWidthOfCentres(float bodyRadius) { return kChokeWidth - 2.0f * bodyRadius; }

// A field 40 m across with a wall a body thick from side to side at z 20 and the post behind it
// at z 30; the wall is open at the columns of cells given.
struct WallCase {
    const char* name;
    std::vector<float> openAt;  // the x of each cell's centre the wall leaves free
    bool oneWay;
};

void PrintTo(const WallCase& wall, std::ostream* out) { *out << wall.name; }

class WalledFieldTest : public ::testing::TestWithParam<WallCase> {};

TEST_P(WalledFieldTest, APostBehindAWallHasTwoRoutesOnlyThroughTwoOpeningsApart) {
    constexpr float kRadius = 0.35f;
    WalkGrid grid(-20.0f, 0.0f, 80, 80);
    for (int cell = 0; cell < grid.count(); ++cell) {
        const Vector3 at = grid.Centre(cell, 0.0f);
        const bool open = std::any_of(GetParam().openAt.begin(), GetParam().openAt.end(),
                                      [&](float x) { return std::abs(at.x - x) < 0.1f; });
        if (std::abs(at.z - 20.0f) < 0.5f + kRadius && !open) grid.Take(cell);
    }
    const int start = grid.Nearest(0.0f, 2.0f);
    const int post = grid.Nearest(5.0f, 30.0f);
    const auto choke = grid.SharedChoke(start, post, ChokeWidthOfCentres(kRadius), kEnds);
    EXPECT_EQ(choke.has_value(), GetParam().oneWay);
    if (choke && !GetParam().openAt.empty()) {
        EXPECT_NEAR(choke->z, 20.0f, 1.0f);  // in the opening
        EXPECT_NEAR(choke->x, GetParam().openAt.front(), 1.0f);
    }
}

std::vector<float> Columns(float west, float east) {
    std::vector<float> columns;
    for (float x = west; x <= east; x += WalkGrid::kCell) columns.push_back(x);
    return columns;
}

INSTANTIATE_TEST_SUITE_P(
    Openings, WalledFieldTest,
    ::testing::Values(WallCase{"NoWayThrough", {}, true}, WallCase{"OneDoorway", {-6.25f, -5.75f}, true},
                      WallCase{"TwoDoorwaysEitherSideOfAPillar", {-6.25f, -5.25f}, true},
                      WallCase{"TwoDoorwaysApart", {-10.25f, -9.75f, 8.25f, 8.75f}, false},
                      WallCase{"AWideBreach", Columns(-3.25f, 3.25f), false}),
    [](const auto& info) { return std::string(info.param.name); });

// One open level of the shipped stories as the level controller sets it up.
struct WalkedLevel {
    std::string title;
    float spanAcross = 0.0f;  // metres, of the ground the player can walk to from the start
    float spanAhead = 0.0f;
    std::vector<std::string> oneWayPosts;
};

// Where on the ground, measured from the start as the layouts are.
std::string Place(Vector3 fromStart) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << "(" << fromStart.x << ", " << fromStart.z << ")";
    return text.str();
}

std::vector<WalkedLevel> EveryOpenLevel() {
    TestHost game;
    std::vector<WalkedLevel> levels;
    ShippedLevels::Visit(game, ShippedLevels::Which::Open, [&](const ShippedLevel& shipped) {
        const std::string& child = shipped.path;
        WalkedLevel walked;
        walked.title = shipped.title;
        const Vector3 start = game.Get(child + "/PlayerPosition").transform().position();
        const FPSMotor* motor = ShooterKit::FindPlayer(game.host().world())->GetComponent<FPSMotor>();
        const float radius = motor ? motor->radius() : 0.35f;

        // The yard reaches from the inner face of one wall round it to the other's.
        Aabb yard{};
        yard.min.x = game.Component<SolidBox>(child + "/Geometry/WallWest").WorldBounds().max.x;
        yard.max.x = game.Component<SolidBox>(child + "/Geometry/WallEast").WorldBounds().min.x;
        yard.min.z = game.Component<SolidBox>(child + "/Geometry/WallSouth").WorldBounds().max.z;
        yard.max.z = game.Component<SolidBox>(child + "/Geometry/WallNorth").WorldBounds().min.z;
        LevelGeometry geometry;
        geometry.Collect(game.host().objects());
        const WalkGrid grid = WalkGrid::OfLevel(geometry, yard, radius, kBodyHeight);

        const int from = grid.Nearest(start.x, start.z);
        const std::vector<int> reached = grid.Reach(from);
        float west = start.x, east = start.x, south = start.z, north = start.z;
        for (int cell = 0; cell < grid.count(); ++cell) {
            if (reached[static_cast<std::size_t>(cell)] == WalkGrid::kUnreached) continue;
            const Vector3 at = grid.Centre(cell, 0.0f);
            west = std::min(west, at.x);
            east = std::max(east, at.x);
            south = std::min(south, at.z);
            north = std::max(north, at.z);
        }
        // On each side the body reaches its radius past the farthest cell's centre, which
        // stands for ground half a cell beyond it.
        const float beyond = 2.0f * radius + WalkGrid::kCell;
        walked.spanAcross = east - west + beyond;
        walked.spanAhead = north - south + beyond;

        // A post on high ground is fought from the ground nearest it.
        GameObject& enemies = game.Get(child + "/LevelEnemy");
        for (std::size_t i = 0; i < enemies.childCount(); ++i) {
            const Vector3 post = enemies.child(i).transform().position();
            const int to = grid.Nearest(post.x, post.z);
            if (reached[static_cast<std::size_t>(to)] == WalkGrid::kUnreached) {
                walked.oneWayPosts.push_back("the enemy at " + Place(post - start) + " cannot be walked to from the start");
                continue;
            }
            if (const auto choke = grid.SharedChoke(from, to, ChokeWidthOfCentres(radius), kEnds))
                walked.oneWayPosts.push_back("the enemy at " + Place(post - start) + " is reached only through " +
                                             Place(*choke - start) + " from the start");
        }
        levels.push_back(std::move(walked));
    });
    return levels;
}

// The levels are loaded and measured once, for every test below.
const std::vector<WalkedLevel>& levels() {
    static const std::vector<WalkedLevel> measured = EveryOpenLevel();
    return measured;
}

TEST(LevelRoutesTest, EveryOpenLevelGivesAtLeastFortyMetresEachWayToWalk) {
    ASSERT_GE(levels().size(), 10u);
    for (const WalkedLevel& level : levels()) {
        EXPECT_GE(level.spanAcross, 40.0f) << level.title;
        EXPECT_GE(level.spanAhead, 40.0f) << level.title;
    }
}

TEST(LevelRoutesTest, EveryEnemyPostIsReachedByTwoRoutesThroughNoSharedChoke) {
    for (const WalkedLevel& level : levels())
        for (const std::string& post : level.oneWayPosts) ADD_FAILURE() << level.title << ": " << post;
}

}  // namespace
}  // namespace ashfront::testing
