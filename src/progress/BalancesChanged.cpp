#include "progress/BalancesChanged.h"

#include <algorithm>
#include <utility>

namespace ashfront {

BalancesChanged::Subscription::Subscription(Subscription&& other) noexcept
    : listeners_(std::exchange(other.listeners_, {})), id_(std::exchange(other.id_, 0)) {}

BalancesChanged::Subscription& BalancesChanged::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Cancel();
        listeners_ = std::exchange(other.listeners_, {});
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void BalancesChanged::Subscription::Cancel() {
    if (const std::shared_ptr<Listeners> listeners = listeners_.lock())
        std::erase_if(listeners->entries, [this](const Entry& entry) { return entry.id == id_; });
    listeners_.reset();
    id_ = 0;
}

BalancesChanged::Subscription BalancesChanged::Subscribe(Listener listener) {
    const std::uint64_t id = ++listeners_->lastId;
    listeners_->entries.push_back({id, std::make_shared<const Listener>(std::move(listener))});
    return Subscription(listeners_, id);
}

void BalancesChanged::Notify() const {
    // Walked by id, not by position: a listener may change the list under our feet.
    const std::uint64_t lastBefore = listeners_->lastId;
    std::uint64_t told = 0;
    for (;;) {
        // std::find_if, not the ranges form: the browser build's C++ library has no ranges yet.
        const auto next = std::find_if(listeners_->entries.begin(), listeners_->entries.end(),
                                       [&](const Entry& entry) { return entry.id > told && entry.id <= lastBefore; });
        if (next == listeners_->entries.end()) return;
        told = next->id;
        const std::shared_ptr<const Listener> listener = next->listener;  // kept alive while it runs
        (*listener)();
    }
}

}  // namespace ashfront
