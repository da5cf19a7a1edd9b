/*
 * Builds a HostRuntime from a test's options and gives tests frame stepping, object lookup and log
 * reading on it. Component types are registered before the host is created, since the host
 * receives the registry.
 */
#include "support/TestHost.h"

#include "app/GameTypes.h"
#include "host/ObjectPath.h"
#include "native/CurlWebFetch.h"

namespace ashfront::testing {

TestHost::TestHost() : TestHost(Options{}) {}

TestHost::TestHost(Options options) {
    RegisterGameTypes(types_);
    if (options.extraTypes) options.extraTypes(types_);
    HostRuntime::Settings settings;
    settings.assets = options.assets;
    settings.shell.seed = options.seed;
    settings.startOrder = options.startOrder;
    settings.adMode = options.adMode;
    // The desktop's own fetcher, which the tests point at the local promotion server.
    settings.openFetch = [](FetchService::Settings web) { return std::make_unique<CurlWebFetch>(std::move(web)); };
    // Runs after the settings above are filled in, so a test can override any of them.
    if (options.adjust) options.adjust(settings);
    auto prefs = options.prefs ? std::move(options.prefs) : std::make_unique<MemoryPrefStore>();
    // The factory holds the local prefs by reference and moves it out, so the host must call it
    // during construction, and just once.
    host_ = std::make_unique<HostRuntime>(settings, types_, [&prefs](AppShell&) { return std::move(prefs); });
}

std::filesystem::path TestHost::Fixture(const std::string& name) { return std::filesystem::path(ASHFRONT_TEST_FIXTURES) / name; }

TestHost::Options TestHost::OverFixture(const std::string& name) {
    Options options;
    options.assets = Fixture(name);
    return options;
}

void TestHost::Step(int frames, float seconds) {
    // Each frame gets the full duration: Step(18) at the default 1/60 s advances 0.3 s.
    for (int i = 0; i < frames; ++i) host_->RunFrame(seconds);
}

GameObject& TestHost::Get(const std::string& path) {
    const auto roots = host_->world().Roots();
    GameObject* object = ObjectPath::Resolve(path, roots);
    if (!object) throw std::runtime_error("no object at " + path);
    return *object;
}

std::vector<std::string> TestHost::TakeLines(LogLevel level) {
    // New lines go behind those kept from earlier calls, so each level is handed out in logging
    // order.
    for (auto& line : host_->shellService().TakeLogLines()) unread_.push_back(std::move(line));
    std::vector<std::string> taken;
    std::vector<ShellService::LogLine> others;
    for (auto& line : unread_) {
        if (line.level == level) taken.push_back(std::move(line.text));
        else others.push_back(std::move(line));
    }
    // Lines of other levels stay here; asking for errors does not lose the Info lines.
    unread_ = std::move(others);
    return taken;
}

}  // namespace ashfront::testing
