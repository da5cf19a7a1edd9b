#pragma once

namespace ashfront {

class TypeRegistry;

// Registers the shooter kit's component types and the shared pieces of level content it brings
// (PlayerInput, SolidBox).
void RegisterShooterKitTypes(TypeRegistry& types);

}  // namespace ashfront
