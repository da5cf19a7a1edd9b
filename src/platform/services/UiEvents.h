#pragma once

#include <optional>

#include "platform/math/Vector2.h"

namespace ashfront {

class GameObject;

// The UI event system: which UI object the last tap selected, and where UI objects stand.
class UiEvents {
public:
    virtual ~UiEvents() = default;
    virtual GameObject* selectedObject() const = 0;
    virtual void SetSelectedObject(GameObject* object) = 0;
    // How far from's centre lies from to's on screen, in the units of to's canvas (y up); none
    // when either lies under no canvas.
    virtual std::optional<Vector2> OffsetBetween(const GameObject& from, const GameObject& to) const = 0;
};

}  // namespace ashfront
