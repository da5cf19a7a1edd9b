#pragma once

#include "platform/reflection/TypeBuilder.h"
#include "shell/SceneHandOver.h"

namespace ashfront {

// The first scene's hand-over to the loading scene.
class Splash : public SceneHandOver {
public:
    void Start() override;

    static void Reflect(TypeBuilder<Splash>& type);
};

}  // namespace ashfront
