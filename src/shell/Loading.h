#pragma once

#include "platform/reflection/TypeBuilder.h"
#include "shell/SceneHandOver.h"

namespace ashfront {

// The loading scene's hand-over to the menu. The menu music starts here and plays on into the
// menu, which therefore does not start it again.
class Loading : public SceneHandOver {
public:
    void Start() override;

    static void Reflect(TypeBuilder<Loading>& type);
};

}  // namespace ashfront
