#pragma once

#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "render/UiPointer.h"

namespace ashfront {

class Slider;
class UiSystem;
class World;

// A pointer's presses on the UI, as a phone takes them, for every back end's input: a press and
// release on the same button taps it, a press that slides off is cancelled, and a slider held
// under the pointer follows it along its length. It also keeps what the button colours show.
class UiPresses {
public:
    UiPresses(World& world, UiSystem& ui) : world_(world), ui_(ui) {}

    // Whether a press there lands on a button or slider that takes it, rather than in the level.
    bool TakesPresses(Vector2 at) const;
    void Down(Vector2 at);
    // A held slider follows the pointer; otherwise the button under it is lit.
    void Move(Vector2 at);
    void Up(Vector2 at);
    // Whether a button or a slider is held, so that the release belongs to the UI.
    bool holding() const { return pointer_.pressed != nullptr || dragged_; }
    bool dragging() const { return static_cast<bool>(dragged_); }

    // Presses the reachable button bound to the handler ("GameController.PauseGame"); false when
    // there is none on screen.
    bool PressHandler(const char* handler);

    UiPointer& pointer() { return pointer_; }
    const UiPointer& pointer() const { return pointer_; }

private:
    Slider* SliderAt(Vector2 at) const;
    void Drag(Vector2 at);
    void Hover(Vector2 at);

    World& world_;
    UiSystem& ui_;
    UiPointer pointer_;
    Ref<Slider> dragged_;
};

}  // namespace ashfront
