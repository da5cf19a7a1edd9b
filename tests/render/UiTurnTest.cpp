#include <gtest/gtest.h>

#include <array>

#include "host/UiSystem.h"
#include "platform/objects/GameObject.h"
#include "render/UiTurn.h"
#include "support/RuntimeFixture.h"

namespace ashfront {
namespace {

using testing::RuntimeFixture;
using testing::TestHost;

class UiTurnTest : public ::testing::Test {
protected:
    UiTurnTest() : game_(RuntimeFixture()) {
        game_.Load("Ui");
        game_.Step();
    }

    // Where the object's own rectangle's corners land, turned by it and its parents.
    std::array<Vector2, 4> CornersOf(const std::string& path) {
        GameObject& object = game_.Get(path);
        const UiSystem::ScreenRect rect = *ui().ScreenRectOf(object);
        const std::optional<UiTurn> turn = UiTurn::Of(object, rect, ui());
        EXPECT_TRUE(turn) << path << " is not turned";
        return turn ? turn->Corners(rect) : std::array<Vector2, 4>{};
    }
    void Turn(const std::string& path, Vector3 eulerDegrees) { game_.Get(path).transform().SetLocalRotation(Quaternion::Euler(eulerDegrees)); }
    UiSystem& ui() { return game_.host().uiSystem(); }

    TestHost game_;
};

void ExpectAt(Vector2 corner, Vector2 expected, const char* what) {
    EXPECT_NEAR(corner.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(corner.y, expected.y, 0.01f) << what;
}

TEST_F(UiTurnTest, AnUnturnedObjectHasNoTurn) {
    GameObject& play = game_.Get("Hud/Play");
    EXPECT_FALSE(UiTurn::Of(play, *ui().ScreenRectOf(play), ui()));
}

TEST_F(UiTurnTest, TurnsGoAboutThePivotAsTheOverlayShowsThem) {
    // "Play" is 300 x 100 about its centre, (640, 360) on a 1280 x 720 screen.
    Turn("Hud/Play", {0, 60, 0});
    std::array<Vector2, 4> corners = CornersOf("Hud/Play");
    // Swung about the vertical axis, seen straight on: half as wide, as high as before.
    ExpectAt(corners[0], {565, 310}, "swung, top left");
    ExpectAt(corners[3], {715, 410}, "swung, bottom right");

    Turn("Hud/Play", {0, 0, 90});
    corners = CornersOf("Hud/Play");
    // A quarter turn about the screen's axis, anticlockwise: the top left comes to the bottom.
    ExpectAt(corners[0], {590, 510}, "spun, top left");
    ExpectAt(corners[3], {690, 210}, "spun, bottom right");
}

TEST_F(UiTurnTest, AChildTurnsWithItsParentAboutTheParentsPivot) {
    // "Corner" is 100 x 50 with its pivot at its top right, (1270, 20); "Badge" is 10 x 10 at
    // (1175, 55) inside it.
    Turn("Hud/Corner", {0, 0, 90});
    const std::array<Vector2, 4> corners = CornersOf("Hud/Corner/Badge");
    ExpectAt(corners[0], {1305, 115}, "top left");
    ExpectAt(corners[3], {1315, 105}, "bottom right");
}

}  // namespace
}  // namespace ashfront
