/*
 * Finds the host through gameObject_, which is null until GameObject::Attach sets it.
 */
#include "platform/objects/Component.h"

#include "platform/objects/GameObject.h"

namespace ashfront {

Host& Component::host() const { return gameObject_->host(); }

}  // namespace ashfront
