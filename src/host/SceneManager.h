#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/SceneLoader.h"

namespace ashfront {

class AppShell;
class AssetPacks;
class AuthoredFiles;
class GameObject;
class SceneBuilder;
class World;

// Scenes by name (assets/scenes/NAME.json): switched in at the end of a frame, synchronously
// requested or loaded in the background.
class SceneManager final : public SceneLoader {
public:
    // What the game itself needs of a scene beyond a well-formed file (a scene's name, its file,
    // its newly built roots); throws FieldError naming the file and the JSON pointer.
    using SceneCheck = std::function<void(std::string_view name, const std::string& file, std::span<GameObject* const> roots)>;

    SceneManager(AuthoredFiles& files, const AssetPacks& packs, SceneBuilder& builder, World& world, AppShell& shell)
        : files_(files), packs_(packs), builder_(builder), world_(world), shell_(shell) {}
    ~SceneManager() override;

    // Every scene file there is, by name, those still in a pack on its way included.
    std::vector<std::string> SceneNames() const;
    // Builds every scene once and throws (file and JSON pointer) on the first bad one; the
    // parsed files are kept, so later loads only build.
    void ValidateAll();
    // Parses every scene file but the active one beside the game, so that later loads only
    // build; CheckPreloaded then holds each to the whole check. Scenes whose pack has not landed
    // wait for CheckLanded.
    void PreloadAllInBackground();
    // Waits for the background preload, then builds each of its scenes once, as ValidateAll does,
    // and throws (file and JSON pointer) on the first bad one. Does nothing a second time.
    void CheckPreloaded();
    // Parses and checks, as CheckPreloaded does, the scenes the preload left for their packs that
    // have landed since; throws on the first bad one. Cheap while no pack lands.
    void CheckLanded();
    // Replaces the active scene now, outside the frame (start-up and automation's load).
    void SwitchNow(const std::string& name);
    // The end-of-frame step: switches in whatever was asked for and is ready; a scene asked for
    // before its pack landed waits for it.
    void ApplyPendingSwitch();
    bool loadPending() const { return pending_.has_value() || background_ != nullptr; }
    // A background load whose file is still being read on its worker.
    bool backgroundLoadInFlight() const;
    // Runs each time a newly built scene is about to replace the active one, a reload of the same
    // scene included.
    void SetSwitchListener(std::function<void()> listener) { switchListener_ = std::move(listener); }
    // Runs on every scene built, by the checks and by the loads alike.
    void SetSceneCheck(SceneCheck check) { sceneCheck_ = std::move(check); }

    void LoadScene(std::string_view name) override;
    std::shared_ptr<const SceneLoad> LoadSceneAsync(std::string_view name) override;
    const std::string& activeSceneName() const override { return activeName_; }
    bool HasScene(std::string_view name) const override;
    // Whether the scene's file is in a pack that has not landed yet.
    bool SceneWaiting(std::string_view name) const;

private:
    class BackgroundLoad;
    static std::string FileOf(std::string_view name);
    static std::string NameOf(const std::string& file);
    // Builds a scene file's document (file below assets/) and holds it to the scene check.
    std::vector<std::unique_ptr<GameObject>> Build(const nlohmann::json& document, const std::string& file) const;

    AuthoredFiles& files_;
    const AssetPacks& packs_;
    SceneBuilder& builder_;
    World& world_;
    AppShell& shell_;
    std::string activeName_;
    std::function<void()> switchListener_;
    SceneCheck sceneCheck_;
    std::optional<std::string> pending_;
    std::shared_ptr<BackgroundLoad> background_;
    std::vector<std::string> unchecked_;  // files of the background preload
    std::vector<std::string> awaited_;    // files the preload left for their packs
    std::uint64_t landingsSeen_ = 0;
};

}  // namespace ashfront
