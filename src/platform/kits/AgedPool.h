#pragma once

#include <array>
#include <cstddef>

namespace ashfront {

// A fixed number of short-lived things (impacts, bullet holes, tracers) that age on game time
// and retire at the end of their life. It never allocates: when every slot is taken, the oldest
// makes way for the newcomer, so a long fight leaves the latest ones standing.
template <class T, std::size_t Capacity>
class AgedPool {
public:
    struct Entry {
        T value{};
        float age = 0.0f;
        bool live = false;
    };

    static constexpr std::size_t capacity() { return Capacity; }

    explicit AgedPool(float lifeSeconds) : life_(lifeSeconds) {}

    void Spawn(const T& value) {
        Entry* slot = &entries_[0];
        for (Entry& entry : entries_) {
            if (!entry.live) {
                slot = &entry;
                break;
            }
            if (entry.age > slot->age) slot = &entry;
        }
        *slot = {value, 0.0f, true};
    }

    void Advance(float seconds) {
        for (Entry& entry : entries_) {
            if (!entry.live) continue;
            entry.age += seconds;
            if (entry.age >= life_) entry.live = false;
        }
    }

    void Clear() {
        for (Entry& entry : entries_) entry.live = false;
    }

    float lifeSeconds() const { return life_; }
    std::size_t liveCount() const {
        std::size_t count = 0;
        for (const Entry& entry : entries_) count += entry.live ? 1 : 0;
        return count;
    }
    // Every slot, live or not, in no particular order.
    const std::array<Entry, Capacity>& entries() const { return entries_; }

private:
    float life_;
    std::array<Entry, Capacity> entries_{};
};

}  // namespace ashfront
