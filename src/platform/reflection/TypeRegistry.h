/*
 * Keeps one TypeInfo per registered component type and finds it by scene name or by C++ type.
 * Register fills the entry through the type's own Reflect before filing it in both maps, so a
 * lookup never meets a half-built entry.
 */
#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/reflection/TypeInfo.h"

namespace ashfront {

// Every component type a scene file may name, in one place.
template <class T>
concept ReflectedComponent = std::is_base_of_v<Component, T> && requires(TypeBuilder<T>& builder) { T::Reflect(builder); };

// A type that the game reaches through its one class-wide `instance`.
template <class T>
concept HasSingleInstance = std::same_as<std::remove_cvref_t<decltype(T::instance)>, Ref<T>>;

class TypeRegistry {
public:
    template <ReflectedComponent T>
    void Register(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        info->singleInstance = HasSingleInstance<T>;
        info->create = [] { return std::make_unique<T>(); };
        // The cast is unchecked: the original must be a T, so callers pick the TypeInfo by the
        // object's own type.
        info->clone = [](const Component& original) { return std::make_unique<T>(static_cast<const T&>(original)); };
        TypeBuilder<T> builder(info->fields, &info->methods);
        T::Reflect(builder);
        // Tested before either map changes, so a duplicate name throws and leaves the registry as
        // it was.
        if (byName_.contains(name)) throw std::logic_error("component type \"" + name + "\" registered twice");
        // Must come before the next line, which moves `info` away and leaves it null.
        byType_.emplace(info->type, info.get());
        byName_.emplace(std::move(name), std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const {
        auto found = byName_.find(std::string(name));
        return found == byName_.end() ? nullptr : found->second.get();
    }
    const TypeInfo* Find(const std::type_info& type) const {
        // Matches the exact type only; an entry for a base class does not answer for a class
        // derived from it.
        auto found = byType_.find(type);
        return found == byType_.end() ? nullptr : found->second;
    }
    const TypeInfo* Find(const Component& component) const { return Find(typeid(component)); }

private:
    // Owns the entries. Each sits in its own allocation, so the pointers in byType_ survive a
    // rehash.
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace ashfront
