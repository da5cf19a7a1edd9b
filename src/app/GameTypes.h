#pragma once

namespace ashfront {

class TypeRegistry;

// Registers every component type that a scene file may name.
void RegisterGameTypes(TypeRegistry& types);

}  // namespace ashfront
