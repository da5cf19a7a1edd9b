/*
 * Colours each story tab by whether its index is the chosen story, which is read afresh on every
 * call. It runs on enabling and can be called by its reflected name, and it needs
 * UpdateUI::instance to be set by then.
 */
#include "frontend/StorySelector.h"

#include "frontend/GameStoryAndLevel.h"
#include "platform/objects/GameObject.h"
#include "platform/ui/Button.h"
#include "shell/UpdateUI.h"

namespace ashfront {

void StorySelector::Reflect(TypeBuilder<StorySelector>& type) {
    type.Method("ShowChosenStory", &StorySelector::ShowChosenStory);
}

void StorySelector::ShowChosenStory() {
    const UpdateUI& screen = *UpdateUI::instance;
    const int chosen = GameStoryAndLevel::ChosenStory(host());
    const GameObject& tabs = gameObject();
    for (std::size_t i = 0; i < tabs.childCount(); ++i) {
        auto* button = tabs.child(i).GetComponent<Button>();
        if (!button) continue;
        const Color& color = static_cast<int>(i) == chosen ? screen.buttonActiveColor : screen.buttonDeactiveColor;
        // All four states get one colour, so hovering, pressing or disabling a tab does not hide
        // which is chosen.
        button->colors.normalColor = color;
        button->colors.highlightedColor = color;
        button->colors.pressedColor = color;
        button->colors.disabledColor = color;
    }
}

}  // namespace ashfront
