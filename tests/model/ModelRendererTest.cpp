/*
 * Drives a test host over the "models" fixture and checks which model, clip and clip time a
 * ModelRenderer reports. One test sets Animator parameters, steps the game and reads the clip
 * back; the other loads a scene with faulty models and looks through the errors taken from the
 * host. Each expected clip time follows from the number of steps made before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/ModelRenderer.h"
#include "platform/kits/Animator.h"
#include "support/TestHost.h"

namespace ashfront {
namespace {

using testing::TestHost;

TEST(ModelRendererTest, PlaysWhatTheAnimatorCallsForOnGameTime) {
    TestHost game(TestHost::OverFixture("models"));
    game.Load("ModelShow");
    game.Step();
    auto& figure = game.Component<ModelRenderer>("Figure");
    auto& animator = game.Component<Animator>("Figure");
    ASSERT_NE(figure.model(), nullptr);
    EXPECT_EQ(figure.clipName(), "");  // nothing set: the rest pose

    animator.SetInteger("AnimState", 1);
    // Thirty steps bring the clip to 0.5 s, so one step is a sixtieth of a second.
    game.Step(30);
    EXPECT_EQ(figure.clipName(), "wave");
    EXPECT_NEAR(figure.clipTime(), 0.5f, 0.02f);
    // 75 steps in all make 1.25 s, which wraps to 0.25 s in a clip one second long.
    game.Step(45);
    EXPECT_NEAR(figure.clipTime(), 0.25f, 0.02f);  // it loops

    // Stopped game time stops the clip.
    game.shell().SetTimeScale(0.0f);
    const float held = figure.clipTime();
    game.Step(10);
    EXPECT_FLOAT_EQ(figure.clipTime(), held);
    game.shell().SetTimeScale(1.0f);

    animator.SetTrigger("Die");
    // 120 steps run two seconds, well past the clip's end. The name is "wave" as before, so only
    // the held time and the used-up trigger tell this state from the looping one.
    game.Step(120);
    EXPECT_EQ(figure.clipName(), "wave");
    EXPECT_FLOAT_EQ(figure.clipTime(), 1.0f);  // held on its last frame
    EXPECT_FALSE(animator.IsTriggerSet("Die"));

    // The kit's crate is shown alone.
    const auto& crate = game.Component<ModelRenderer>("Crate");
    ASSERT_NE(crate.model(), nullptr);
    EXPECT_EQ(crate.shownNode(), crate.model()->FindNode("Crate"));
    EXPECT_EQ(crate.model(), game.Component<ModelRenderer>("Slab").model());  // read once, shared
    EXPECT_EQ(game.host().models().Loaded().size(), 2u);
}

TEST(ModelRendererTest, ModelsThatCannotBeShownAreNamedAndTheRestGoesOn) {
    TestHost game(TestHost::OverFixture("models"));
    game.Load("BadModels");
    game.Step();
    const std::vector<std::string> errors = game.TakeErrors();
    const auto logged = [&](const std::string& text) {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("models/missing.glb: cannot be opened")) << ::testing::PrintToString(errors);
    EXPECT_TRUE(logged("textured_box.glb has no node \"Barrel\"")) << ::testing::PrintToString(errors);
    EXPECT_EQ(game.Component<ModelRenderer>("Missing").model(), nullptr);
    EXPECT_EQ(game.Component<ModelRenderer>("NoSuchNode").model(), nullptr);
    EXPECT_NE(game.Component<ModelRenderer>("Fine").model(), nullptr);
}

}  // namespace
}  // namespace ashfront
