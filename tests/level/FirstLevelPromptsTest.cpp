/*
 * Drives the first level with simulated input and checks which lesson prompts are on screen, what
 * they say and where they stand. Showing() folds the visible prompts into one string, so a single
 * comparison covers both presence and wording. The preferences outlive each Play, which is how the
 * stored done flag reaches a second play of the level.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/FirstLevelPrompts.h"
#include "level/LevelFixture.h"
#include "platform/kits/LookController.h"
#include "platform/ui/RectTransform.h"

namespace ashfront {
namespace {

using testing::LevelFixture;

constexpr const char* kPrompts = "LevelCanvas/gameControllerUi/FirstLevelPrompts/";

class FirstLevelPromptsTest : public ::testing::Test, public LevelFixture {
protected:
    void SetUp() override { prefs().SetInt("RFPSPrimaryWeapon", 15); }
    PlayerInput& input() { return *ShooterKit::Input(player()); }
    // The prompts on screen, by lesson, each with its text: "Move: WASD to move | ...".
    std::string Showing() {
        std::string showing;
        for (const char* lesson : {"Move", "Look", "Fire", "Reload"}) {
            const std::string row = std::string(kPrompts) + "Prompt" + lesson;
            // A hidden prompt adds nothing, so an empty result means that no lesson shows.
            if (!Visible(row)) continue;
            showing += std::string(showing.empty() ? "" : " | ") + lesson + ": " + Text(row + "/Text");
        }
        return showing;
    }
    Vector2 Place(const char* lesson) {
        return game().Get(std::string(kPrompts) + "Prompt" + lesson).GetComponent<RectTransform>()->anchoredPosition;
    }
    void TurnRight(float degrees) {
        // Divides by the degrees that one unit of look input turns, sensitivity times the kit's
        // constant, so the turn does not depend on the sensitivity in force.
        input().AddLook({degrees / (ShooterKit::Look(player())->sensitivity() * LookController::kDegreesPerLookUnit), 0.0f});
    }
};

TEST_F(FirstLevelPromptsTest, EachPromptGoesOnceDoneAndAllDoneIsStored) {
    Play(1, 30);
    EXPECT_EQ(Showing(), "Move: WASD to move | Look: Move the mouse to look | Fire: Left click to fire | Reload: R to reload");
    const Vector2 firstRow = Place("Move");

    input().SetMove({0.0f, 1.0f});
    game().Step(30);
    input().SetMove({});
    game().Step();
    EXPECT_EQ(Showing(), "Look: Move the mouse to look | Fire: Left click to fire | Reload: R to reload");

    // Half the needed angle must leave the prompt up; the full angle sent next brings the sum to
    // one and a half times the threshold, which must clear it.
    TurnRight(FirstLevelPrompts::kLookedDegrees / 2);
    game().Step(2);
    EXPECT_EQ(Showing(), "Look: Move the mouse to look | Fire: Left click to fire | Reload: R to reload")
        << "a glance is not yet a look round";
    TurnRight(FirstLevelPrompts::kLookedDegrees);
    game().Step(2);
    EXPECT_EQ(Showing(), "Fire: Left click to fire | Reload: R to reload");
    EXPECT_EQ(Place("Fire").y, firstRow.y) << "the prompts left close up under the top";

    input().PressFire();
    game().Step(10);
    EXPECT_EQ(Showing(), "Reload: R to reload");
    EXPECT_EQ(prefs().GetInt("FirstLevelPromptsDone", 0), 0) << "stored only once all are done";

    input().PressReload();
    game().Step(2);
    EXPECT_EQ(Showing(), "");
    EXPECT_EQ(prefs().GetInt("FirstLevelPromptsDone", 0), 1);

    Play(1, 30);
    EXPECT_EQ(Showing(), "") << "a second play of the first level teaches nothing";
}

TEST_F(FirstLevelPromptsTest, TheWordsFollowTheDeviceUsedLast) {
    Play(1, 2);
    // Only the device changes here, with no lesson done, so one step must reword all four prompts
    // in place.
    game().host().inputState().SetLastDevice(InputDevice::Touch);
    game().Step();
    EXPECT_EQ(Showing(), "Move: Drag the left side to move | Look: Drag the right side to look | "
                         "Fire: Tap the fire button to shoot | Reload: Tap the reload button to reload");
    game().host().inputState().SetLastDevice(InputDevice::Pad);
    game().Step();
    EXPECT_EQ(Showing(), "Move: Left stick to move | Look: Right stick to look | Fire: Right trigger to fire | "
                         "Reload: X to reload");
}

TEST_F(FirstLevelPromptsTest, OnlyTheFirstLevelOfTheFirstStoryTeaches) {
    Play(2, 2);
    EXPECT_EQ(Showing(), "");
    // The level number and the story index are varied one at a time: level 2 of the default story
    // first, then level 1 with story index 1.
    prefs().SetInt("LastStoryIndex", 1);
    Play(1, 2);
    EXPECT_EQ(Showing(), "");
}

}  // namespace
}  // namespace ashfront
