/*
 * Enters three component classes in the registry it is given, each under a string equal to its
 * class name.
 */
#include "kits/enemy/EnemyKitTypes.h"

#include "kits/enemy/EnemyAI.h"
#include "kits/enemy/EnemyDamage.h"
#include "platform/kits/HitBox.h"
#include "platform/reflection/TypeRegistry.h"

namespace ashfront {

void RegisterEnemyKitTypes(TypeRegistry& types) {
    types.Register<HitBox>("HitBox");
    types.Register<EnemyDamage>("EnemyDamage");
    types.Register<EnemyAI>("EnemyAI");
}

}  // namespace ashfront
