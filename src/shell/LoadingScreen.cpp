/*
 * Turns a background scene load into a bar fill and a label text once per frame, each figure
 * derived from the one before.
 */
#include "shell/LoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/services/SceneLoader.h"

namespace ashfront {

float LoadingScreen::BarFill(float loaderProgress) {
    const float fill = loaderProgress / 0.9f;
    // NaN is caught first: std::clamp would let it through, and ShownPercent's cast to int would
    // then be undefined.
    return std::isnan(fill) ? 0.0f : std::clamp(fill, 0.0f, 1.0f);
}

int LoadingScreen::ShownPercent(float barFill) {
    const int percent = static_cast<int>(barFill * 100.0f);
    // A loader progress of 0.45 fills half the bar and reads 49 %.
    return percent >= 1 ? percent - 1 : percent;
}

Procedure LoadingScreen::LoadAsynchronously(SceneLoader& scenes, std::string sceneName, Ref<Image> bar, Ref<Label> label) {
    const std::shared_ptr<const SceneLoad> operation = scenes.LoadSceneAsync(sceneName);
    while (!operation->isDone()) {
        const float progress = BarFill(operation->progress());
        bar->SetFillAmount(progress);
        label->SetText(std::to_string(ShownPercent(progress)) + " %");
        co_await NextFrame{};
    }
}

}  // namespace ashfront
