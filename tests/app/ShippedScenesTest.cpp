#include <gtest/gtest.h>

#include <memory>

#include "app/GameTypes.h"
#include "app/SceneFlowCheck.h"
#include "host/HostRuntime.h"
#include "host/MemoryPrefStore.h"
#include "platform/reflection/TypeRegistry.h"

namespace ashfront {
namespace {

// The game checks only its first scene before it starts and every other scene as it loads it,
// so every scene it ships is held to the whole check here.
TEST(ShippedScenesTest, EverySceneOfTheGameBuildsWithTheGamesTypes) {
    TypeRegistry types;
    RegisterGameTypes(types);
    HostRuntime::Settings settings;
    settings.assets = ASHFRONT_SOURCE_ASSETS;
    HostRuntime host(settings, types, [](AppShell&) { return std::make_unique<MemoryPrefStore>(); });
    host.sceneManager().SetSceneCheck(CheckSceneFlow);
    EXPECT_GE(host.sceneManager().SceneNames().size(), 6u);
    EXPECT_NO_THROW(host.sceneManager().ValidateAll());
}

}  // namespace
}  // namespace ashfront
