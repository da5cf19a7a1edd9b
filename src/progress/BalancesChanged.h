#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ashfront {

// Tells whoever shows the player's balances that the ledger has just written one, so that the
// code that pays or charges never has to know which screens show them.
//
// A listener is told for as long as the Subscription it was given lives: destroying or
// cancelling that token ends it, and a token that outlives the signal ends harmlessly. Copies
// start empty, as the copy of a component does: a cloned ledger has no listeners, and a cloned
// screen subscribes for itself.
class BalancesChanged {
    struct Listeners;

public:
    using Listener = std::function<void()>;

    class Subscription {
    public:
        Subscription() = default;
        Subscription(const Subscription&) {}
        Subscription& operator=(const Subscription&) { return *this; }
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription() { Cancel(); }

        void Cancel();

    private:
        friend class BalancesChanged;
        Subscription(std::weak_ptr<Listeners> listeners, std::uint64_t id) : listeners_(std::move(listeners)), id_(id) {}

        std::weak_ptr<Listeners> listeners_;
        std::uint64_t id_ = 0;
    };

    BalancesChanged() = default;
    BalancesChanged(const BalancesChanged&) {}
    BalancesChanged& operator=(const BalancesChanged&) { return *this; }

    [[nodiscard]] Subscription Subscribe(Listener listener);
    // Tells every listener once, in the order they subscribed. A listener may subscribe or cancel
    // while being told: one cancelled meanwhile is not told, one added meanwhile waits for the
    // next change.
    void Notify() const;

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<const Listener> listener;
    };
    struct Listeners {
        std::vector<Entry> entries;
        std::uint64_t lastId = 0;
    };

    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
};

}  // namespace ashfront
