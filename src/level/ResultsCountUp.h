#pragma once

#include <cstdint>
#include <vector>

#include "platform/objects/Behaviour.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/AudioClip.h"
#include "platform/ui/Label.h"

namespace ashfront {

// The results screen's figures counting up from 0 to what they hold, one after another, with a
// soft tick as the numbers turn. It runs on real time, since the results freeze the game, and
// ends on the very text each label was given, so what is read at the end is what was paid.
class ResultsCountUp : public Behaviour {
public:
    std::vector<Ref<Label>> figures;
    AudioClip tickAudioClip;
    float secondsPerFigure = 0.35f;
    float secondsBetweenTicks = 0.05f;

    // Takes the figures' numbers as they stand now and counts each up to it from 0.
    void Begin();
    bool counting() const { return counting_; }

    void Update() override;

    static void Reflect(TypeBuilder<ResultsCountUp>& type);

private:
    struct Figure {
        Ref<Label> label;
        std::int64_t target = 0;
        std::int64_t shown = 0;
    };

    static void Show(Label& label, std::int64_t value);

    std::vector<Figure> counted_;
    float elapsed_ = 0.0f;
    float sinceTick_ = 0.0f;
    bool counting_ = false;
};

}  // namespace ashfront
