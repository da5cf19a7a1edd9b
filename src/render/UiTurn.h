#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "host/UiSystem.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace ashfront {

class GameObject;

// How the rotations of a UI object and of its parents under the canvas turn it on screen: each
// about its own pivot, seen straight on as the screen overlay shows them, so a turn about the
// vertical axis narrows the object and one about the screen's axis spins it.
class UiTurn {
public:
    // Nothing when neither the object nor a parent of it under its canvas is rotated. rect: where
    // the object itself lies on screen.
    static std::optional<UiTurn> Of(const GameObject& object, const UiSystem::ScreenRect& rect, const UiSystem& ui);

    // The corners of a screen rectangle, turned: top left, top right, bottom left, bottom right.
    std::array<Vector2, 4> Corners(const UiSystem::ScreenRect& rect) const;

private:
    // Nested turns deeper than this are rare in a menu; the outer ones beyond it are dropped.
    static constexpr std::size_t kMostSteps = 8;
    struct Step {
        Quaternion rotation;
        Vector3 pivot;  // on screen, y up, so that rotations keep their handedness
    };
    std::array<Step, kMostSteps> steps_{};  // the object's own first
    std::size_t count_ = 0;
};

}  // namespace ashfront
