#pragma once

#include <string_view>
#include <vector>

#include "host/UiSystem.h"

namespace ashfront {

class Button;
class World;

// The buttons a player could press right now: shown, pressable, on screen and not covered at
// their centre by anything else that takes taps. Focus moves among them, and Esc or a lost
// window focus finds the pause and resume buttons among them.
class ReachableButtons {
public:
    struct Reachable {
        Button* button = nullptr;
        UiSystem::ScreenRect rect;
    };

    // Refills out with every reachable button, in the scene's order.
    static void Collect(const World& world, const UiSystem& ui, std::vector<Reachable>& out);
    // The first reachable button with a click handler "Class.Method"; nullptr when none is.
    static Button* WithHandler(const World& world, const UiSystem& ui, std::string_view handler);
};

}  // namespace ashfront
