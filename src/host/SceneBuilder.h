#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ashfront {

class AuthoredFiles;
class GameObject;
class Host;
class PictureLibrary;
class TypeRegistry;
class World;

// Turns a scene document into objects: first the whole tree with its components, then every
// authored field, references included. No lifecycle call runs here. A bad document throws
// FieldError naming the file and the JSON pointer.
//
// {"objects": [{"name": "Menu", "active": true, "tag": "Untagged", "layer": 0,
//               "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],
//               "components": [{"type": "Menu", "menuScreen": "Canvas/menuScreen"}],
//               "children": [...]}]}
class SceneBuilder {
public:
    // Scene trees go no deeper than this; building, activation and destruction walk them
    // recursively, so a deeper tree is refused rather than left to exhaust the stack.
    static constexpr std::size_t kMaxObjectDepth = 64;

    SceneBuilder(Host& host, World& world, const TypeRegistry& types, PictureLibrary& pictures, AuthoredFiles& files)
        : host_(host), world_(world), types_(types), pictures_(pictures), files_(files) {}

    std::vector<std::unique_ptr<GameObject>> Build(const nlohmann::json& document, const std::string& file);

private:
    struct PendingFields;
    // A type with one class-wide instance comes once a scene. The pointer names the second copy,
    // in the file's order, and the message the first.
    static void RefuseSecondInstances(const std::vector<PendingFields>& pending, const std::string& file);
    std::unique_ptr<GameObject> BuildObject(const nlohmann::json& node, const std::string& file, const std::string& pointer,
                                            std::size_t depth, std::vector<PendingFields>& pending);

    Host& host_;
    World& world_;
    const TypeRegistry& types_;
    PictureLibrary& pictures_;
    AuthoredFiles& files_;
};

}  // namespace ashfront
