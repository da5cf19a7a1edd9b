#pragma once

#include <vector>

#include "input/ReachableButtons.h"

namespace ashfront {

class UiSystem;
class World;

// Keyboard and gamepad focus on the screens: the arrows or the d-pad move the selection to the
// nearest reachable button that way, and Enter or the A button presses it.
class MenuFocus {
public:
    enum class Direction { Up, Down, Left, Right };

    // With nothing reachable selected yet, the first move selects the top-left button.
    void Move(const World& world, UiSystem& ui, Direction direction);
    // Presses the selected button; false when it is not reachable now, and then selects the
    // top-left one.
    bool Activate(const World& world, UiSystem& ui);

private:
    const ReachableButtons::Reachable* Selected(const UiSystem& ui) const;

    std::vector<ReachableButtons::Reachable> reachable_;
};

}  // namespace ashfront
