/*
 * Finds the host through the owning object, so attachment must come first.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"

namespace ashfront {

Host& Component::host() const { return gameObject_->host(); }

}  // namespace ashfront
