#include "host/SceneManager.h"

#include <algorithm>
#include <filesystem>
#include <thread>
#include <utility>

#include "host/AssetPacks.h"
#include "host/AuthoredFiles.h"
#include "host/SceneBuilder.h"
#include "host/Threads.h"
#include "host/World.h"
#include "platform/objects/GameObject.h"
#include "platform/services/AppShell.h"

namespace ashfront {

// Reads and parses the scene file on a worker thread; the main thread builds it once ready.
// A build without threads parses it on the main thread when the scene is taken. A scene whose
// pack is still downloading waits for it, and the download is the first part of the progress.
class SceneManager::BackgroundLoad final : public SceneLoad {
public:
    // A load of a scene there is not: its progress never moves.
    explicit BackgroundLoad(std::string name) : name_(std::move(name)) {}
    BackgroundLoad(std::string name, AuthoredFiles& files, const AssetPacks& packs)
        : name_(std::move(name)), files_(&files), packs_(&packs) {
        Poll();
    }
    ~BackgroundLoad() override {
        // A parse that never started (no threads) is dropped rather than run.
        if (worker_.valid() && worker_.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) worker_.wait();
    }

    float progress() const override { return done_ ? 1.0f : progress_.load(); }
    bool isDone() const override { return done_; }

    const std::string& name() const { return name_; }
    // Starts reading the file as soon as its pack is in.
    void Poll() {
        if (started_ || !files_) return;
        const std::string relative = FileOf(name_);
        if (!packs_->Arrived(relative)) {
            progress_.store(std::max(progress_.load(), packs_->DownloadedShare(relative) * kDownloadPart));
            return;
        }
        started_ = true;
        if ((cached_ = files_->Cached(relative))) {
            progress_.store(kParsed);
            return;
        }
        // The bar goes on from where the download left it.
        const float from = progress_.load();
        const std::launch policy = kThreadsAvailable ? std::launch::async : std::launch::deferred;
        worker_ = std::async(policy, [this, files = files_, relative, from] {
            auto document = std::make_shared<const nlohmann::json>(AuthoredFiles::Parse(
                files->assets(), relative, [this, from](float read) { progress_.store(from + read * (kParsed - from)); }));
            files->Keep(relative, document);
            progress_.store(kParsed);
            return document;
        });
    }
    bool ready() const {
        return started_ &&
               (cached_ || (worker_.valid() && worker_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout));
    }
    std::shared_ptr<const nlohmann::json> Take() { return cached_ ? cached_ : worker_.get(); }
    void MarkDone() { done_ = true; }

private:
    // The loading screen's bar is full at kParsed; a pack's download takes most of it.
    static constexpr float kParsed = 0.9f;
    static constexpr float kDownloadPart = 0.8f;

    std::string name_;
    AuthoredFiles* files_ = nullptr;
    const AssetPacks* packs_ = nullptr;
    std::atomic<float> progress_{0.0f};
    bool started_ = false;
    bool done_ = false;
    std::shared_ptr<const nlohmann::json> cached_;
    std::future<std::shared_ptr<const nlohmann::json>> worker_;
};

SceneManager::~SceneManager() = default;

std::string SceneManager::FileOf(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

bool SceneManager::SceneWaiting(std::string_view name) const { return packs_.Waiting(FileOf(name)); }

std::string SceneManager::NameOf(const std::string& file) { return std::filesystem::path(file).stem().string(); }

// Each scene passes through here, so the optional check sees it before the world does. The views
// are borrowed from the roots.
std::vector<std::unique_ptr<GameObject>> SceneManager::Build(const nlohmann::json& document, const std::string& file) const {
    const std::string shown = "assets/" + file;
    auto roots = builder_.Build(document, shown);
    if (sceneCheck_) {
        std::vector<GameObject*> views;
        for (const auto& root : roots) views.push_back(root.get());
        sceneCheck_(NameOf(file), shown, views);
    }
    return roots;
}

bool SceneManager::HasScene(std::string_view name) const {
    if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name.starts_with('.'))
        return false;
    return packs_.Known(FileOf(name));
}

std::vector<std::string> SceneManager::SceneNames() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(files_.assets() / "scenes", error))
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // And those still on their way in a pack.
    for (const std::string& file : packs_.Awaited())
        if (file.starts_with("scenes/") && file.ends_with(".json") && !files_.Exists(file)) names.push_back(NameOf(file));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void SceneManager::ValidateAll() {
    // Parsing is most of the start-up's own time; the files are parsed side by side first.
    std::vector<std::string> files;
    for (const std::string& name : SceneNames()) files.push_back(FileOf(name));
    files_.Preload(files);
    // The built objects are dropped at once; only the errors matter, and the first one leaves this
    // method as an exception.
    for (const std::string& file : files) Build(*files_.Get(file), file);
}

