/*
 * Turns pointer events into slider drags, button taps and the highlight kept in pointer_. Down
 * lets a pointer take the slider or button under it and remembers it as the holder. Until that
 * pointer's Up, the other pointers' events change nothing. PressHandler goes round the pointers
 * and presses a button by its binding.
 */
#include "input/UiPresses.h"

#include <algorithm>

#include "host/UiSystem.h"
#include "host/World.h"
#include "input/ReachableButtons.h"
#include "platform/objects/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace ashfront {

Slider* UiPresses::SliderAt(Vector2 at) const {
    const UiSystem::TapResult hit = ui_.HitTest(at);
    // The climb through the parents lets a touch on a part inside a slider find the slider; a
    // button under the point rules sliders out.
    for (const GameObject* object = hit.target; object && !hit.button; object = object->parent())
        if (Slider* slider = object->GetComponent<Slider>(); slider && slider->interactable) return slider;
    return nullptr;
}

bool UiPresses::TakesPresses(Vector2 at) const {
    const Button* button = ui_.HitTest(at).button;
    return (button && button->interactable) || SliderAt(at);
}

void UiPresses::Down(Vector2 at, std::int64_t pointer) {
    if (holding()) return;
    holder_ = pointer;
    pointer_.showSelection = false;
    if (Slider* slider = SliderAt(at)) {
        dragged_ = Ref<Slider>(*slider);
        Drag(at);
        return;
    }
    const UiSystem::TapResult hit = ui_.HitTest(at);
    // A press on nothing pressable leaves this null, so nothing is held and another pointer may
    // press.
    pointer_.pressed = hit.button && hit.button->interactable ? &hit.button->gameObject() : nullptr;
    pointer_.hovered = pointer_.pressed;
}

void UiPresses::Move(Vector2 at, std::int64_t pointer) {
    if (holding() && pointer != holder_) return;
    if (dragged_)
        Drag(at);
    else
        Hover(at);
}

void UiPresses::Drag(Vector2 at) {
    Slider* slider = dragged_.get();
    const auto rect = slider ? ui_.ScreenRectOf(slider->gameObject()) : std::nullopt;
    if (!rect || rect->w <= 0.0f || rect->h <= 0.0f) return;
    // Along the longer side, as it is drawn: left to right, or bottom to top.
    const float share = rect->h > rect->w ? (rect->y + rect->h - at.y) / rect->h : (at.x - rect->x) / rect->w;
    // For a slider from 0 to 10 drawn 200 pixels wide from x 100, a pointer at 150 sets 2.5 and
    // one at 350 sets 10.
    slider->SetValue(slider->minValue + std::clamp(share, 0.0f, 1.0f) * (slider->maxValue - slider->minValue));
}

void UiPresses::Up(Vector2 at, std::int64_t pointer) {
    if (!Holds(pointer)) return;
    dragged_ = Ref<Slider>();
    const GameObject* pressed = pointer_.pressed;
    // Cleared before the tap, so whatever the tap sets off finds no button held.
    pointer_.pressed = nullptr;
    // A lifted finger, unlike the mouse, is over nothing: the button it tapped is lit no longer.
    if (pointer != kMouse) pointer_.hovered = nullptr;
    const UiSystem::TapResult hit = ui_.HitTest(at);
    // Sliding off the button before letting go cancels the press.
    if (pressed && hit.button && &hit.button->gameObject() == pressed) ui_.Tap(at);
}

void UiPresses::Hover(Vector2 at) {
    pointer_.showSelection = false;
    const UiSystem::TapResult hit = ui_.HitTest(at);
    pointer_.hovered = hit.button && hit.button->interactable ? &hit.button->gameObject() : nullptr;
}

bool UiPresses::PressHandler(const char* handler) {
    Button* button = ReachableButtons::WithHandler(world_, ui_, handler);
    if (!button) return false;
    ui_.Press(*button);
    return true;
}

}  // namespace ashfront
