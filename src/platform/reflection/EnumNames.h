#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace ashfront {

// The authored names of an enumeration's members. Specialise with
//   template <> struct EnumNames<MyEnum> { static constexpr std::array names{...pairs...}; };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires { EnumNames<E>::names; };

template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& [member, name] : EnumNames<E>::names)
        if (member == value) return name;
    return {};
}

}  // namespace ashfront
