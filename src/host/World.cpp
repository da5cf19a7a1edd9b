/*
 * Runs the life of objects and their behaviours. Activation calls Awake and OnEnable at once and
 * queues the behaviour for RunStarts; after Start it joins the list that RunUpdates walks. The
 * flags in lifecycle() decide which call is still due, so repeated reports of one change do no
 * harm. Destroy only marks a tree and queues it, and FlushDestroyed later makes the closing calls
 * and frees it. The behaviour lists hold raw pointers and are purged before objects are freed.
 * While building_ is above zero activation reports are ignored, and ActivateTree makes up for them
 * afterwards.
 */
#include "host/World.h"

#include <algorithm>
#include <unordered_map>

#include "platform/objects/Behaviour.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/FieldCodec.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/services/AppShell.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"

namespace ashfront {

namespace {

void ForEachBehaviour(GameObject& object, auto&& visit) {
    // By index: an Awake that adds a component to its own object grows this very list.
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* behaviour = dynamic_cast<Behaviour*>(components[i].get())) visit(*behaviour);
}

// Parent first, then children depth first. The child count is read again on each pass, so children
// appended during the walk are visited too.
void ForEachInTree(GameObject& object, auto&& visit) {
    visit(object);
    for (std::size_t i = 0; i < object.childCount(); ++i) ForEachInTree(object.child(i), visit);
}

// typeid on a reference gives the behaviour's real class rather than the base, so the log names
// the class whose call failed.
std::string Describe(const Behaviour& behaviour, std::string_view call) {
    return DemangledTypeName(typeid(behaviour)) + "." + std::string(call) + " on \"" + behaviour.gameObject().name() + "\"";
}

// Maps the objects and components of an original tree onto its copy.
class TreeRemap final : public RefRemap {
public:
    // Pairs by position, so the copy must hold its components and children in the original's
    // order. The child loop goes by the original's count and needs at least as many children in
    // the copy.
    void Pair(const GameObject& original, GameObject& copy) {
        objects_[&original] = &copy;
        const auto& from = original.components();
        const auto& to = copy.components();
        for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) components_[from[i].get()] = to[i].get();
        for (std::size_t i = 0; i < original.childCount(); ++i) Pair(original.child(i), copy.child(i));
    }
    // Null, or a pointer to something outside the copied tree, comes back unchanged, so the copy
    // goes on sharing outside objects with the original.
    GameObject* Map(GameObject* original) const override {
        auto found = objects_.find(original);
        return found == objects_.end() ? original : found->second;
    }
    Component* Map(Component* original) const override {
        auto found = components_.find(original);
        return found == components_.end() ? original : found->second;
    }

private:
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace

World::World(Host& host, const TypeRegistry& types, AppShell& shell) : host_(host), types_(types), shell_(shell) {}

// Clears while the members are still whole, since OnDisable and OnDestroy run from here and report
// faults to shell_; the shell must therefore outlive the world.
World::~World() { Clear(); }

void World::SetStartOrder(StartOrder order, std::uint32_t seed) {
    startOrder_ = order;
    startShuffle_.seed(seed);
}

// Keeps one behaviour's exception from ending the walk it was called from. Activate and RunStarts
// set their flag before the call, so a failed Awake counts as made: it is not retried, and
// OnEnable can still follow.
template <class CallBody>
void World::Call(Behaviour& behaviour, std::string_view what, CallBody&& call) {
    try {
        call();
    } catch (const std::exception& fault) {
        shell_.Error(Describe(behaviour, what) + " failed: " + fault.what());
    } catch (...) {
        shell_.Error(Describe(behaviour, what) + " failed with an unknown fault");
    }
}

// ---- Scenes ---------------------------------------------------------------------------------

void World::ReplaceScene(std::vector<std::unique_ptr<GameObject>> roots) {
    // All roots are marked before the first closing call, so during OnDisable or OnDestroy Find
    // passes over the old scene and Activate refuses to wake it.
    for (auto& root : sceneRoots_) MarkDestroyed(*root);
    for (auto& root : sceneRoots_) RunDestruction(*root);
    PurgeDestroyedBehaviours();
    std::vector<std::unique_ptr<GameObject>> old = std::move(sceneRoots_);
    old.clear();
    // Objects already waiting for destruction may have been in the old scene; drop the dead refs.
    std::erase_if(pendingDestroy_, [](const Ref<GameObject>& ref) { return !ref; });

    sceneRoots_ = std::move(roots);
    // Creation calls may move roots to the kept-alive list; walk a snapshot.
    std::vector<Ref<GameObject>> created;
    created.reserve(sceneRoots_.size());
    for (const auto& root : sceneRoots_) created.emplace_back(root.get());
    for (const Ref<GameObject>& root : created)
        if (GameObject* object = root.get()) ActivateTree(*object);
}

void World::Clear() {
    // Both lists are marked before either is torn down, so closing calls of scene objects cannot
    // find or activate kept-alive ones.
    for (auto* roots : {&sceneRoots_, &keptRoots_})
        for (auto& root : *roots) MarkDestroyed(*root);
    for (auto* roots : {&sceneRoots_, &keptRoots_})
        for (auto& root : *roots) RunDestruction(*root);
    PurgeDestroyedBehaviours();
    sceneRoots_.clear();
    keptRoots_.clear();
    pendingDestroy_.clear();
}

// Stops at an inactive object and leaves its whole subtree asleep. On a tree that is already alive
// it repeats no calls, because Activate checks awoken and wasEnabled.
void World::ActivateTree(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    OnHierarchyActivated(object);
    for (std::size_t i = 0; i < object.childCount(); ++i) ActivateTree(object.child(i));
}

// ---- Lifecycle ------------------------------------------------------------------------------

void World::OnHierarchyActivated(GameObject& object) {
    if (building_ > 0) return;
    ForEachBehaviour(object, [&](Behaviour& behaviour) { Activate(behaviour); });
}

void World::OnHierarchyDeactivated(GameObject& object) {
    if (building_ > 0) return;
    ForEachBehaviour(object, [&](Behaviour& behaviour) {
        Deactivate(behaviour);
        // At once, not at the next step: a panel hidden and shown again within one frame must
        // not carry on with the retries it had pending.
        host_.frames().StopAllProcedures(behaviour);
    });
}

void World::OnComponentAttached(Component& component) {
    if (building_ > 0) return;
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour && component.gameObject().activeInHierarchy()) Activate(*behaviour);
}

