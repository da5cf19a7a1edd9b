#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/HostRuntime.h"
#include "host/MemoryPrefStore.h"
#include "platform/reflection/TypeRegistry.h"

namespace ashfront::testing {

// A whole host in the test process, over the real assets or a folder of fixture scenes, with an
// in-memory store unless a test brings its own.
class TestHost {
public:
    struct Options {
        std::filesystem::path assets = ASHFRONT_SOURCE_ASSETS;
        World::StartOrder startOrder = World::StartOrder::Declared;
        std::uint32_t seed = 1;
        std::unique_ptr<PrefStore> prefs;  // default: a MemoryPrefStore
        // Adverts close and complete at once unless a test wants to hold them.
        LocalAdService::Mode adMode = LocalAdService::Mode::Instant;
        // Component types of the test itself, registered beside the game's.
        std::function<void(TypeRegistry&)> extraTypes;
        // Anything else of the host a test stands in: a data folder, the platform, the orientation.
        std::function<void(HostRuntime::Settings&)> adjust;
    };

    TestHost();
    explicit TestHost(Options options);

    // The folder of a fixture set under tests/fixtures.
    static std::filesystem::path Fixture(const std::string& name);
    // The default options over that fixture set's assets.
    static Options OverFixture(const std::string& name);

    HostRuntime& host() { return *host_; }
    PrefStore& prefs() { return host_->prefs(); }
    ShellService& shell() { return host_->shellService(); }

    void Load(const std::string& scene) { host_->sceneManager().SwitchNow(scene); }
    void Step(int frames = 1, float seconds = 1.0f / 60.0f);
    // The object at an automation-style path, or a test failure.
    GameObject& Get(const std::string& path);
    template <class T>
    T& Component(const std::string& path) {
        T* component = Get(path).GetComponent<T>();
        if (!component) throw std::runtime_error("no such component at " + path);
        return *component;
    }
    // Lines of that level logged so far, taken; lines of other levels wait for their own call.
    std::vector<std::string> TakeLines(LogLevel level);
    std::vector<std::string> TakeErrors() { return TakeLines(LogLevel::Error); }

private:
    TypeRegistry types_;
    std::unique_ptr<HostRuntime> host_;
    std::vector<ShellService::LogLine> unread_;
};

}  // namespace ashfront::testing
