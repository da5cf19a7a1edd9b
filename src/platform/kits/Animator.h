#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/objects/Component.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// An animation controller as the game drives it: integer parameters and triggers. What plays
// for each value is the art's business; the game only sets and reads the parameters.
class Animator : public Component {
public:
    void SetInteger(std::string_view name, std::int32_t value);
    std::int32_t GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    // A trigger stays set until the animation takes it.
    bool ConsumeTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    static void Reflect(TypeBuilder<Animator>&) {}

private:
    std::vector<std::pair<std::string, std::int32_t>> integers_;
    std::vector<std::string> triggers_;
};

}  // namespace ashfront
