#pragma once

#include "platform/objects/Ref.h"

namespace ashfront {

class GameObject;
class Host;

// Anything attached to a GameObject: UI elements, kit parts, behaviours.
class Component : public Tracked {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Host& host() const;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

}  // namespace ashfront
