/*
 * Turns authored values into typed C++ fields, and re-points references after a tree of objects
 * has been copied. The field's type picks a FieldCodec specialization at compile time; its Read
 * converts a FieldSource into the value and reports bad data through Fail. Vectors, optionals and
 * records call the codecs of what they hold, so a vector of records is read by recursion. Code
 * after a Fail call relies on it not returning.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"
#include "platform/reflection/EnumNames.h"
#include "platform/reflection/FieldSource.h"
#include "platform/reflection/TypeInfo.h"
#include "platform/services/Picture.h"

namespace ashfront {

class GameObject;
template <class T> class TypeBuilder;

// A plain record read from authored data: it lists its fields with
//   static void Reflect(TypeBuilder<Record>& type);
template <class T>
concept ReflectedRecord = requires(TypeBuilder<T>& builder) { T::Reflect(builder); } && !std::is_base_of_v<Component, T>;

// Declared ahead of the codecs because the record codec below calls it.
template <class T>
const std::vector<FieldInfo>& RecordFields();

std::string DemangledTypeName(const std::type_info& type);

// How an authored value fills a field of type T, and how a copied tree re-points it.
template <class T>
struct FieldCodec;

// The codecs for plain values define no Remap, so RemappableField is false for them and a copied
// value needs no further step.
template <>
struct FieldCodec<std::int32_t> {
    static void Read(const FieldSource& source, std::int32_t& value) { value = source.AsInt(); }
};
template <>
struct FieldCodec<float> {
    static void Read(const FieldSource& source, float& value) { value = source.AsFloat(); }
};
template <>
struct FieldCodec<bool> {
    static void Read(const FieldSource& source, bool& value) { value = source.AsBool(); }
};
template <>
struct FieldCodec<std::string> {
    static void Read(const FieldSource& source, std::string& value) { value = source.AsString(); }
};
template <>
struct FieldCodec<Picture> {
    static void Read(const FieldSource& source, Picture& value) { value = source.AsPicture(); }
};

namespace detail {
// N is deduced from the caller's array, so passing float v[3] asks for exactly three elements.
template <std::size_t N>
void ReadFloats(const FieldSource& source, float (&out)[N], std::string_view what) {
    // The count is checked before any write, which keeps out[i++] inside the array and leaves no
    // slot unset.
    if (source.ArraySize() != N) source.Fail("expected " + std::string(what));
    std::size_t i = 0;
    source.ForEachElement([&](const FieldSource& element) { out[i++] = element.AsFloat(); });
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
    static void Read(const FieldSource& source, Vector2& value) {
        float v[2];
        detail::ReadFloats(source, v, "[x, y]");
        value = {v[0], v[1]};
    }
};
template <>
struct FieldCodec<Vector3> {
    static void Read(const FieldSource& source, Vector3& value) {
        float v[3];
        detail::ReadFloats(source, v, "[x, y, z]");
        value = {v[0], v[1], v[2]};
    }
};
// Authored as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    // Takes three angles, so four raw quaternion components fail the length check.
    static void Read(const FieldSource& source, Quaternion& value) {
        float v[3];
        detail::ReadFloats(source, v, "Euler angles [x, y, z]");
        value = Quaternion::Euler({v[0], v[1], v[2]});
    }
};
// Authored as [r, g, b, a], each 0..1.
template <>
struct FieldCodec<Color> {
    // Alpha must be written out: [1, 0, 0] has three elements and is refused.
    static void Read(const FieldSource& source, Color& value) {
        float v[4];
        detail::ReadFloats(source, v, "a colour [r, g, b, a]");
        value = {v[0], v[1], v[2], v[3]};
    }
};

template <NamedEnum E>
struct FieldCodec<E> {
    static void Read(const FieldSource& source, E& value) {
        const std::string name = source.AsString();
        // Names must match exactly, case included, and value is not touched until one does.
        for (const auto& [member, memberName] : EnumNames<E>::names) {
            if (memberName == name) {
                value = member;
                return;
            }
        }
        // The separator goes in front of every name but the first, giving a list such as "A, B, C"
        // for the message.
        std::string known;
        for (const auto& [member, memberName] : EnumNames<E>::names)
            known += (known.empty() ? "" : ", ") + std::string(memberName);
        source.Fail("unknown name \"" + name + "\" (expected one of " + known + ")");
    }
};

// A value that may go unsaid: left empty when the scene does not name it.
template <class T>
struct FieldCodec<std::optional<T>> {
    static void Read(const FieldSource& source, std::optional<T>& value) {
        // Reads into a local first, so value changes only after the inner codec has finished. T
        // must be default constructible.
        T read{};
        FieldCodec<T>::Read(source, read);
        value = read;
    }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static void Read(const FieldSource& source, Ref<GameObject>& value) { value = Ref<GameObject>(source.AsObject()); }
    // get() yields null for a reference that is empty or whose object is gone, so Map can be
    // handed a null pointer.
    static void Remap(Ref<GameObject>& value, const RefRemap& remap) { value = Ref<GameObject>(remap.Map(value.get())); }
};

// Authored as the path of the object that carries the component.
template <class C>
    requires std::is_base_of_v<Component, C>
struct FieldCodec<Ref<C>> {
    static void Read(const FieldSource& source, Ref<C>& value) {
        GameObject* object = source.AsObject();
        // A null object is accepted as an empty reference; an object without the wanted component
        // is an error.
        if (!object) {
            value = nullptr;
            return;
        }
        // GetComponent matches by dynamic_cast, so a class derived from C counts too, and the
        // first one attached wins when several match.
        C* component = object->template GetComponent<C>();
        if (!component) source.Fail("the object has no component of type " + DemangledTypeName(typeid(C)));
        value = Ref<C>(component);
    }
    static void Remap(Ref<C>& value, const RefRemap& remap) {
        // Map is called with the Component base pointer, and the cast back to C is unchecked: it
        // relies on Map answering a C or null.
        value = Ref<C>(static_cast<C*>(remap.Map(static_cast<Component*>(value.get()))));
    }
};

template <>
struct FieldCodec<UiBinding> {
    static void Read(const FieldSource& source, UiBinding& value) { value = source.AsBinding(); }
    // Only the target is re-pointed; the rest of the binding stays as it was read.
    static void Remap(UiBinding& value, const RefRemap& remap) { value.target = Ref<Component>(remap.Map(value.target.get())); }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void Read(const FieldSource& source, std::vector<E>& value) {
        // Authored elements replace what was there: a default of two entries and an authored list
        // of three ends as three, not five.
        value.clear();
        value.reserve(source.ArraySize());
        // Each element is default constructed in place and then filled by its own codec, so E
        // needs a default constructor.
        source.ForEachElement([&](const FieldSource& element) { FieldCodec<E>::Read(element, value.emplace_back()); });
    }
    // Exists only when the element's codec has a Remap: a vector of Ref<GameObject> qualifies, a
    // vector of float does not.
    static void Remap(std::vector<E>& value, const RefRemap& remap)
        requires requires(E& e) { FieldCodec<E>::Remap(e, remap); }
    {
        for (E& element : value) FieldCodec<E>::Remap(element, remap);
    }
};

// A record: every field it declares must be there, and nothing else.
template <ReflectedRecord R>
struct FieldCodec<R> {
    static void Read(const FieldSource& source, R& value) {
        const auto& fields = RecordFields<R>();
        // Unknown names are refused before any field is read. With fields a and b, data holding a
        // and c fails on c, with the record still unchanged.
        source.ForEachMemberName([&](std::string_view name) {
            for (const FieldInfo& field : fields)
                if (field.name == name) return;
            source.Member(name)->Fail("unknown field \"" + std::string(name) + "\"");
        });
        for (const FieldInfo& field : fields) {
            const FieldSource* member = source.Member(field.name);
            // The read below dereferences member, so a missing field must end here.
            if (!member) source.Fail("missing field \"" + field.name + "\"");
            // The reader gets the address of the whole record, not of the field.
            field.read(&value, *member);
        }
    }
    // A record's references re-point into a copied tree just as a component's own do.
    static void Remap(R& value, const RefRemap& remap) {
        // Fields without a remap function hold nothing to re-point and are skipped.
        for (const FieldInfo& field : RecordFields<R>())
            if (field.remap) field.remap(&value, remap);
    }
};

// True when FieldCodec<T> has a usable Remap. Records always pass, even those without references,
// since their Remap is unconditional.
template <class T>
concept RemappableField = requires(T& value, const RefRemap& remap) { FieldCodec<T>::Remap(value, remap); };

}  // namespace ashfront
