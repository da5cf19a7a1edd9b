#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/objects/Transform.h"

namespace ashfront {

class Host;

// A node of a scene: a name, an active flag, ordered children, a transform and components.
// Objects own their children and components; everything else refers to them through Ref.
class GameObject : public Tracked {
public:
    GameObject(Host& host, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Host& host() const { return *host_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Own flag, and whether this object and all its ancestors are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject& child(std::size_t index) const;  // throws std::out_of_range
    int siblingIndex() const;
    // The first direct child of that name, or a '/'-separated path of such names; inactive
    // children are found too. nullptr when none.
    GameObject* FindChild(std::string_view path) const;
    // Moves this object under newParent (nullptr: a root of its scene) as its last child.
    // The local layout is kept as it is.
    void SetParent(GameObject* newParent);

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_)
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Scene membership, kept by the object runtime.
    bool destroyPending() const { return destroyPending_; }
    void MarkDestroyPending() { destroyPending_ = true; }
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    void AdoptChild(std::unique_ptr<GameObject> child);

private:
    void RefreshActiveInHierarchy(bool parentActive);
    void SetActiveInSubtree(bool active);
    void ReportActivation(bool active);

    Host* host_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (auto* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
        if (auto* found = child->GetComponentInChildren<T>()) return found;
    return nullptr;
}

}  // namespace ashfront
