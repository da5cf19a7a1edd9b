#pragma once

#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/objects/Behaviour.h"

namespace ashfront {

class Label;

// A payment's "+25" on its way from where it was earned to the balance label it joins: it flies
// there over kSeconds, easing in as it lands, fades over the last part and then goes. It counts
// real time, so it flies over a frozen game as well. The flying label is a child of the balance
// label, so its path is an offset from that label's centre that shrinks to nothing.
class RewardFlight : public Behaviour {
public:
    static constexpr float kSeconds = 0.6f;
    // The share of the flight, at its end, over which the label fades out.
    static constexpr float kFadeShare = 0.4f;

    // Starts a flight of text onto balance, from the offset start (canvas units, y up) from its
    // centre, in the balance label's font and colour.
    static RewardFlight& Launch(Label& balance, std::string_view text, Vector2 start);

    // Where the label stands now, as an offset from the balance's centre.
    Vector2 offset() const;
    // How much of the flight has passed: 0 as it starts, 1 as it lands.
    float progress() const { return elapsed_ / kSeconds; }

    void Update() override;

private:
    void Place();

    Vector2 start_;
    float elapsed_ = 0.0f;
    Color color_;
};

}  // namespace ashfront
