#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/GameData.h"
#include "host/ObjectPath.h"
#include "model/ModelRenderer.h"
#include "platform/kits/LevelGeometry.h"
#include "platform/kits/SolidBox.h"
#include "platform/objects/GameObject.h"
#include "level/ShippedLevels.h"
#include "support/TestHost.h"

namespace ashfront::testing {
namespace {

// Grey Beach's props are the modelled kit, and each one's boxes, from the model, are level
// geometry: they stop a shot, a step and a look, and say what the shot struck.
TEST(LevelPropsTest, GreyBeachsPropsStopShotsAndStepsWithTheirModelsBoxes) {
    TestHost game;
    game.Load("Splash");  // the catalogue holder
    game.Step();
    ShippedLevels::Load(game, 0, 0);
    game.Step(2);
    EXPECT_TRUE(game.TakeErrors().empty());
    GameObject& props = game.Get("AllLevels/Level1/Props");
    LevelGeometry geometry;
    geometry.Collect(game.host().objects());

    struct Expected {
        const char* node;
        Surface surface;
    };
    const Expected kinds[] = {{"crate", Surface::Wood},     {"barrel", Surface::Metal},
                              {"sandbags", Surface::Fabric}, {"container", Surface::Metal},
                              {"fence", Surface::Metal}};
    for (const Expected& kind : kinds) {
        SCOPED_TRACE(kind.node);
        const GameObject* found = nullptr;
        for (std::size_t i = 0; i < props.childCount() && !found; ++i) {
            const auto* shown = props.child(i).GetComponent<ModelRenderer>();
            ASSERT_NE(shown, nullptr);
            if (shown->model() && shown->shownNode() == shown->model()->FindNode(kind.node)) found = &props.child(i);
        }
        ASSERT_NE(found, nullptr);
        const SolidBox* box = found->child(0).GetComponent<SolidBox>();
        ASSERT_NE(box, nullptr);
        const Aabb bounds = box->WorldBounds();
        // Standing on the ground: at its lowest under the prop, so never over a dip.
        const Vector3 middle = (bounds.min + bounds.max) * 0.5f;
        float lowest = geometry.GroundHeight(middle.x, middle.z);
        for (int i = 0; i <= 4; ++i)
            for (int j = 0; j <= 4; ++j)
                lowest = std::min(lowest, geometry.GroundHeight(bounds.min.x + (bounds.max.x - bounds.min.x) * static_cast<float>(i) / 4.0f,
                                                                bounds.min.z + (bounds.max.z - bounds.min.z) * static_cast<float>(j) / 4.0f));
        EXPECT_NEAR(bounds.min.y, lowest, 0.02f);

        // A shot from two metres off, at the middle of the box, strikes it and its surface.
        const Vector3 from{bounds.min.x - 2.0f, middle.y, middle.z};
        RayHit hit;
        ASSERT_TRUE(geometry.Raycast(from, Vector3::Right(), 10.0f, hit));
        EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
        EXPECT_EQ(geometry.SurfaceOf(hit), kind.surface);

        // A walk straight into it stops at its side.
        const Vector3 feet{bounds.min.x - 1.0f, geometry.GroundHeight(bounds.min.x - 1.0f, middle.z), middle.z};
        const Vector3 stopped = geometry.MoveUpright(feet, {3.0f, 0.0f, 0.0f}, 0.35f, 1.8f);
        EXPECT_LE(stopped.x, bounds.min.x - 0.35f + 1e-3f);
    }
}

// Every prop of every open level stops a walk into it from each side there is room to walk from,
// and every prop has such a side: nothing of the kits can be walked through.
TEST(LevelPropsTest, AWalkIntoAnyPropOfAnyLevelStopsAtItsSide) {
    constexpr float kRadius = 0.35f, kHeight = 1.8f;
    TestHost game;
    ShippedLevels::Visit(game, ShippedLevels::Which::Open, [&](const ShippedLevel& shipped) {
        SCOPED_TRACE(shipped.title);
        game.Step();
        GameObject* props = ObjectPath::Resolve(shipped.path + "/Props", game.host().world().Roots());
        if (!props) return;
        LevelGeometry geometry;
        geometry.Collect(game.host().objects());
        for (std::size_t i = 0; i < props->childCount(); ++i) {
            const GameObject& prop = props->child(i);
            int walked = 0;
            bool solid = false;  // scenery, and what is all overhead, has nothing to walk into
            for (std::size_t j = 0; j < prop.childCount(); ++j) {
                const SolidBox* box = prop.child(j).GetComponent<SolidBox>();
                if (!box) continue;
                const Aabb b = box->WorldBounds();
                const Vector3 middle = (b.min + b.max) * 0.5f;
                // An awning, a gallery, a pipeline: over the head.
                if (b.min.y > geometry.GroundHeight(middle.x, middle.z) + 1.0f) continue;
                solid = true;
                Vector3 starts[] = {{b.min.x - 1.0f, 0, middle.z}, {b.max.x + 1.0f, 0, middle.z},
                                    {middle.x, 0, b.min.z - 1.0f}, {middle.x, 0, b.max.z + 1.0f}};
                for (Vector3& start : starts) {
                    start.y = geometry.GroundHeight(start.x, start.z);  // on the ground, however it lies
                    // Room to stand: nothing pushes the player from where the walk begins.
                    const Vector3 free = geometry.MoveUpright(start, Vector3::Zero(), kRadius, kHeight);
                    if ((free - start).Length() > 1e-4f) continue;
                    const Vector3 towards = Vector3{middle.x - start.x, 0, middle.z - start.z}.Normalized();
                    const Vector3 stopped = geometry.MoveUpright(start, towards * 3.0f, kRadius, kHeight);
                    const float dx = stopped.x - std::clamp(stopped.x, b.min.x, b.max.x);
                    const float dz = stopped.z - std::clamp(stopped.z, b.min.z, b.max.z);
                    EXPECT_GE(std::sqrt(dx * dx + dz * dz), kRadius - 1e-3f) << prop.name() << " from " << start.x << ", " << start.z;
                    ++walked;
                }
            }
            if (solid) {
                EXPECT_GT(walked, 0) << prop.name() << " has no side to walk into it from";
            }
        }
    });
}

}  // namespace
}  // namespace ashfront::testing
