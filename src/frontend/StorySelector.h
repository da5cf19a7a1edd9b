#pragma once

#include "platform/objects/Behaviour.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// The row of story tabs on the story and level screen. Tab i is story i's button, named with its
// index like every row button, so its click reaches the story handler; this only marks the tab
// of the chosen story with the story buttons' active colours, and the others with the inactive.
class StorySelector : public Behaviour {
public:
    void OnEnable() override { ShowChosenStory(); }

    void ShowChosenStory();

    static void Reflect(TypeBuilder<StorySelector>& type);
};

}  // namespace ashfront
