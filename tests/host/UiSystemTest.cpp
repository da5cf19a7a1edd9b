#include <gtest/gtest.h>

#include "host/UiSystem.h"
#include "platform/ui/Button.h"
#include "support/ClickCounter.h"
#include "support/RuntimeFixture.h"

namespace ashfront {
namespace {

using testing::ClickCounter;
using testing::RuntimeFixture;
using testing::TestHost;

// Where an object of the UI must stand on a screen of a given size.
struct PlacedAt {
    Vector2 screen;
    const char* path;
    UiSystem::ScreenRect expected;
};

void ExpectPlaces(TestHost& game, std::initializer_list<PlacedAt> cases) {
    UiSystem& ui = game.host().uiSystem();
    for (const PlacedAt& c : cases) {
        ui.SetScreenSize(c.screen);
        const auto rect = ui.ScreenRectOf(game.Get(c.path));
        ASSERT_TRUE(rect) << c.path;
        EXPECT_FLOAT_EQ(rect->x, c.expected.x) << c.path << " at " << c.screen.x;
        EXPECT_FLOAT_EQ(rect->y, c.expected.y) << c.path << " at " << c.screen.x;
        EXPECT_FLOAT_EQ(rect->w, c.expected.w) << c.path << " at " << c.screen.x;
        EXPECT_FLOAT_EQ(rect->h, c.expected.h) << c.path << " at " << c.screen.x;
    }
}

class UiSystemTest : public ::testing::Test {
protected:
    UiSystemTest() : game_(RuntimeFixture()) {
        game_.Load("Ui");
        game_.Step();
    }

    UiSystem& ui() { return game_.host().uiSystem(); }
    Vector2 CentreOf(const std::string& path) { return ui().ScreenRectOf(game_.Get(path))->centre(); }
    std::string TargetAt(Vector2 point) {
        const GameObject* target = ui().HitTest(point).target;
        return target ? target->name() : "nothing";
    }

    TestHost game_;
};

TEST_F(UiSystemTest, LayoutFollowsAnchorsPivotAndTheCanvasScale) {
    ExpectPlaces(game_, {
        // Twice the reference resolution: everything doubles, pinned to its anchors.
        {{2560, 1440}, "Hud/Corner", {2340, 40, 200, 100}},
        {{2560, 1440}, "Hud/Corner/Badge", {2350, 110, 20, 20}},
        {{2560, 1440}, "Hud/Strip", {40, 740, 2480, 680}},
        // A wider screen matched by height: same scale, and the anchors follow the right edge.
        {{1920, 720}, "Hud/Corner", {1810, 20, 100, 50}},
        {{1920, 720}, "Hud/Strip", {20, 370, 1880, 340}},
        {{1920, 720}, "Hud", {0, 0, 1920, 720}},
    });
}

TEST_F(UiSystemTest, TapReachesTheTopmostVisibleElementThatTakesTaps) {
    // A tap on the label reaches its button; the glow above takes no taps, the hidden layer none.
    const auto onLabel = ui().Tap(CentreOf("Hud/Play/PlayLabel"));
    EXPECT_EQ(onLabel.target, &game_.Get("Hud/Play/PlayLabel"));
    EXPECT_EQ(onLabel.button, game_.Get("Hud/Play").GetComponent<Button>());
    EXPECT_EQ(game_.Component<ClickCounter>("Hud/Play").hits, 1);
    EXPECT_EQ(game_.host().ui().selectedObject(), &game_.Get("Hud/Play"));

    // Front lies over Back where they overlap, and the popup canvas sorts above them all.
    EXPECT_EQ(TargetAt({300, 670}), "Front");
    EXPECT_EQ(TargetAt({120, 670}), "Toast");
    EXPECT_EQ(TargetAt({50, 300}), "nothing");
}

TEST_F(UiSystemTest, NonInteractableButtonTakesTheTapButRunsNothing) {
    const auto result = ui().Tap(CentreOf("Hud/Locked"));
    EXPECT_EQ(result.button, game_.Get("Hud/Locked").GetComponent<Button>());
    EXPECT_EQ(game_.Component<ClickCounter>("Hud/Locked").hits, 0);
    EXPECT_EQ(game_.host().ui().selectedObject(), nullptr);
}

TEST_F(UiSystemTest, FullScreenOverlayBlocksWhatLiesUnderIt) {
    game_.Get("Hud/Overlay").SetActive(true);
    const auto result = ui().Tap(CentreOf("Hud/Play"));
    EXPECT_EQ(result.target, &game_.Get("Hud/Overlay"));
    EXPECT_EQ(result.button, nullptr);
    EXPECT_EQ(game_.Component<ClickCounter>("Hud/Play").hits, 0);
}

// A canvas with a layout of its own for a screen held upright, and one without.
class UprightLayoutTest : public ::testing::Test {
protected:
    UprightLayoutTest() : game_(RuntimeFixture()) {
        game_.Load("Upright");
        game_.Step();
    }

