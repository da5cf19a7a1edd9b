/*
 * Turns paths into objects and objects into paths by handing the world's roots to ObjectPath,
 * asking for those roots anew on each call.
 */
#include "host/automation/ObjectLocator.h"

#include "host/automation/CommandError.h"
#include "host/ObjectPath.h"
#include "host/World.h"
#include "platform/objects/GameObject.h"

namespace ashfront {

std::vector<GameObject*> ObjectLocator::Roots() const { return world_.Roots(); }

GameObject* ObjectLocator::Find(std::string_view path) const {
    const std::vector<GameObject*> roots = Roots();
    return ObjectPath::Resolve(path, roots);
}

GameObject& ObjectLocator::Get(std::string_view path) const {
    GameObject* object = Find(path);
    if (!object) throw CommandError("no object at " + std::string(path));
    return *object;
}

std::string ObjectLocator::PathOf(const GameObject& object) const {
    const std::vector<GameObject*> roots = Roots();
    return ObjectPath::Of(object, roots);
}

// Climbs from the object through its parents until it meets the ancestor or runs out of parents,
// so the cost grows with depth and not with the size of the ancestor's subtree.
bool ObjectLocator::IsSelfOrDescendant(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* at = &object; at; at = at->parent())
        if (at == &ancestor) return true;
    return false;
}

}  // namespace ashfront
