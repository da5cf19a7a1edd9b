#pragma once

#include <cstdint>

#include "input/UiPointer.h"
#include "platform/math/Vector2.h"
#include "platform/objects/Ref.h"

namespace ashfront {

class Slider;
class UiSystem;
class World;

// Pointers' presses on the UI, as a phone takes them, for every back end's input: a press and
// release on the same button taps it, a press that slides off is cancelled, and a slider held
// under the pointer follows it along its length. The mouse and each finger are pointers of their
// own: while one holds a button or a slider, the others' presses, moves and releases leave it
// alone. It also keeps what the button colours show.
class UiPresses {
public:
    static constexpr std::int64_t kMouse = -1;

    UiPresses(World& world, UiSystem& ui) : world_(world), ui_(ui) {}

    // Whether a press there lands on a button or slider that takes it, rather than in the level.
    bool TakesPresses(Vector2 at) const;
    void Down(Vector2 at, std::int64_t pointer = kMouse);
    // A held slider follows its pointer; otherwise the button under the pointer is lit.
    void Move(Vector2 at, std::int64_t pointer = kMouse);
    void Up(Vector2 at, std::int64_t pointer = kMouse);
    // Whether this pointer holds a button or a slider, so that its moves and release belong to
    // the UI.
    bool Holds(std::int64_t pointer) const { return holding() && holder_ == pointer; }
    bool dragging() const { return static_cast<bool>(dragged_); }

    // Presses the reachable button bound to the handler ("GameController.PauseGame"); false when
    // there is none on screen.
    bool PressHandler(const char* handler);

    UiPointer& pointer() { return pointer_; }
    const UiPointer& pointer() const { return pointer_; }

private:
    bool holding() const { return pointer_.pressed != nullptr || dragged_; }
    Slider* SliderAt(Vector2 at) const;
    void Drag(Vector2 at);
    void Hover(Vector2 at);

    World& world_;
    UiSystem& ui_;
    UiPointer pointer_;
    Ref<Slider> dragged_;
    std::int64_t holder_ = kMouse;
};

}  // namespace ashfront
