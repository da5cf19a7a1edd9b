#pragma once

#include "platform/objects/Behaviour.h"
#include "platform/objects/SingleInstance.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// The story and level choice of the menu: builds the story rows once and takes the clicks on
// story and level buttons. The choice lives in the store, where the play button and the level
// set-up read it.
class GameStoryAndLevel : public Behaviour, public SingleInstance<GameStoryAndLevel> {
public:
    void Awake() override { ClaimSceneInstance(*this); }
    void Start() override { CreatGameStoryButton(); }

    void CreatGameStoryButton();
    void StoryButtonClicked();
    void LevelButtonClicked();

    // The chosen story and its chosen level, each within the catalogue; the story is one that
    // can be chosen (not sealed) whenever any can.
    static int ChosenStory(Host& host);
    static int ChosenLevel(Host& host, int story);
    // Makes the choice the menu shows the one a level scene plays: the chosen story and level
    // are written back as they read, since the level reads the keys as stored, and
    // "LevelToPlay" names that level. Answers the story.
    static int StoreLevelToPlay(Host& host);

    static void Reflect(TypeBuilder<GameStoryAndLevel>& type);
};

}  // namespace ashfront