// Turns false once the document is ready, which is before the switch itself.
bool SceneManager::backgroundLoadInFlight() const { return background_ && !background_->ready(); }

void SceneManager::PreloadAllInBackground() {
    unchecked_.clear();
    awaited_.clear();
    for (const std::string& name : SceneNames()) {
        if (name == activeName_) continue;
        const std::string file = FileOf(name);
        (packs_.Arrived(file) ? unchecked_ : awaited_).push_back(file);
    }
    landingsSeen_ = packs_.landings();
    files_.PreloadInBackground(unchecked_);
}

void SceneManager::CheckPreloaded() {
    if (unchecked_.empty()) return;
    files_.WaitForPreload();
    // Checked once, whatever the outcome. A file the preload could not parse throws from Get.
    for (const std::string& file : std::exchange(unchecked_, {})) Build(*files_.Get(file), file);
}

void SceneManager::CheckLanded() {
    if (packs_.landings() == landingsSeen_) return;
    landingsSeen_ = packs_.landings();
    const auto landed = std::stable_partition(awaited_.begin(), awaited_.end(),
                                              [this](const std::string& file) { return !packs_.Arrived(file); });
    std::vector<std::string> arrived(landed, awaited_.end());
    awaited_.erase(landed, awaited_.end());
    // Checked once, whatever the outcome, as the preload's are.
    for (const std::string& file : arrived) Build(*files_.Get(file), file);
}

void SceneManager::SwitchNow(const std::string& name) {
    if (!HasScene(name)) throw std::runtime_error("there is no scene \"" + name + "\"");
    const std::string file = FileOf(name);
    if (!packs_.Arrived(file)) throw std::runtime_error("the scene \"" + name + "\" has not been downloaded yet");
    auto roots = Build(*files_.Get(file), file);
    // The latest request wins: nothing asked for earlier replaces this scene afterwards.
    pending_.reset();
    background_.reset();
    activeName_ = name;
    if (switchListener_) switchListener_();
    world_.ReplaceScene(std::move(roots));
}

void SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        shell_.Error("Scene \"" + std::string(name) + "\" cannot be loaded: there is no such scene");
        return;
    }
    pending_ = std::string(name);
    background_.reset();
}

std::shared_ptr<const SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!HasScene(name)) {
        // Checked before any file is touched: the name may reach outside the scenes folder.
        shell_.Error("Scene \"" + std::string(name) + "\" cannot be loaded: there is no such scene");
        return std::make_shared<BackgroundLoad>(std::string(name));  // the loading screen stays, as it would
    }
    auto load = std::make_shared<BackgroundLoad>(std::string(name), files_, packs_);
    pending_.reset();
    background_ = load;
    return load;
}

void SceneManager::ApplyPendingSwitch() {
    if (pending_) {
        const std::string name = *pending_;
        // A scene whose pack is still downloading is switched in at the end of the frame it lands.
        if (!packs_.Arrived(FileOf(name))) return;
        try {
            SwitchNow(name);
        } catch (const std::exception& error) {
            shell_.Error("Scene \"" + name + "\" failed to load: " + error.what());
            pending_.reset();
        }
        return;
    }
    if (background_) background_->Poll();
    if (background_ && background_->ready()) {
        auto load = std::move(background_);
        try {
            auto document = load->Take();
            const std::string file = FileOf(load->name());
            auto roots = Build(*document, file);
            activeName_ = load->name();
            if (switchListener_) switchListener_();
            world_.ReplaceScene(std::move(roots));
            load->MarkDone();
        } catch (const std::exception& error) {
            shell_.Error("Scene \"" + load->name() + "\" failed to load: " + error.what());
        }
    }
}

}  // namespace ashfront
