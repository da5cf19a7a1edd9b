#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBinding.h"

namespace ashfront {

// Takes the taps that land on its own graphics or its children's, and runs its click handlers
// while it is pressable.
class Button : public Component {
public:
    bool interactable = true;
    ColorBlock colors;
    Ref<Image> targetGraphic;
    std::vector<UiBinding> onClick;

    void AddListener(std::string handler, std::function<void()> listener);
    // Runs every click handler; a fault in one is logged and the others still run.
    void Click();

    static void Reflect(TypeBuilder<Button>& type);
};

}  // namespace ashfront
