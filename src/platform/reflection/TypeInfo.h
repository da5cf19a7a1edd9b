#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace ashfront {

class Component;
class FieldSource;
class GameObject;

// The argument a button binding passes to its method.
using Argument = std::variant<std::monostate, std::int32_t, float, std::string, bool>;
enum class ArgumentKind { None, Int, Float, String, Bool };

// Maps references into a copied object tree onto the copies.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    virtual GameObject* Map(GameObject* original) const = 0;
    virtual Component* Map(Component* original) const = 0;
};

struct FieldInfo {
    std::string name;
    std::function<void(void* object, const FieldSource& value)> read;
    std::function<void(void* object, const RefRemap& remap)> remap;  // empty for plain values
};

struct MethodInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    std::function<void(Component& target, const Argument& argument)> invoke;
};

// What the host knows of one component type: how to make and copy it, its authored fields and
// the methods a scene may bind to buttons.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // The type has one `instance` that the game reaches it through: a scene holds one at most.
    bool singleInstance = false;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
};

}  // namespace ashfront
