#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ashfront {

class Behaviour;
class Component;
class GameObject;

// The objects of the running game: the active scene's roots and the kept-alive ones, with their
// lifecycle. GameObject reports its changes here; game code finds, clones and destroys through it.
class ObjectRuntime {
public:
    virtual ~ObjectRuntime() = default;

    // The first active object with that name: roots in order (active scene first, then the
    // kept-alive ones), depth first, children in order. nullptr when none.
    virtual GameObject* Find(std::string_view name) const = 0;
    // Roots of the active scene followed by the kept-alive roots.
    virtual std::vector<GameObject*> Roots() const = 0;

    // A new empty object under parent (nullptr: a root of the active scene).
    virtual GameObject& CreateObject(std::string name, GameObject* parent) = 0;
    // A copy of original with all its children and components, under parent, keeping the
    // original's local layout. References inside the copied tree point into the copy.
    virtual GameObject& Instantiate(const GameObject& original, GameObject* parent) = 0;
    // Removes the object and its children at the end of the frame; until then it gets no
    // further lifecycle call.
    virtual void Destroy(GameObject& object) = 0;
    // Makes a root object survive scene loads.
    virtual void KeepAlive(GameObject& object) = 0;
    virtual bool IsKeptAlive(const GameObject& object) const = 0;

    // Reports from GameObject and Behaviour.
    virtual void OnHierarchyActivated(GameObject& object) = 0;
    virtual void OnHierarchyDeactivated(GameObject& object) = 0;
    virtual void OnComponentAttached(Component& component) = 0;
    virtual void OnBehaviourEnabled(Behaviour& behaviour, bool enabled) = 0;
    virtual void AdoptRoot(std::unique_ptr<GameObject> object) = 0;
    virtual std::unique_ptr<GameObject> ReleaseRoot(GameObject& object) = 0;
};

}  // namespace ashfront
