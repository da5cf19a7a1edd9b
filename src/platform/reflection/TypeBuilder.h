/*
 * Turns a type's Reflect function into lookup tables. Field appends a reader closure built from a
 * member pointer, and Method appends an invoker that unpacks one argument for a member function.
 * The closures take void* or Component& in place of T, so one table type serves every T, and the
 * cast back inside them relies on the caller passing an object that really is a T. RecordFields
 * runs the same Reflect for the fields alone and keeps the result.
 */
#pragma once

#include <concepts>
#include <type_traits>
#include <string>
#include <utility>

#include "platform/reflection/FieldCodec.h"
#include "platform/reflection/TypeInfo.h"

namespace ashfront {

// Lists a type's authored fields and bindable methods, in the type's own Reflect function:
//   static void Reflect(TypeBuilder<Menu>& type) {
//       type.Field("menuScreen", &Menu::menuScreen).Method("GoToMenuScreen", &Menu::GoToMenuScreen);
//   }
template <class T>
class TypeBuilder {
public:
    // The builder only refers to both vectors, so they must outlive it. With null `methods`,
    // Method calls are still accepted but record nothing.
    explicit TypeBuilder(std::vector<FieldInfo>& fields, std::vector<MethodInfo>* methods = nullptr)
        : fields_(fields), methods_(methods) {}

    // Owner is deduced apart from T because a pointer to an inherited member carries the base
    // class in its type, even when written as &T::member.
    template <class M, class Owner>
        requires std::is_base_of_v<Owner, T>
    TypeBuilder& Field(std::string name, M Owner::*member) {
        FieldInfo field{std::move(name), [member](void* object, const FieldSource& source) {
                            // A static_cast from void* adjusts no address, so the pointer passed
                            // in must have been a T* before it became void*.
                            FieldCodec<M>::Read(source, static_cast<T*>(object)->*member);
                        },
                        {}};
        // For types whose codec cannot remap, `remap` stays an empty function, so callers must
        // test it before calling.
        if constexpr (RemappableField<M>) {
            field.remap = [member](void* object, const RefRemap& remap) {
                FieldCodec<M>::Remap(static_cast<T*>(object)->*member, remap);
            };
        }
        fields_.push_back(std::move(field));
        return *this;
    }

    // A field with a rule of its own: check(value) answers an error text, empty when it holds.
    template <class M, class Owner, std::invocable<const M&> Check>
        requires std::is_base_of_v<Owner, T>
    TypeBuilder& Field(std::string name, M Owner::*member, Check check) {
        fields_.push_back({std::move(name),
                           [member, check](void* object, const FieldSource& source) {
                               M& value = static_cast<T*>(object)->*member;
                               FieldCodec<M>::Read(source, value);
                               // The check runs on the value already stored in the object, so when
                               // Fail throws, the field keeps the refused value.
                               if (std::string error = check(value); !error.empty()) source.Fail(error);
                           },
                           {}});
        return *this;
    }

    TypeBuilder& Method(std::string name, void (T::*method)()) {
        return AddMethod(std::move(name), ArgumentKind::None,
                         [method](Component& target, const Argument&) { (static_cast<T&>(target).*method)(); });
    }
    TypeBuilder& Method(std::string name, void (T::*method)(int)) {
        return AddMethod(std::move(name), ArgumentKind::Int, [method](Component& target, const Argument& argument) {
            (static_cast<T&>(target).*method)(ArgumentAs<std::int32_t>(argument));
        });
    }
    TypeBuilder& Method(std::string name, void (T::*method)(float)) {
        return AddMethod(std::move(name), ArgumentKind::Float, [method](Component& target, const Argument& argument) {
            (static_cast<T&>(target).*method)(ArgumentAs<float>(argument));
        });
    }
    TypeBuilder& Method(std::string name, void (T::*method)(bool)) {
        return AddMethod(std::move(name), ArgumentKind::Bool, [method](Component& target, const Argument& argument) {
            (static_cast<T&>(target).*method)(ArgumentAs<bool>(argument));
        });
    }
    TypeBuilder& Method(std::string name, void (T::*method)(const std::string&)) {
        return AddMethod(std::move(name), ArgumentKind::String, [method](Component& target, const Argument& argument) {
            (static_cast<T&>(target).*method)(ArgumentAs<std::string>(argument));
        });
    }

private:
    // Does no conversion between alternatives: an Int argument of 3 read as float gives 0.0, not
    // 3.0. A mismatch or an absent argument yields zero, false or an empty string.
    template <class A>
    static A ArgumentAs(const Argument& argument) {
        if (const A* value = std::get_if<A>(&argument)) return *value;
        return A{};
    }

    template <class Invoke>
    TypeBuilder& AddMethod(std::string name, ArgumentKind kind, Invoke invoke) {
        if (methods_) methods_->push_back({std::move(name), kind, std::move(invoke)});
        return *this;
    }

    std::vector<FieldInfo>& fields_;
    std::vector<MethodInfo>* methods_;
};

template <class T>
const std::vector<FieldInfo>& RecordFields() {
    // Built on the first call and kept for the run, so the returned reference and pointers to its
    // entries stay valid.
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> built;
        TypeBuilder<T> builder(built);
        T::Reflect(builder);
        return built;
    }();
    return fields;
}

}  // namespace ashfront
