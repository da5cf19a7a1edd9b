#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/objects/Ref.h"
#include "platform/ui/Label.h"

namespace ashfront {

class Host;

// Shows what each payment into a balance paid: a "+N" flies from the button the player pressed
// (or from under the balance, when none is on screen) to that balance's label on the screen on
// show. It remembers the balances as last painted to tell a payment from a charge.
class RewardFlights {
public:
    // The labels that show one balance, one per screen header.
    struct Balance {
        std::string_view key;
        std::vector<Ref<Label>> labels;
    };

    void Watch(std::initializer_list<Balance> balances, Host& host);
    // Compares the store with what was painted last and starts a flight for each balance that grew.
    void Launch(Host& host);

private:
    struct Watched {
        Balance balance;
        std::int32_t shown = 0;
    };
    std::vector<Watched> watched_;
};

}  // namespace ashfront
