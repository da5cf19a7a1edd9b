#include <gtest/gtest.h>

#include <string>

#include "content/GameData.h"
#include "model/ModelRenderer.h"
#include "platform/kits/LevelGeometry.h"
#include "platform/kits/SolidBox.h"
#include "platform/objects/GameObject.h"
#include "support/TestHost.h"

namespace ashfront::testing {
namespace {

// Grey Beach's props are the modelled kit, and each one's boxes, from the model, are level
// geometry: they stop a shot, a step and a look, and say what the shot struck.
TEST(LevelPropsTest, GreyBeachsPropsStopShotsAndStepsWithTheirModelsBoxes) {
    TestHost game;
    game.Load("Splash");  // the catalogue holder
    game.Step();
    game.prefs().SetInt("LastStoryIndex", 0);
    game.prefs().SetInt("0LastLevelIndex", 0);
    game.prefs().SetInt("LevelToPlay", 1);
    game.Load(GameData::instance->allStoryInformation.at(0).storySceneName);
    game.Step(2);
    EXPECT_TRUE(game.TakeErrors().empty());
    GameObject& props = game.Get("AllLevels/Level1/Props");
    LevelGeometry geometry;
    geometry.Collect(game.host().objects());

    struct Expected {
        const char* node;
        Model::Surface surface;
    };
    const Expected kinds[] = {{"crate", Model::Surface::Wood},     {"barrel", Model::Surface::Metal},
                              {"sandbags", Model::Surface::Fabric}, {"container", Model::Surface::Metal},
                              {"fence", Model::Surface::Metal}};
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
        EXPECT_NEAR(bounds.min.y, 0.0f, 1e-3f);  // standing on the ground

        // A shot from two metres off, at the middle of the box, strikes it and its surface.
        const Vector3 middle = (bounds.min + bounds.max) * 0.5f;
        const Vector3 from{bounds.min.x - 2.0f, middle.y, middle.z};
        RayHit hit;
        ASSERT_TRUE(geometry.Raycast(from, Vector3::Right(), 10.0f, hit));
        EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
        EXPECT_EQ(geometry.SurfaceOf(hit), kind.surface);

        // A walk straight into it stops at its side.
        const Vector3 feet{bounds.min.x - 1.0f, 0.0f, middle.z};
        const Vector3 stopped = geometry.MoveUpright(feet, {3.0f, 0.0f, 0.0f}, 0.35f, 1.8f);
        EXPECT_LE(stopped.x, bounds.min.x - 0.35f + 1e-3f);
    }
}

}  // namespace
}  // namespace ashfront::testing
