#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "support/GameProcess.h"
#include "support/ScratchFolder.h"

namespace ashfront {
namespace {

using testing::GameProcess;

// The desktop half of the game is a module the executable opens only when something needs it;
// these sessions check that it is found and works from the real executable.
class DesktopModuleSessionTest : public ::testing::Test {
protected:
    DesktopModuleSessionTest() {
        std::filesystem::create_directories(folder_);
        // The game inherits them: no display is needed to draw, and under the sanitizers the leak
        // check is off, since Mesa's driver keeps a few bytes to the end and is gone before the
        // check could name them.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    }
    const testing::ScratchFolder scratch_ = testing::ScratchFolder::ForCurrentTest("desktop-e2e");
    const std::filesystem::path& folder_ = scratch_.path();
};

TEST_F(DesktopModuleSessionTest, AHeadlessSessionDrawsAScreenshotThroughTheModule) {
    GameProcess game(folder_ / "data");
    game.Send("step");
    const std::filesystem::path picture = folder_ / "splash.png";
    const auto shot = game.Send("screenshot " + picture.string());
    ASSERT_EQ(shot["ok"], true) << shot.dump() << game.ErrorOutput();
    EXPECT_EQ(shot["width"], 1280);
    EXPECT_EQ(shot["height"], 720);

    std::ifstream file(picture, std::ios::binary);
    char signature[8] = {};
    file.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    // A second shot reuses the drawing context the first one made.
    EXPECT_EQ(game.Send("screenshot " + (folder_ / "again.png").string())["ok"], true);
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

TEST_F(DesktopModuleSessionTest, AScreenshotToAFolderThatIsNotThereFailsAndTheSessionGoesOn) {
    GameProcess game(folder_ / "data");
    const auto shot = game.Send("screenshot " + (folder_ / "missing" / "shot.png").string());
    EXPECT_EQ(shot["ok"], false);
    EXPECT_FALSE(shot["error"].get<std::string>().empty());
    EXPECT_EQ(game.Send("step")["ok"], true);
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace ashfront
