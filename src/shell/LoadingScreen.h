#pragma once

#include <string>

#include "platform/objects/Procedure.h"
#include "platform/objects/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace ashfront {

class SceneLoader;

// The loading-screen procedure that the menu and the levels share: loads a scene in the
// background and shows its progress on a bar and a percentage label, frame by frame (so it runs
// at time scale 0 too), until the new scene replaces the one that runs it.
class LoadingScreen {
public:
    // The bar is full at the loader's 0.9, where the scene waits to be switched in; the label
    // runs from 0 % to 99 % and never shows 100 %.
    static float BarFill(float loaderProgress);
    static int ShownPercent(float barFill);

    static Procedure LoadAsynchronously(SceneLoader& scenes, std::string sceneName, Ref<Image> bar, Ref<Label> label);
};

}  // namespace ashfront
