#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace ashfront {

// The progress of a scene loading in the background.
class SceneLoad {
public:
    virtual ~SceneLoad() = default;
    // 0..0.9 while the scene data loads; 0.9 once it waits to be switched in.
    virtual float progress() const = 0;
    // True once the new scene has replaced the old one.
    virtual bool isDone() const = 0;
};

class SceneLoader {
public:
    virtual ~SceneLoader() = default;

    // Replaces the active scene with NAME at the end of this frame. Kept-alive objects stay.
    virtual void LoadScene(std::string_view name) = 0;
    // Loads NAME in the background and switches it in as soon as it is ready.
    virtual std::shared_ptr<const SceneLoad> LoadSceneAsync(std::string_view name) = 0;
    virtual const std::string& activeSceneName() const = 0;
    virtual bool HasScene(std::string_view name) const = 0;
};

}  // namespace ashfront
