#pragma once

namespace ashfront {

class GameObject;

// What the player's pointer and focus are doing to the UI, as the button colours show it: the
// button under the pointer, the one held down, and whether the selection is shown (it is while
// the player moves it with the keyboard or a gamepad).
struct UiPointer {
    const GameObject* hovered = nullptr;
    const GameObject* pressed = nullptr;
    bool showSelection = false;
};

}  // namespace ashfront
