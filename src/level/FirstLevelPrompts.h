#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Behaviour.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/InputAxes.h"

namespace ashfront {

// The first level teaches the controls. The first time a player plays the first level of the
// first story, short prompts show how to move, look, fire and reload, worded for the device the
// player used last (the touch controls, a mouse and keyboard, or a pad) and reworded as soon as
// that changes. Each prompt goes once the player has done what it says; when all four have gone
// the store remembers it, and no level shows them again.
class FirstLevelPrompts : public Behaviour {
public:
    enum class Lesson { Move, Look, Fire, Reload };
    static constexpr std::size_t kLessons = 4;

    // One per lesson, in the order above: each an object with a child label "Text".
    std::vector<Ref<GameObject>> prompts;

    // Metres walked, and degrees the view turned, that count as having moved and looked.
    static constexpr float kMovedMetres = 1.0f;
    static constexpr float kLookedDegrees = 20.0f;

    void Start() override;
    void Update() override;

    bool learnt(Lesson lesson) const { return learnt_[static_cast<std::size_t>(lesson)]; }
    static std::string_view Text(Lesson lesson, InputDevice device);

    static void Reflect(TypeBuilder<FirstLevelPrompts>& type);

private:
    // Whether this play is the first level with the lessons still to learn.
    bool Teaching() const;
    void Watch();
    void Show();
    // Moves the prompts still showing up into the first rows, in their order, so no gap is left
    // where a learnt one was.
    void CloseUp();

    // Each row's place, landscape and upright, as the scene laid the prompts out.
    struct Row {
        Vector2 landscape;
        Vector2 portrait;
    };
    std::vector<Row> rows_;
    std::array<bool, kLessons> learnt_{};
    bool teaching_ = false;
    bool watching_ = false;  // the start of the level has been taken in
    Ref<GameObject> player_;
    Ref<GameObject> camera_;
    Vector3 startFeet_;
    Vector3 startView_;
    int watchedSlot_ = -1;
    int watchedRounds_ = 0;
    InputDevice shownFor_ = InputDevice::MouseAndKeyboard;
    bool shown_ = false;
};

}  // namespace ashfront
