/*
 * Enters the component classes a shooter level is built from into a type registry, each under a
 * name spelled like its class. The platform's shared pieces come first, then the kit's own.
 */
#include "kits/shooter/ShooterKitTypes.h"

#include "kits/shooter/AutoplayBot.h"
#include "kits/shooter/FPSCamera.h"
#include "kits/shooter/FPSMotor.h"
#include "kits/shooter/FPSPlayer.h"
#include "kits/shooter/FPSWeapons.h"
#include "kits/shooter/GrenadeWeapon.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/ImpactSounds.h"
#include "kits/shooter/KitSound.h"
#include "platform/kits/LevelLight.h"
#include "platform/kits/GroundShape.h"
#include "platform/kits/LevelSurfaces.h"
#include "platform/kits/PlayerInput.h"
#include "platform/kits/SolidBox.h"
#include "platform/reflection/TypeRegistry.h"

namespace ashfront {

void RegisterShooterKitTypes(TypeRegistry& types) {
    types.Register<PlayerInput>("PlayerInput");
    types.Register<SolidBox>("SolidBox");
    types.Register<LevelLight>("LevelLight");
    types.Register<GroundShape>("GroundShape");
    types.Register<LevelSurfaces>("LevelSurfaces");
    types.Register<FPSMotor>("FPSMotor");
    types.Register<FPSCamera>("FPSCamera");
    types.Register<FPSPlayer>("FPSPlayer");
    types.Register<FPSWeapons>("FPSWeapons");
    // Their base KitWeapon has no entry, being abstract; both kinds reflect its fields through
    // ReflectWeapon.
    types.Register<Gun>("Gun");
    types.Register<GrenadeWeapon>("GrenadeWeapon");
    // KitSound is a SoundSource, the type that the sound references of the weapons and of
    // ImpactSounds point to.
    types.Register<KitSound>("KitSound");
    types.Register<ImpactSounds>("ImpactSounds");
    types.Register<AutoplayBot>("AutoplayBot");
}

}  // namespace ashfront
