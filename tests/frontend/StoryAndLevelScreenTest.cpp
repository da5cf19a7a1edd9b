/*
 * Drives the screen where the player picks a story and a level, and checks its rows, tabs,
 * preferences and log lines. Each test stores progress, opens the menu and then the screen, and
 * reads the choice back from what is visible: lock icons, markers, pictures and tab colours. The
 * chosen story has one key, while completion, stars and the chosen level have keys that begin with
 * the story's number. Choices travel from a tap to those keys and from the keys to the painted
 * rows, so the tests check both ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/GameData.h"
#include "frontend/GameStoryAndLevel.h"
#include "shell/MenuFixture.h"

namespace ashfront {
namespace {

using testing::MenuFixture;

constexpr const char* kScreen = "Canvas/storyAndLevelScreen/";

class StoryAndLevelScreenTest : public ::testing::Test, public MenuFixture {
protected:
    // The level number names both the row's holder and the object inside it, and it counts from 0
    // even though the titles shown count from 1.
    std::string Row(int level) { return std::string(kScreen) + "levelContent/" + std::to_string(level) + "/" + std::to_string(level); }
    bool Locked(int level) { return Shown(Row(level) + "/LockIcon"); }
    bool Selected(int level) { return Shown(Row(level) + "/Selected"); }
    bool Pictured(int level) { return Shown(Row(level) + "/LevelImage"); }
    bool PlayShown() { return Shown(std::string(kScreen) + "levelPlayButton"); }
    std::string Tab(int story) { return std::string(kScreen) + "StorySelector/" + std::to_string(story); }
    // The chosen story is told by its tab's normal colour alone, so this is how the tests find out
    // which story is painted.
    Color TabColor(int story) { return game().Component<Button>(Tab(story)).colors.normalColor; }

    // The menu must be open already; this only moves from it to the story and level screen.
    void OpenScreen() {
        menu().GoToStoryAndLevelScreen();
        ASSERT_EQ(ShowingPanels(), "storyAndLevelScreen");
    }
};

TEST_F(StoryAndLevelScreenTest, AFreshStoreChoosesTheFirstLevelOfTheFirstStory) {
    OpenMenu();
    OpenScreen();
    const UpdateUI& ui = screens();
    // The story rows are built hidden, in story order, and coloured all the same.
    const GameObject& rows = Get(std::string(kScreen) + "storyContent");
    ASSERT_EQ(rows.childCount(), 3u);
    for (std::size_t i = 0; i < rows.childCount(); ++i) {
        EXPECT_EQ(rows.child(i).name(), std::to_string(i));
        EXPECT_FALSE(rows.child(i).activeSelf());
        // The button sits on the inner object, which has the same number as the row that holds it.
        const auto& button = *rows.child(i).FindChild(std::to_string(i))->GetComponent<Button>();
        const Color expected = i == 0 ? ui.buttonActiveColor : ui.buttonDeactiveColor;
        EXPECT_EQ(button.colors.normalColor, expected);
        // The disabled colour must match as well, since the sealed story's button is drawn with
        // it.
        EXPECT_EQ(button.colors.disabledColor, expected);
        EXPECT_EQ(button.interactable, i != 2) << "the sealed story cannot be pressed";
    }
    EXPECT_EQ(TabColor(0), ui.buttonActiveColor);
    EXPECT_EQ(TabColor(1), ui.buttonDeactiveColor);
    EXPECT_FALSE(game().Component<Button>(Tab(2)).interactable);

    EXPECT_FALSE(Locked(0));
    EXPECT_TRUE(Selected(0));
    // Level 0 is open and yet has no picture, because the chosen row shows its marker instead. The
    // next test sees the picture come back once another level is chosen.
    EXPECT_FALSE(Pictured(0));
    for (int level : {1, 2}) {
        EXPECT_TRUE(Locked(level)) << level;
        EXPECT_FALSE(Pictured(level)) << level;
    }
    // Level index 1 is titled 2.
    EXPECT_EQ(Text(Row(1) + "/LevelTitle"), "2");
    EXPECT_EQ(Text(std::string(kScreen) + "levelName"), "Gate");
    EXPECT_EQ(Text(std::string(kScreen) + "levelDescription"), "Two guards.");
    EXPECT_TRUE(PlayShown());
}

TEST_F(StoryAndLevelScreenTest, ACompletedLevelOpensTheNextAndAnyLevelCanBeChosen) {
    // The count of completed levels is also the highest open index: with 1 completed, levels 0 and
    // 1 are open and level 2 is locked.
    prefs().SetInt("0StoryLevelCompleted", 1);
    OpenMenu();
    OpenScreen();
    EXPECT_FALSE(Locked(1));
    EXPECT_TRUE(Pictured(1));
    EXPECT_TRUE(Locked(2));

    ASSERT_TRUE(Tap(Row(1)));
    EXPECT_EQ(prefs().GetInt("0LastLevelIndex", -1), 1);
    EXPECT_TRUE(Selected(1));
    EXPECT_FALSE(Selected(0));
    EXPECT_TRUE(Pictured(0));
    EXPECT_EQ(Text(std::string(kScreen) + "levelName"), "Pier");
    EXPECT_TRUE(PlayShown());

    // A locked level may be chosen: its detail shows, but the play button goes.
    game().TakeLines(LogLevel::Info);
    ASSERT_TRUE(Tap(Row(2)));
    EXPECT_EQ(prefs().GetInt("0LastLevelIndex", -1), 2);
    EXPECT_EQ(Text(std::string(kScreen) + "levelName"), "Crane");
    EXPECT_FALSE(PlayShown());
    EXPECT_FALSE(Selected(2)) << "a locked row gets no marker";
    EXPECT_FALSE(Selected(1)) << "the open row loses its marker";
    // The log was emptied just before the tap, so this also proves that the tap logs exactly one
    // line.
    EXPECT_EQ(game().TakeLines(LogLevel::Info), std::vector<std::string>{"dsss2"});
}

// Each open row shows its level's best stars, the rest as shadows; a locked row shows none, and
// the header counts the balance against the most there are.
TEST_F(StoryAndLevelScreenTest, OpenRowsShowTheirBestStarsAndTheHeaderTheTotal) {
    prefs().SetInt("0StoryLevelCompleted", 1);
    prefs().SetInt("0StoryLevelStars0", 3);
    prefs().SetInt("0StoryLevelStars1", 1);
    prefs().SetInt("0StoryLevelStars2", 2);  // not reachable yet: its row stays locked
    // The balance is a key of its own. The three levels' stars add up to 3 + 1 + 2 = 6, so a
    // header that summed them would not read 4.
    prefs().SetInt("Star", 4);
    OpenMenu();
    EXPECT_EQ(Text("Canvas/menuScreen/Header/StarChip/menuStarsText"), "4/105 ");
    OpenScreen();
    // Counts the stars painted opaque white. Any other colour must be partly transparent, so a
    // star in a wrong solid colour fails and is not merely left uncounted.
    const auto earned = [&](int level) {
        int count = 0;
        for (int i = 0; i < 3; ++i) {
            const Image& star = game().Component<Image>(Row(level) + "/Stars/star" + std::to_string(i));
            if (star.color == Color{1, 1, 1, 1}) ++count;
            else EXPECT_LT(star.color.a, 1.0f) << "a star not earned is a shadow";
        }
        return count;
    };
    EXPECT_EQ(earned(0), 3);
    EXPECT_EQ(earned(1), 1);
    EXPECT_TRUE(Shown(Row(1) + "/Stars"));
    EXPECT_FALSE(Shown(Row(2) + "/Stars"));
}

TEST_F(StoryAndLevelScreenTest, EachStoryKeepsItsOwnChoiceAndTheSelectorSwitchesBetweenThem) {
    // Two completed levels open all three rows, so the stored level 2 can carry the marker when
    // the player returns to this story.
    prefs().SetInt("0StoryLevelCompleted", 2);
    prefs().SetInt("0LastLevelIndex", 2);
    OpenMenu();
    OpenScreen();
    ASSERT_TRUE(Tap(Tab(1)));
    EXPECT_EQ(prefs().GetInt("LastStoryIndex", -1), 1);
    EXPECT_EQ(Text(std::string(kScreen) + "levelName"), "Ridge") << "the selector repaints at once";
    EXPECT_EQ(TabColor(1), screens().buttonActiveColor);
    EXPECT_EQ(TabColor(0), screens().buttonDeactiveColor);
    // Story 1 has no stored level, so it starts on its first and does not take over level 2 from
    // story 0.
    EXPECT_TRUE(Selected(0));

    EXPECT_FALSE(Tap(Tab(2))) << "the sealed story's tab takes no press";
    EXPECT_EQ(prefs().GetInt("LastStoryIndex", -1), 1);

    ASSERT_TRUE(Tap(Tab(0)));
    EXPECT_EQ(Text(std::string(kScreen) + "levelName"), "Crane");
    EXPECT_TRUE(Selected(2));
}

TEST_F(StoryAndLevelScreenTest, TheStoryHandlerAloneStoresTheChoiceWithoutRepainting) {
    OpenMenu();
    OpenScreen();
    // The hidden story rows cannot be tapped; their button is selected as a tap would.
    game().host().uiSystem().SetSelectedObject(&Get(std::string(kScreen) + "storyContent/1/1"));
    // The handler learns which story was meant from the selected object, so the selection has to
    // be made before this call.
    GameStoryAndLevel::instance->StoryButtonClicked();
    EXPECT_EQ(prefs().GetInt("LastStoryIndex", -1), 1);
    EXPECT_EQ(Text(std::string(kScreen) + "levelName"), "Gate");
    // Entering the screen again is what paints the stored story; until then the old level name
    // stays.
    menu().GoToStoryAndLevelScreen();
    EXPECT_EQ(Text(std::string(kScreen) + "levelName"), "Ridge");
}

// Story 2 is sealed: no tab takes it, so no stored value may open it either.
TEST_F(StoryAndLevelScreenTest, AStoredStoryThatCannotBeChosenReadsAsTheNearestThatCanWithAWarning) {
    // Values past the end fall to story 1, the last that can be chosen, and negative ones rise to
    // story 0. The stored 2 is inside the list but sealed, so it falls to 1 as well.
    const struct {
        int storedStory;
        int readStory;
        const char* levelName;
    } cases[] = {{7, 1, "Ridge"}, {2, 1, "Ridge"}, {2147483647, 1, "Ridge"}, {-5, 0, "Gate"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedStory);
        // Empties the warnings left by the previous case, so that the first one read below belongs
        // to this opening.
        game().TakeLines(LogLevel::Warning);
        prefs().SetInt("LastStoryIndex", c.storedStory);
        // The level is out of range too, so both stored choices must be corrected together; -4
        // reads as level 0.
        prefs().SetInt(std::to_string(c.readStory) + "LastLevelIndex", -4);
        OpenMenu();
        OpenScreen();
        EXPECT_EQ(Text(std::string(kScreen) + "levelName"), c.levelName);
        EXPECT_EQ(TabColor(c.readStory), screens().buttonActiveColor);
        EXPECT_EQ(TabColor(2), screens().buttonDeactiveColor);
        EXPECT_TRUE(PlayShown());
        EXPECT_TRUE(game().TakeErrors().empty());
        const auto warnings = game().TakeLines(LogLevel::Warning);
        ASSERT_FALSE(warnings.empty());
        // The story's warning must be the first logged, ahead of anything said about the level.
        EXPECT_TRUE(warnings.front().starts_with("The stored \"LastStoryIndex\" " + std::to_string(c.storedStory)))
            << warnings.front();
        EXPECT_TRUE(warnings.front().ends_with("it reads as " + std::to_string(c.readStory))) << warnings.front();

        // The play button takes the same choice and stores it for the level scene, which reads
        // the keys as they are, and loads a scene that exists.
        menu().GamePlayButtonClicked();
        EXPECT_EQ(prefs().GetInt("LevelToPlay", -1), 1);
        // Until the press the bad values may stay stored. Here 7 has become 1 and the level's -4
        // has become 0.
        EXPECT_EQ(prefs().GetInt("LastStoryIndex", -1), c.readStory);
        EXPECT_EQ(prefs().GetInt(std::to_string(c.readStory) + "LastLevelIndex", -1), 0);
        EXPECT_TRUE(StepUntilScene("Level"));
    }
}

TEST_F(StoryAndLevelScreenTest, AfterAStorySwitchOnlyTheChosenOpenRowIsMarked) {
    // Story 0 has three levels, all open here; story 1 has two, of which only the first is open.
    for (int chosenInStoryZero : {1, 2}) {
        SCOPED_TRACE(chosenInStoryZero);
        // Every pass sets the story again, because the tap on the other tab left 1 stored.
        prefs().SetInt("LastStoryIndex", 0);
        prefs().SetInt("0StoryLevelCompleted", 2);
        prefs().SetInt("0LastLevelIndex", chosenInStoryZero);
        OpenMenu();
        OpenScreen();
        ASSERT_TRUE(Selected(chosenInStoryZero));
        ASSERT_TRUE(Tap(Tab(1)));
        const GameObject& rows = Get(std::string(kScreen) + "levelContent");
        int marked = 0;
        // Asks whether a marker is active in the whole hierarchy, so one left on inside a hidden
        // row does not count.
        for (std::size_t j = 0; j < rows.childCount(); ++j)
            if (const GameObject* selected = rows.child(j).child(0).FindChild("Selected"); selected && selected->activeInHierarchy())
                ++marked;
        EXPECT_EQ(marked, 1);
        // The marker has moved to row 0, although story 0 had it on row 1 or 2 before the switch.
        EXPECT_TRUE(Selected(0));
        EXPECT_TRUE(Locked(1));
        EXPECT_FALSE(Shown(std::string(kScreen) + "levelContent/2")) << "story 1 has no third level";
    }
}

// The count is the largest int, so adding 1 to it while working out the open levels would
// overflow; all three rows must still open.
TEST_F(StoryAndLevelScreenTest, AHugeCompletionCountOpensEveryLevel) {
    prefs().SetInt("0StoryLevelCompleted", 2147483647);
    OpenMenu();
    OpenScreen();
    for (int level : {0, 1, 2}) EXPECT_FALSE(Locked(level)) << level;
}

}  // namespace
}  // namespace ashfront