    UiSystem& ui() { return game_.host().uiSystem(); }

    TestHost game_;
};

TEST_F(UprightLayoutTest, ATallScreenTakesThePortraitPlacesAndTurningBackRestoresTheOthers) {
    ExpectPlaces(game_, {
        {{1280, 720}, "Screen/Card", {40, 40, 400, 200}},
        {{720, 1280}, "Screen/Card", {20, 960, 680, 300}},
        // Without a portrait place an object keeps its anchoring on the portrait surface.
        {{720, 1280}, "Screen/Plain", {610, 10, 100, 50}},
        // The list's rows: three across sideways, one column of wider cells upright.
        {{1280, 720}, "Screen/List/Row2", {420, 300, 200, 50}},
        {{720, 1280}, "Screen/List/Row2", {0, 440, 700, 60}},
        // A canvas without a portrait layout ignores portrait places and only fits itself in.
        {{720, 1280}, "LandscapeOnly/Corner", {0, 0, 56.25f, 56.25f}},
        // Back on its side, as a turned device: the landscape places again.
        {{1280, 720}, "Screen/Card", {40, 40, 400, 200}},
        {{1280, 720}, "Screen/List/Row0", {0, 300, 200, 50}},
    });
}

TEST_F(UprightLayoutTest, TapsFindWhatIsDrawnWhereTheLayoutPutsIt) {
    ui().SetScreenSize({720, 1280});
    EXPECT_EQ(ui().Tap({360, 1100}).target, &game_.Get("Screen/Card"));
    // Where the card sits sideways there is nothing upright.
    EXPECT_EQ(ui().HitTest({240, 140}).target, nullptr);
    ui().SetScreenSize({1280, 720});
    EXPECT_EQ(ui().Tap({240, 140}).target, &game_.Get("Screen/Card"));
    EXPECT_EQ(game_.Component<ClickCounter>("Screen/Card").hits, 2);
}

// A phone's notch and home bar: the canvas keeps its elements inside the safe area, while what
// covers the whole canvas still covers the whole screen.
class SafeAreaTest : public ::testing::Test {
protected:
    SafeAreaTest() : game_(RuntimeFixture()) {
        game_.Load("SafeArea");
        game_.Step();
    }

    UiSystem& ui() { return game_.host().uiSystem(); }

    TestHost game_;
};

TEST_F(SafeAreaTest, ElementsKeepInsideTheInsetsAndBackgroundsFillTheScreen) {
    // Sideways, a notch on each side and a home bar: 1160 x 690 left, scaled by 0.90625.
    ui().SetSafeArea({60, 0, 60, 30});
    ExpectPlaces(game_, {
        {{1280, 720}, "Screen/Panel", {0, 0, 1280, 720}},
        {{1280, 720}, "Screen/Panel/Corner", {60, 0, 90.625f, 45.3125f}},
        // A bar across the top reaches the screen's sides; what it holds keeps to the safe area.
        {{1280, 720}, "Screen/Panel/Bar", {0, 0, 1280, 90.625f}},
        {{1280, 720}, "Screen/Panel/Bar/Title", {60, 0, 181.25f, 45.3125f}},
        // Marked to take the whole screen, the crosshair stays on the picture's middle.
        {{1280, 720}, "Screen/Aim/Dot", {630.9375f, 350.9375f, 18.125f, 18.125f}},
    });
    // In the notch there is only the panel, which reaches under it.
    EXPECT_EQ(ui().HitTest({30, 200}).target, &game_.Get("Screen/Panel"));
    EXPECT_EQ(ui().HitTest({100, 20}).target, &game_.Get("Screen/Panel/Corner"));
    EXPECT_FLOAT_EQ(ui().ScaleOf(game_.Get("Screen/Panel/Corner")), 0.90625f);

    // Insets that leave no screen, or negative ones, are taken as none.
    for (const UiSystem::Insets wrong : {UiSystem::Insets{700, 0, 700, 0}, UiSystem::Insets{-10, 0, 0, 0}}) {
        ui().SetSafeArea(wrong);
        ExpectPlaces(game_, {{{1280, 720}, "Screen/Panel/Corner", {0, 0, 100, 50}}});
    }
}

}  // namespace
}  // namespace ashfront
