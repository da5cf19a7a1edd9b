#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ContentCheck.h"
#include "platform/reflection/FieldSource.h"
#include "support/TestHost.h"

namespace ashfront {
namespace {

// The play button loads the scene its story names, so the start-up check refuses a catalogue
// whose story names a scene there is no file for.
TEST(StorySceneCheckTest, AStoryNamingNoSceneFileFailsTheStartWithItsPointer) {
    const auto fixture = testing::TestHost::Fixture("menu");
    EXPECT_NO_THROW(CheckContent(fixture));

    const auto assets = std::filesystem::temp_directory_path() / ("ashfront-story-scenes-" + std::to_string(getpid()));
    std::stringstream original;
    original << std::ifstream(fixture / "content" / "stories.json").rdbuf();
    const std::string second = "\"storyName\": \"Hills\", \"storySceneName\": \"Level\"";
    ASSERT_NE(original.str().find(second), std::string::npos);
    // A name without a file, and one whose file lies outside the scenes folder.
    for (const std::string scene : {"Nowhere", "../content/stories", ""}) {
        std::filesystem::remove_all(assets);
        std::filesystem::copy(fixture, assets, std::filesystem::copy_options::recursive);
        std::string text = original.str();
        text.replace(text.find(second), second.size(), "\"storyName\": \"Hills\", \"storySceneName\": \"" + scene + "\"");
        std::ofstream(assets / "content" / "stories.json") << text;
        try {
            CheckContent(assets);
            ADD_FAILURE() << "the story scene \"" << scene << "\" passed the check";
        } catch (const FieldError& error) {
            EXPECT_NE(std::string(error.what()).find("stories.json: /1/storySceneName"), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace ashfront
