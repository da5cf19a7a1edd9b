#pragma once

#include <cstdint>

#include "platform/objects/Component.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront::testing {

// A component whose bindable methods count what reaches them.
class ClickCounter : public Component {
public:
    int hits = 0;
    std::int32_t lastAmount = 0;

    void Hit() { ++hits; }
    void Add(int amount) {
        ++hits;
        lastAmount = amount;
    }

    static void Reflect(TypeBuilder<ClickCounter>& type) {
        type.Method("Hit", &ClickCounter::Hit).Method("Add", &ClickCounter::Add);
    }
};

}  // namespace ashfront::testing
