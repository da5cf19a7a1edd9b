#pragma once

namespace ashfront {

class GameObject;

// The UI event system: which UI object the last tap selected.
class UiEvents {
public:
    virtual ~UiEvents() = default;
    virtual GameObject* selectedObject() const = 0;
    virtual void SetSelectedObject(GameObject* object) = 0;
};

}  // namespace ashfront
