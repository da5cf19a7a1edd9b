#pragma once

#include <vector>

#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/UiBinding.h"

namespace ashfront {

// A value between minValue and maxValue that the player drags.
class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    std::vector<UiBinding> onValueChanged;

    float value() const { return value_; }
    // Clamps, and runs the change handlers when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    static void Reflect(TypeBuilder<Slider>& type);

private:
    float Constrain(float value) const;
    float value_ = 0.0f;
};

}  // namespace ashfront