// A change on an inactive object needs no call now, as Activate reads enabled() when the object
// comes up. Unlike hiding the object, disabling a behaviour does not stop its procedures from
// here.
void World::OnBehaviourEnabled(Behaviour& behaviour, bool enabled) {
    if (building_ > 0 || !behaviour.gameObject().activeInHierarchy()) return;
    if (enabled) Activate(behaviour);
    else Deactivate(behaviour);
}

// Awake needs only an active object, while OnEnable needs the behaviour enabled as well. A first
// activation goes Awake, OnEnable, start queue; a later one goes OnEnable and straight back to
// updating, since started is set.
void World::Activate(Behaviour& behaviour) {
    auto& state = behaviour.lifecycle();
    if (state.destroyed || behaviour.gameObject().destroyPending()) return;
    if (!state.awoken) {
        // Set before the call, so that an Awake that switches its own object off and on cannot
        // enter Awake again.
        state.awoken = true;
        Call(behaviour, "Awake", [&] { behaviour.Awake(); });
        if (behaviour.gameObject().destroyPending()) return;
    }
    // Read afresh, because Awake may have disabled or hidden its own object, or a nested
    // activation may already have run OnEnable.
    if (!behaviour.enabled() || !behaviour.gameObject().activeInHierarchy() || state.wasEnabled) return;
    state.wasEnabled = true;
    Call(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
    if (!state.started) {
        // A behaviour hidden and shown again before the next RunStarts is still queued; without
        // this check it would be listed twice.
        if (!state.queuedForStart) {
            state.queuedForStart = true;
            pendingStart_.push_back(&behaviour);
        }
    } else {
        StartUpdating(behaviour);
    }
}

// OnDisable answers an earlier OnEnable: clearing wasEnabled keeps a second report, or
// RunDestruction later, from repeating it.
void World::Deactivate(Behaviour& behaviour) {
    auto& state = behaviour.lifecycle();
    StopUpdating(behaviour);
    if (!state.wasEnabled || state.destroyed) return;
    state.wasEnabled = false;
    Call(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
}

void World::RunStarts() {
    starting_.clear();
    // Leaves pendingStart_ empty for behaviours that a Start activates. With three queued, if the
    // second one's Start brings up a fourth, this pass still runs three and the fourth waits for
    // the next.
    starting_.swap(pendingStart_);
    if (startOrder_ == StartOrder::Shuffled) std::shuffle(starting_.begin(), starting_.end(), startShuffle_);
    for (Behaviour* behaviour : starting_) {
        auto& state = behaviour->lifecycle();
        // Cleared before the checks, or a behaviour skipped here as disabled could not queue again
        // in Activate.
        state.queuedForStart = false;
        if (state.destroyed || state.started || behaviour->gameObject().destroyPending()) continue;
        if (!behaviour->isActiveAndEnabled()) continue;  // it queues again when it comes back
        state.started = true;
        Call(*behaviour, "Start", [&] { behaviour->Start(); });
        // Start may have disabled or destroyed its own object. If it switched the object off and
        // on, Activate has already listed the behaviour and StartUpdating adds no second entry.
        if (!state.destroyed && behaviour->isActiveAndEnabled() && !behaviour->gameObject().destroyPending())
            StartUpdating(*behaviour);
    }
    starting_.clear();
}

void World::StartUpdating(Behaviour& behaviour) {
    auto& state = behaviour.lifecycle();
    state.updating = true;
    // Stopped and started again before the list was compacted: its old entry is still there.
    if (state.listed) return;
    state.listed = true;
    updateList_.push_back(&behaviour);
}

// Leaves the entry in place, because RunUpdates may be walking the list by index; the cleared flag
// makes it skip the entry and the dirty flag gets it removed afterwards.
void World::StopUpdating(Behaviour& behaviour) {
    auto& state = behaviour.lifecycle();
    if (!state.updating) return;
    state.updating = false;
    updateListDirty_ = true;
}

void World::CompactUpdateList() {
    std::erase_if(updateList_, [](Behaviour* behaviour) {
        auto& state = behaviour->lifecycle();
        if (state.updating) return false;
        // Must fall together with the entry, or StartUpdating would take it as still present and
        // the behaviour would get no more updates.
        state.listed = false;
        return true;
    });
    updateListDirty_ = false;
}

void World::RunUpdates() {
    // Fixed beforehand: with 5 entries, one that an Update appends gets index 5 and first runs in
    // the next pass. Indexes also survive the vector moving its storage as it grows.
    const std::size_t count = updateList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = updateList_[i];
        if (!behaviour->lifecycle().updating) continue;
        try {
            behaviour->Update();
        } catch (const std::exception& fault) {
            shell_.Error(Describe(*behaviour, "Update") + " failed: " + fault.what());
        } catch (...) {
            shell_.Error(Describe(*behaviour, "Update") + " failed with an unknown fault");
        }
    }
    if (updateListDirty_) CompactUpdateList();
}

// ---- Destruction ----------------------------------------------------------------------------

void World::Destroy(GameObject& object) {
    // Covers a second Destroy and one on a child of a marked tree. Since closing calls and freeing
    // wait for FlushDestroyed, a behaviour may destroy its own object from Update.
    if (object.destroyPending()) return;
    ForEachInTree(object, [&](GameObject& node) {
        node.MarkDestroyPending();
        // Behaviours later in this frame's list must not get their Update any more.
        ForEachBehaviour(node, [&](Behaviour& behaviour) { StopUpdating(behaviour); });
    });
    pendingDestroy_.emplace_back(object);
}

void World::MarkDestroyed(GameObject& object) {
    ForEachInTree(object, [](GameObject& node) { node.MarkDestroyPending(); });
}

// Makes the closing calls, parent first, and frees nothing. If a child and then its parent were
// destroyed, the batch holds both and the parent's walk meets the child again; the destroyed flag
// skips it.
void World::RunDestruction(GameObject& object) {
    ForEachInTree(object, [&](GameObject& node) {
        ForEachBehaviour(node, [&](Behaviour& behaviour) {
            auto& state = behaviour.lifecycle();
            if (state.destroyed) return;
            if (state.wasEnabled) {
                state.wasEnabled = false;
                Call(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
            }
            // A behaviour whose Awake was not called, as on an object that was never active, gets
            // no OnDestroy either.
            if (state.awoken) Call(behaviour, "OnDestroy", [&] { behaviour.OnDestroy(); });
            state.destroyed = true;
            StopUpdating(behaviour);
        });
    });
}

void World::PurgeDestroyedBehaviours() {
    // Nothing may keep a pointer to a behaviour once its memory goes; destroyed ones no longer
    // update, so compacting drops them.
    CompactUpdateList();
    std::erase_if(pendingStart_, [](Behaviour* b) { return b->lifecycle().destroyed; });
}

void World::FlushDestroyed() {
    if (pendingDestroy_.empty()) return;
    // Destruction calls may destroy more objects; those go in the same flush.
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<GameObject>> batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // Closing calls for the whole batch come before any freeing, so an OnDestroy can still
        // reach other objects of the batch.
        for (auto& ref : batch)
            if (GameObject* object = ref.get()) RunDestruction(*object);
        PurgeDestroyedBehaviours();
        for (auto& ref : batch) {
            GameObject* object = ref.get();
            if (!object) continue;  // went with an ancestor
            if (GameObject* parent = object->parent()) {
                parent->DetachChild(*object);
            } else {
                // The returned owner is dropped at once, which frees the tree.
                ReleaseRoot(*object);
            }
        }
    }
}

// ---- Lookup and creation --------------------------------------------------------------------

GameObject* World::Find(std::string_view name) const {
    GameObject* found = nullptr;
    auto search = [&](auto&& self, GameObject& object) -> bool {
        // An inactive or dying object hides its whole subtree. Otherwise the first match wins:
        // parent before children, scene roots before kept-alive ones.
        if (!object.activeInHierarchy() || object.destroyPending()) return false;
        if (object.name() == name) {
            found = &object;
            return true;
        }
        for (std::size_t i = 0; i < object.childCount(); ++i)
            if (self(self, object.child(i))) return true;
        return false;
    };
    for (const auto* roots : {&sceneRoots_, &keptRoots_})
        for (const auto& root : *roots)
            if (search(search, *root)) return found;
    return nullptr;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> roots;
    roots.reserve(sceneRoots_.size() + keptRoots_.size());
    for (const auto& root : sceneRoots_) roots.push_back(root.get());
    for (const auto& root : keptRoots_) roots.push_back(root.get());
    return roots;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(host_, std::move(name));
    // Taken before ownership moves on; the object itself stays at its address.
    GameObject& created = *object;
    if (parent) parent->AdoptChild(std::move(object));
    else AdoptRoot(std::move(object));
    return created;
}

GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
    std::unique_ptr<GameObject> copy;
    TreeRemap remap;
    {
        BuildScope scope(*this);
        auto cloneTree = [&](auto&& self, const GameObject& from) -> std::unique_ptr<GameObject> {
            auto to = std::make_unique<GameObject>(host_, from.name());
            to->SetTag(from.tag());
            to->SetLayer(from.layer());
            // Copies the object's own switch, not its state in the hierarchy, so a copy of
            // something hidden only by its parent can show under another parent.
            to->SetActive(from.activeSelf());
            to->transform().SetLocalPosition(from.transform().localPosition());
            to->transform().SetLocalRotation(from.transform().localRotation());
            to->transform().SetLocalScale(from.transform().localScale());
            for (const auto& component : from.components()) {
                const TypeInfo* type = types_.Find(*component);
                const Component& original = *component;
                // Nothing has been placed yet, so the throw leaves the scene as it was: the
                // partial copy is freed and the scope lowers building_.
                if (!type) throw std::logic_error(DemangledTypeName(typeid(original)) + " cannot be copied: its type is not registered");
                std::unique_ptr<Component> cloned = type->clone(*component);
                // Blank flags make Activate run Awake and Start on the copy, however far the
                // original has got.
                if (auto* behaviour = dynamic_cast<Behaviour*>(cloned.get())) behaviour->lifecycle() = {};
                to->Attach(std::move(cloned));
            }
            for (std::size_t i = 0; i < from.childCount(); ++i) to->AdoptChild(self(self, from.child(i)));
            return to;
        };
        copy = cloneTree(cloneTree, original);
        // Waits for the finished clone, since a field may point to an object that comes later in
        // the tree.
        remap.Pair(original, *copy);
        ForEachInTree(*copy, [&](GameObject& node) {
            for (const auto& component : node.components()) {
                const TypeInfo* type = types_.Find(*component);
                for (const FieldInfo& field : type->fields)
                    if (field.remap) field.remap(component.get(), remap);
            }
        });
    }
    GameObject& placed = *copy;
    {
        BuildScope scope(*this);
        if (parent) parent->AdoptChild(std::move(copy));
        else AdoptRoot(std::move(copy));
    }
    // Inside a caller's own BuildScope building_ is still above zero, so this makes no calls and
    // the tree stays asleep until it is activated later.
    ActivateTree(placed);
    return placed;
}

