#include <gtest/gtest.h>

#include "render/RenderScaleGovernor.h"

#include "host/MemoryPrefStore.h"
#include "render/GraphicsChoice.h"

namespace ashfront {
namespace {

void Frames(RenderScaleGovernor& governor, int count, float seconds) {
    for (int i = 0; i < count; ++i) governor.LevelFrame(seconds);
}

constexpr int kWindow = static_cast<int>(RenderScaleGovernor::kWindow);

TEST(RenderScaleGovernorTest, SlowFramesLowerTheScaleToItsFloorAndFastOnesRaiseItToTheCeiling) {
    RenderScaleGovernor governor;
    EXPECT_FLOAT_EQ(governor.scale(), 1.0f);
    // 30 frames a second where 50 are wanted: the pixels fit at 0.6 of the time, the scale at
    // the root of that (0.77), in whole steps.
    Frames(governor, kWindow, 1.0f / 30.0f);
    EXPECT_NEAR(governor.scale(), 0.75f, 1e-6f);
    Frames(governor, kWindow * 2, 1.0f / 10.0f);
    EXPECT_FLOAT_EQ(governor.scale(), RenderScaleGovernor::kLowest);

    // Between the two thresholds the scale holds.
    Frames(governor, kWindow * 3, 1.0f / 53.0f);
    EXPECT_FLOAT_EQ(governor.scale(), RenderScaleGovernor::kLowest);

    Frames(governor, kWindow * 40, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(governor.scale(), 1.0f);
}

TEST(RenderScaleGovernorTest, LowQualityCapsTheScaleAndAMenuStartsTheWindowAfresh) {
    RenderScaleGovernor governor;
    governor.SetCeiling(0.7f);
    EXPECT_FLOAT_EQ(governor.scale(), 0.7f) << "Low starts lower";
    Frames(governor, kWindow * 10, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(governor.scale(), 0.7f) << "never past the ceiling";

    // Slow frames on either side of a menu do not make one window.
    Frames(governor, kWindow - 1, 1.0f / 20.0f);
    governor.NoLevel();
    Frames(governor, kWindow - 1, 1.0f / 20.0f);
    EXPECT_FLOAT_EQ(governor.scale(), 0.7f);
    governor.LevelFrame(1.0f / 20.0f);
    EXPECT_NEAR(governor.scale(), 0.5f, 1e-6f) << "0.7 at the root of 20 / 50 is 0.44, held at the floor";

    governor.SetCeiling(1.0f);
    Frames(governor, kWindow, 1.0f / 60.0f);
    EXPECT_NEAR(governor.scale(), 0.55f, 1e-6f) << "back to High climbs again";
}

// A device that stays too slow at the lowest scale is given Low, once, unless the player chose.
TEST(RenderScaleGovernorTest, ADeviceTooSlowAtTheLowestScaleIsGivenLowOnceUnlessThePlayerChose) {
    RenderScaleGovernor governor;
    MemoryPrefStore prefs;
    // Down to the floor, then windows there: a level's first hitches alone do not choose.
    Frames(governor, kWindow, 1.0f / 10.0f);
    ASSERT_FLOAT_EQ(governor.scale(), RenderScaleGovernor::kLowest);
    Frames(governor, kWindow * (RenderScaleGovernor::kHopelessWindows - 1), 1.0f / 20.0f);
    EXPECT_FALSE(GraphicsChoice::FallBackToLow(governor, prefs));
    governor.NoLevel();
    Frames(governor, kWindow * (RenderScaleGovernor::kHopelessWindows - 1), 1.0f / 20.0f);
    EXPECT_FALSE(GraphicsChoice::FallBackToLow(governor, prefs)) << "a menu between starts the count afresh";
    Frames(governor, kWindow, 1.0f / 20.0f);
    EXPECT_TRUE(GraphicsChoice::FallBackToLow(governor, prefs));
    EXPECT_FALSE(GraphicsChoice::High(prefs));

    // High chosen again on the settings screen is kept, however slow the level stays.
    prefs.SetInt("GraphicHighLow", 1);
    Frames(governor, kWindow * 5, 1.0f / 20.0f);
    EXPECT_FALSE(GraphicsChoice::FallBackToLow(governor, prefs));
    EXPECT_TRUE(GraphicsChoice::High(prefs));
}

}  // namespace
}  // namespace ashfront
