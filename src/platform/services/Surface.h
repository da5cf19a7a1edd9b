#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "platform/reflection/EnumNames.h"

namespace ashfront {

// What a surface is made of: a prop's, from its model's extras; a level's ground and plain boxes,
// from the level. Footsteps pick their sound by it, and a bullet its effect, hole and sound.
enum class Surface { Metal, Concrete, Stone, Sand, Earth, Wood, Water, Fabric, Flesh };

// The names the art and the scenes give them.
template <>
struct EnumNames<Surface> {
    static constexpr std::array names{std::pair{Surface::Metal, std::string_view("metal")},
                                      std::pair{Surface::Concrete, std::string_view("concrete")},
                                      std::pair{Surface::Stone, std::string_view("stone")},
                                      std::pair{Surface::Sand, std::string_view("sand")},
                                      std::pair{Surface::Earth, std::string_view("earth")},
                                      std::pair{Surface::Wood, std::string_view("wood")},
                                      std::pair{Surface::Water, std::string_view("water")},
                                      std::pair{Surface::Fabric, std::string_view("fabric")},
                                      std::pair{Surface::Flesh, std::string_view("flesh")}};
};

}  // namespace ashfront
