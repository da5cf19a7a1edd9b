#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/Ref.h"
#include "platform/services/ObjectRuntime.h"

namespace ashfront {

class AppShell;
class Behaviour;
class Host;
class TypeRegistry;

// The live objects: the active scene's roots, the kept-alive roots, and every behaviour's
// lifecycle (creation, enabling, first frame, frames, disabling, destruction).
class World final : public ObjectRuntime {
public:
    enum class StartOrder { Declared, Shuffled };

    World(Host& host, const TypeRegistry& types, AppShell& shell);
    ~World() override;

    void SetStartOrder(StartOrder order, std::uint32_t seed);

    // While a tree is being built, activation reports are held back; Install then brings the
    // whole tree to life at once, so every creation call runs before any first frame.
    class BuildScope {
    public:
        explicit BuildScope(World& world) : world_(world) { ++world_.building_; }
        ~BuildScope() { --world_.building_; }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

    // Destroys every root of the active scene that is not kept alive, then makes these roots
    // the active scene and runs their creation calls.
    void ReplaceScene(std::vector<std::unique_ptr<GameObject>> roots);
    // Destroys everything, kept-alive objects included.
    void Clear();

    // The frame phases that belong to objects.
    void RunStarts();
    void RunUpdates();
    void FlushDestroyed();

    const std::vector<std::unique_ptr<GameObject>>& sceneRoots() const { return sceneRoots_; }
    const std::vector<std::unique_ptr<GameObject>>& keptRoots() const { return keptRoots_; }

    // ObjectRuntime
    GameObject* Find(std::string_view name) const override;
    std::vector<GameObject*> Roots() const override;
    GameObject& CreateObject(std::string name, GameObject* parent) override;
    GameObject& Instantiate(const GameObject& original, GameObject* parent) override;
    void Destroy(GameObject& object) override;
    void KeepAlive(GameObject& object) override;
    bool IsKeptAlive(const GameObject& object) const override;
    void OnHierarchyActivated(GameObject& object) override;
    void OnHierarchyDeactivated(GameObject& object) override;
    void OnComponentAttached(Component& component) override;
    void OnBehaviourEnabled(Behaviour& behaviour, bool enabled) override;
    void AdoptRoot(std::unique_ptr<GameObject> object) override;
    std::unique_ptr<GameObject> ReleaseRoot(GameObject& object) override;

private:
    void ActivateTree(GameObject& object);
    void Activate(Behaviour& behaviour);
    void Deactivate(Behaviour& behaviour);
    void StartUpdating(Behaviour& behaviour);
    void StopUpdating(Behaviour& behaviour);
    void CompactUpdateList();
    void MarkDestroyed(GameObject& object);
    void RunDestruction(GameObject& object);
    void PurgeDestroyedBehaviours();
    std::vector<std::unique_ptr<GameObject>> TakeDestroyedRoots(std::vector<std::unique_ptr<GameObject>>& roots);
    template <class Call>
    void Call(Behaviour& behaviour, std::string_view what, Call&& call);

    Host& host_;
    const TypeRegistry& types_;
    AppShell& shell_;
    int building_ = 0;
    StartOrder startOrder_ = StartOrder::Declared;
    std::mt19937 startShuffle_;

    std::vector<std::unique_ptr<GameObject>> sceneRoots_;
    std::vector<std::unique_ptr<GameObject>> keptRoots_;
    // Behaviours that run every frame; `updating` marks the live entries and `listed` every
    // entry, live or not, and the list is compacted once per frame.
    std::vector<Behaviour*> updateList_;
    bool updateListDirty_ = false;
    std::vector<Behaviour*> pendingStart_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Behaviour*> starting_;  // reused each frame
};

}  // namespace ashfront
