/*
 * Turns a path into an object and an object into a path. Resolve picks a starting object among the
 * roots and then goes down one child per step, while Of climbs the parents and writes the steps
 * from the root down. Both count "#N" from zero in the current order of roots or children, so a
 * stored path with such a step goes stale when that order changes.
 */
#include "host/ObjectPath.h"

#include <charconv>
#include <vector>

#include "platform/objects/GameObject.h"

namespace ashfront {

namespace {

// `index` means something only when this returns true. "#12" gives 12; "#", "#-1" and "#1a" are
// refused, and the callers then try them as names.
bool ParseIndex(std::string_view step, std::size_t& index) {
    if (step.size() < 2 || step[0] != '#') return false;
    auto [end, error] = std::from_chars(step.data() + 1, step.data() + step.size(), index);
    return error == std::errc() && end == step.data() + step.size();
}

// Depth first, the object before its children, so a match deep under the first child wins over the
// second child itself.
GameObject* FindDeep(GameObject& object, std::string_view name) {
    if (object.name() == name) return &object;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (GameObject* found = FindDeep(object.child(i), name)) return found;
    return nullptr;
}

// "#N", built up in place: GCC 12 at -O3 sees a bogus overlap in '"#" + std::to_string(n)'.
std::string IndexStep(std::size_t index) {
    std::string step(1, '#');
    step += std::to_string(index);
    return step;
}

// An index past the last child gives null; it is not tried again as a name.
GameObject* Child(const GameObject& parent, std::string_view step) {
    std::size_t index = 0;
    if (ParseIndex(step, index)) return index < parent.childCount() ? &parent.child(index) : nullptr;
    return parent.FindChild(step);
}

}  // namespace

GameObject* ObjectPath::Resolve(std::string_view path, std::span<GameObject* const> roots) {
    if (path.empty()) return nullptr;
    bool anyDepth = false;
    if (path.starts_with("**/")) {
        anyDepth = true;
        path.remove_prefix(3);
    }
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (first.empty()) return nullptr;

    GameObject* current = nullptr;
    std::size_t index = 0;
    if (!anyDepth && ParseIndex(first, index)) {
        current = index < roots.size() ? roots[index] : nullptr;
    } else {
        for (GameObject* root : roots) {
            current = anyDepth ? FindDeep(*root, first) : (root->name() == first ? root : nullptr);
            if (current) break;
        }
    }
    while (current && !rest.empty()) {
        const std::size_t next = rest.find('/');
        const std::string_view step = rest.substr(0, next);
        if (step.empty()) return nullptr;
        current = Child(*current, step);
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    return current;
}

std::string ObjectPath::Of(const GameObject& object, std::span<GameObject* const> roots) {
    std::vector<const GameObject*> chain;
    for (const GameObject* at = &object; at; at = at->parent()) chain.push_back(at);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const GameObject* node = *it;
        std::string step = node->name();
        // A name that an earlier sibling also bears, or that has a slash, is written as "#N".
        bool ambiguous = step.empty() || step.find('/') != std::string::npos || step.starts_with('#');
        if (const GameObject* parent = node->parent()) {
            // FindChild answers the first child of that name, so of the children Label, Button,
            // Button the last is written "#2" and the others by name.
            ambiguous = ambiguous || parent->FindChild(step) != node;
            if (ambiguous) step = IndexStep(static_cast<std::size_t>(node->siblingIndex()));
        } else {
            // A root has no parent to ask, so its position and the first bearer of its name are
            // looked up in `roots`.
            std::size_t rootIndex = 0;
            GameObject* firstNamed = nullptr;
            for (std::size_t i = 0; i < roots.size(); ++i) {
                if (roots[i] == node) rootIndex = i;
                if (!firstNamed && roots[i]->name() == node->name()) firstNamed = roots[i];
            }
            if (ambiguous || firstNamed != node) step = IndexStep(rootIndex);
        }
        if (!path.empty()) path += '/';
        path += step;
    }
    return path;
}

}  // namespace ashfront
