/*
 * Keeps a slider's value inside its limits and runs the bound handlers when it changes. Both
 * setters go through Constrain, but SetValueWithoutNotify leaves the handlers alone.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/FaultGuard.h"
#include "platform/objects/GameObject.h"
#include "platform/services/Host.h"

namespace ashfront {

float Slider::Constrain(float value) const {
    // A NaN never equals itself, so left in it would count as a change on every call.
    if (std::isnan(value)) value = minValue;
    // std::clamp needs its lower bound first, so limits entered in reverse are put in order.
    value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float constrained = Constrain(value);
    // With whole numbers and a value of 3, setting 3.4 rounds back to 3 and runs nothing.
    if (constrained == value_) return;
    value_ = constrained;
    // The loop walks a copy, so a handler may edit onValueChanged while it runs.
    const std::vector<UiBinding> handlers = onValueChanged;
    for (const UiBinding& binding : handlers)
        RunGuarded(host().shell(), binding.handler, [&] { binding.Invoke(Argument(value_)); });
}

void Slider::SetValueWithoutNotify(float value) { value_ = Constrain(value); }

void Slider::Reflect(TypeBuilder<Slider>& type) {
    type.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("interactable", &Slider::interactable)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace ashfront
