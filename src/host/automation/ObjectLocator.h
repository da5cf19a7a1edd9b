#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ashfront {

class GameObject;
class World;

// The objects of the running game as the protocol names them: by path, over the active scene's
// roots followed by the kept-alive ones, inactive objects included.
class ObjectLocator {
public:
    explicit ObjectLocator(const World& world) : world_(world) {}

    std::vector<GameObject*> Roots() const;
    // nullptr when the path names nothing.
    GameObject* Find(std::string_view path) const;
    // Throws CommandError "no object at PATH" when the path names nothing.
    GameObject& Get(std::string_view path) const;
    std::string PathOf(const GameObject& object) const;

    static bool IsSelfOrDescendant(const GameObject& object, const GameObject& ancestor);

private:
    const World& world_;
};

}  // namespace ashfront
