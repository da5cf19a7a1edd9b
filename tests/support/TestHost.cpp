#include "support/TestHost.h"

#include "app/GameTypes.h"
#include "host/ObjectPath.h"

namespace ashfront::testing {

TestHost::TestHost() : TestHost(Options{}) {}

TestHost::TestHost(Options options) {
    RegisterGameTypes(types_);
    HostRuntime::Settings settings;
    settings.assets = options.assets;
    settings.shell.seed = options.seed;
    settings.startOrder = options.startOrder;
    auto prefs = options.prefs ? std::move(options.prefs) : std::make_unique<MemoryPrefStore>();
    host_ = std::make_unique<HostRuntime>(settings, types_, [&prefs](AppShell&) { return std::move(prefs); });
}

std::filesystem::path TestHost::Fixture(const std::string& name) { return std::filesystem::path(ASHFRONT_TEST_FIXTURES) / name; }

void TestHost::Step(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) host_->RunFrame(seconds);
}

GameObject& TestHost::Get(const std::string& path) {
    const auto roots = host_->world().Roots();
    GameObject* object = ObjectPath::Resolve(path, roots);
    if (!object) throw std::runtime_error("no object at " + path);
    return *object;
}

std::vector<std::string> TestHost::TakeErrors() {
    std::vector<std::string> errors;
    for (auto& line : host_->shellService().TakeLogLines())
        if (line.level == LogLevel::Error) errors.push_back(std::move(line.text));
    return errors;
}

}  // namespace ashfront::testing
