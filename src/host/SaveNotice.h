#pragma once

#include <string_view>

#include "platform/objects/Ref.h"

namespace ashfront {

class GameObject;
class Label;
class ObjectRuntime;

// A line of small print at the top of the screen that tells the player about their saved
// progress ("Progress restored from ...", "Progress cannot be saved: ...") for a few seconds,
// over any scene and under the adverts (SaveNotice/Strip/Text). It takes no taps. Built at its first use, and again
// should anything have destroyed it.
class SaveNotice {
public:
    static constexpr int kSortOrder = 900;
    static constexpr float kSecondsShown = 6.0f;

    explicit SaveNotice(ObjectRuntime& objects) : objects_(objects) {}

    void Show(std::string_view text);
    // Counts down the time the notice stays up, in unscaled seconds.
    void Advance(float seconds);

private:
    void Build();

    ObjectRuntime& objects_;
    Ref<GameObject> root_;
    Ref<Label> text_;
    float secondsLeft_ = 0.0f;
};

}  // namespace ashfront
