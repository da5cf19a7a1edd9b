/*
 * Stores click handlers as UiBindings in onClick and runs them in the order they were added, each
 * under its own guard.
 */
#include "platform/ui/Button.h"

#include "platform/objects/FaultGuard.h"
#include "platform/objects/GameObject.h"
#include "platform/services/Host.h"

namespace ashfront {

void Button::AddListener(std::string handler, std::function<void()> listener) {
    UiBinding binding;
    binding.handler = std::move(handler);
    binding.listener = std::move(listener);
    onClick.push_back(std::move(binding));
}

void Button::Click() {
    // A handler may add or remove handlers of this very button; walk a snapshot.
    const std::vector<UiBinding> handlers = onClick;
    // Since the loop walks the copy, a handler added during this click first runs at the next one,
    // and one removed during it still gets its turn.
    for (const UiBinding& binding : handlers)
        RunGuarded(host().shell(), binding.handler, [&] { binding.Invoke({}); });
}

void Button::Reflect(TypeBuilder<Button>& type) {
    type.Field("interactable", &Button::interactable)
        .Field("colors", &Button::colors)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("onClick", &Button::onClick);
}

}  // namespace ashfront
