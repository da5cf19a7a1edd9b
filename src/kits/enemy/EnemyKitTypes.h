#pragma once

namespace ashfront {

class TypeRegistry;

// Registers the enemy kit's component types and the hit boxes its characters are made of.
void RegisterEnemyKitTypes(TypeRegistry& types);

}  // namespace ashfront
