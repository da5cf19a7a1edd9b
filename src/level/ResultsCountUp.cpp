/*
 * Replays finished figures as a staggered count. Begin reads each target back out of its label's
 * text and sets the label to 0; Update then derives every shown value from the one elapsed time,
 * so a slow frame skips numbers but never delays the end.
 */
#include "level/ResultsCountUp.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/services/AppShell.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"
#include "platform/services/SoundService.h"

namespace ashfront {

void ResultsCountUp::Reflect(TypeBuilder<ResultsCountUp>& type) {
    type.Field("figures", &ResultsCountUp::figures)
        .Field("tickAudioClip", &ResultsCountUp::tickAudioClip)
        .Field("secondsPerFigure", &ResultsCountUp::secondsPerFigure)
        .Field("secondsBetweenTicks", &ResultsCountUp::secondsBetweenTicks);
}

// Call this once the labels hold their final text: during a count it would take the half-counted
// numbers as targets. Empty references and non-numeric labels take no turn in the sequence.
void ResultsCountUp::Begin() {
    counted_.clear();
    for (const Ref<Label>& label : figures) {
        Label* figure = label.get();
        if (!figure) continue;
        const std::string& text = figure->text();
        std::int64_t target = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), target);
        // A label that holds no plain number is left as it stands.
        if (error != std::errc() || end != text.data() + text.size()) continue;
        counted_.push_back({label, target, 0});
        Show(*figure, 0);
    }
    elapsed_ = 0.0f;
    // Starts as if a tick were already due, so the first number that turns is heard.
    sinceTick_ = secondsBetweenTicks;
    counting_ = !counted_.empty();
}

void ResultsCountUp::Update() {
    if (!counting_) return;
    const float seconds = host().frames().unscaledDeltaTime();
    elapsed_ += seconds;
    sinceTick_ += seconds;
    // Keeps the division below from meeting a zero or negative duration.
    const float perFigure = std::max(secondsPerFigure, 1e-3f);
    bool turned = false;
    // Assumed finished until some figure below proves otherwise.
    counting_ = false;
    for (std::size_t index = 0; index < counted_.size(); ++index) {
        Figure& figure = counted_[index];
        // Each figure starts when the one before it ends. At 0.35 s a figure, the second is half
        // way at 0.525 s, which eases to 0.75, so a target of 210 shows 157.
        const float progress = std::clamp((elapsed_ - static_cast<float>(index) * perFigure) / perFigure, 0.0f, 1.0f);
        // Fast at first and easing into the figure, as a counter settles.
        const float eased = 1.0f - (1.0f - progress) * (1.0f - progress);
        const auto value = progress >= 1.0f ? figure.target
                                            : static_cast<std::int64_t>(std::trunc(static_cast<double>(figure.target) * eased));
        if (progress < 1.0f) counting_ = true;
        if (value == figure.shown) continue;
        figure.shown = value;
        turned = true;
        if (Label* label = figure.label.get()) Show(*label, value);
    }
    // However many figures turned, a frame gives one tick at most, and quick frames wait out the
    // gap between ticks.
    if (turned && sinceTick_ >= secondsBetweenTicks && !tickAudioClip.empty()) {
        sinceTick_ = 0.0f;
        host().sound().PlayUISound(tickAudioClip, 0.5f);
    }
}

void ResultsCountUp::Show(Label& label, std::int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    label.SetText(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

}  // namespace ashfront
