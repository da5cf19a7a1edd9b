#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ashfront {

class GameObject;

// Paths name one object: names separated by '/', the first a root, each further name the first
// child of that name; "#N" is child number N; a leading "**/" finds the first name at any depth.
// Inactive objects are found too.
class ObjectPath {
public:
    static GameObject* Resolve(std::string_view path, std::span<GameObject* const> roots);
    // The path that Resolve maps back to this object, with "#N" where a name is ambiguous.
    static std::string Of(const GameObject& object, std::span<GameObject* const> roots);
};

}  // namespace ashfront