// Keeps the whole tree the object belongs to. Only the root's owning pointer moves between lists,
// so pointers to the objects stay valid.
void World::KeepAlive(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    auto found = std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [&](const auto& r) { return r.get() == root; });
    if (found == sceneRoots_.end()) return;  // kept alive already
    keptRoots_.push_back(std::move(*found));
    sceneRoots_.erase(found);
}

bool World::IsKeptAlive(const GameObject& object) const {
    const GameObject* root = &object;
    while (root->parent()) root = root->parent();
    return std::any_of(keptRoots_.begin(), keptRoots_.end(), [&](const auto& r) { return r.get() == root; });
}

void World::AdoptRoot(std::unique_ptr<GameObject> object) {
    sceneRoots_.push_back(std::move(object));
}

// Hands ownership to the caller from whichever list holds the object; a child, or an object in
// neither list, throws.
std::unique_ptr<GameObject> World::ReleaseRoot(GameObject& object) {
    for (auto* roots : {&sceneRoots_, &keptRoots_}) {
        auto found = std::find_if(roots->begin(), roots->end(), [&](const auto& r) { return r.get() == &object; });
        if (found != roots->end()) {
            std::unique_ptr<GameObject> released = std::move(*found);
            roots->erase(found);
            return released;
        }
    }
    throw std::logic_error("\"" + object.name() + "\" is not a root object");
}

}  // namespace ashfront
