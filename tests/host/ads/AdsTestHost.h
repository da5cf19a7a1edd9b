#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/GameTypes.h"
#include "host/HostRuntime.h"
#include "host/MemoryPrefStore.h"
#include "host/ObjectPath.h"
#include "platform/reflection/TypeRegistry.h"
#include "support/ScratchFolder.h"
#include "support/TestHost.h"

namespace ashfront::testing {

// A whole host over the advert fixtures with a chosen advert mode and data folder, so that two
// of them in a row play two runs of the game on one device.
class AdsTestHost {
public:
    explicit AdsTestHost(LocalAdService::Mode mode, std::filesystem::path dataDir = {}) {
        RegisterGameTypes(types_);
        HostRuntime::Settings settings;
        settings.assets = TestHost::Fixture("audio-ads");
        settings.dataDir = std::move(dataDir);
        settings.adMode = mode;
        host_ = std::make_unique<HostRuntime>(settings, types_,
                                              [](AppShell&) { return std::make_unique<MemoryPrefStore>(); });
    }

    HostRuntime& host() { return *host_; }
    LocalAdService& ads() { return host_->adService(); }
    PrefStore& prefs() { return host_->prefs(); }

    void Load(const std::string& scene) { host_->sceneManager().SwitchNow(scene); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) host_->RunFrame(1.0f / 60.0f);
    }
    GameObject& Get(const std::string& path) {
        GameObject* object = ObjectPath::Resolve(path, host_->world().Roots());
        if (!object) throw std::runtime_error("no object at " + path);
        return *object;
    }
    // A tap at the centre of the object, as a player's finger would land.
    UiSystem::TapResult TapOn(const std::string& path) {
        const auto rect = host_->uiSystem().ScreenRectOf(Get(path));
        if (!rect) throw std::runtime_error(path + " is not on screen");
        return host_->uiSystem().Tap(rect->centre());
    }
    // Takes the log lines written so far; whether this one is among them.
    bool Logged(LogLevel level, const std::string& text) {
        for (const auto& line : host_->shellService().TakeLogLines())
            if (line.level == level && line.text == text) return true;
        return false;
    }

private:
    TypeRegistry types_;
    std::unique_ptr<HostRuntime> host_;
};

}  // namespace ashfront::testing
