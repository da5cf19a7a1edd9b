#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "host/automation/AutomationServer.h"
#include "host/HostRuntime.h"
#include "host/MemoryPrefStore.h"
#include "platform/kits/Animator.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/services/Model.h"
#include "support/TestHost.h"

namespace ashfront {
namespace {

using json = nlohmann::json;

// The model fixture's show: a skinned figure and two props of one kit.
class ModelCommandsTest : public ::testing::Test {
protected:
    ModelCommandsTest() {
        RegisterGameTypes(types_);
        HostRuntime::Settings settings;
        settings.assets = testing::TestHost::Fixture("models");
        host_ = std::make_unique<HostRuntime>(settings, types_, [](AppShell&) { return std::make_unique<MemoryPrefStore>(); });
        host_->Start("ModelShow");
        server_ = std::make_unique<AutomationServer>(*host_);
    }

    json Send(const std::string& command) { return json::parse(server_->Answer(command).value_or("{}")); }

    TypeRegistry types_;
    std::unique_ptr<HostRuntime> host_;
    std::unique_ptr<AutomationServer> server_;
};

TEST_F(ModelCommandsTest, ModelsListsWhatWasReadWithItsMeshesJointsClipsAndPictures) {
    const json answer = Send("models");
    ASSERT_EQ(answer["ok"], true) << answer;
    ASSERT_EQ(answer["models"].size(), 2u) << answer;
    const json& figure = answer["models"][0];
    EXPECT_EQ(figure["file"], "skinned_box.glb");
    EXPECT_EQ(figure["meshes"], json::parse(R"([{"name": "Body", "vertices": 24, "triangles": 12}])"));
    EXPECT_EQ(figure["joints"], 2);
    EXPECT_EQ(figure["clips"], json::parse(R"([{"name": "wave", "duration": 1}])"));
    EXPECT_EQ(figure["textureBytes"], 0);
    const json& kit = answer["models"][1];
    EXPECT_EQ(kit["file"], "textured_box.glb");
    EXPECT_EQ(kit["meshes"].size(), 3u);
    EXPECT_EQ(kit["joints"], 0);
    EXPECT_EQ(kit["textureBytes"], 2 * 8 * 8 * 4);  // the planks and the slab's ridges
    // On the GPU: the skinned figure's vertices whole, the still kit's without joints and
    // weights, two-byte indices, the pictures with their mips of 4 x 4, 2 x 2 and 1 x 1; the
    // answer's total is every model's.
    EXPECT_EQ(figure["gpuBytes"], 24 * sizeof(Model::Vertex) + 12 * 3 * 2);
    std::size_t kitGeometry = 0;
    for (const json& mesh : kit["meshes"])
        kitGeometry += mesh["vertices"].get<std::size_t>() * Model::kStillVertexBytes + mesh["triangles"].get<std::size_t>() * 3 * 2;
    EXPECT_EQ(kit["gpuBytes"], kitGeometry + 2 * (64 + 16 + 4 + 1) * 4);
    EXPECT_EQ(answer["gpuBytes"], figure["gpuBytes"].get<std::size_t>() + kit["gpuBytes"].get<std::size_t>());
    EXPECT_EQ(Send("models all")["ok"], false);
}

TEST_F(ModelCommandsTest, GetTellsTheModelAndTheClipPlaying) {
    json figure = Send("get Figure");
    EXPECT_EQ(figure["model"], "skinned_box.glb");
    EXPECT_TRUE(figure["clip"].is_null()) << figure;
    EXPECT_EQ(figure["clipTime"], 0);

    host_->world().Find("Figure")->GetComponent<Animator>()->SetInteger("AnimState", 1);
    Send("step 16 0.03125");
    figure = Send("get Figure");
    EXPECT_EQ(figure["clip"], "wave");
    EXPECT_EQ(figure["clipTime"], 0.5);  // the frame that chose the clip moved it on as well

    EXPECT_EQ(Send("get Crate")["model"], "textured_box.glb");
    EXPECT_FALSE(Send("get Sun").contains("model"));
}

}  // namespace
}  // namespace ashfront
