/*
 * Drives the bot through the real game frame by frame and judges it by its level count, its exit
 * code and the text it reports. The fixture builds a fresh host for each test, with preferences
 * held in memory, so no test sees the progress of another. One test lets the run stop at the
 * results; the other plays on through three levels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/AutoplayRun.h"
#include "app/GameTypes.h"
#include "host/HostRuntime.h"
#include "host/MemoryPrefStore.h"
#include "platform/reflection/TypeRegistry.h"

namespace ashfront {
namespace {

// The shipped game from its first scene, on a first run: the bot has the consent to answer.
class AutoplayRunTest : public ::testing::Test {
protected:
    AutoplayRunTest() {
        RegisterGameTypes(types_);
        HostRuntime::Settings settings;
        settings.assets = ASHFRONT_SOURCE_ASSETS;
        settings.adMode = LocalAdService::Mode::Instant;
        host_ = std::make_unique<HostRuntime>(settings, types_, [](AppShell&) { return std::make_unique<MemoryPrefStore>(); });
        host_->Start("Splash");
    }

    // Frames until the run has played `levels` levels or stopped; false when it stopped first.
    static bool PlayLevels(AutoplayRun& run, int levels) {
        // At most 36,000 frames, so a run that gets stuck fails its test instead of hanging it.
        // The level count is looked at before each frame, so no frame follows the one that reached
        // the target.
        for (int frame = 0; frame < 60 * 60 * 10; ++frame)
            if (run.levelsPlayed() >= levels || !run.Frame(AutoplayRun::kFrameSeconds)) break;
        return run.levelsPlayed() >= levels;
    }

    // Declared before host_, which is built with it, so it is destroyed after the host.
    TypeRegistry types_;
    std::unique_ptr<HostRuntime> host_;
};

TEST_F(AutoplayRunTest, StoppingAtTheResultsEndsTheRunThere) {
    std::ostringstream report;
    AutoplayRun run(*host_, report);
    EXPECT_EQ(run.Run(), 0) << report.str();
    EXPECT_EQ(run.levelsPlayed(), 1);
    // A run that has ended stays ended: a further frame is answered with false.
    EXPECT_FALSE(run.Frame(AutoplayRun::kFrameSeconds));
    EXPECT_NE(report.str().find("(story 1, level 1): complete"), std::string::npos) << report.str();
}

TEST_F(AutoplayRunTest, PlayingOnTakesTheResultsScreensWayIntoTheNextLevel) {
    std::ostringstream report;
    AutoplayRun run(*host_, report, AutoplayRun::AtResults::PlayOn);
    ASSERT_TRUE(PlayLevels(run, 3)) << report.str();
    const std::string text = report.str();
    const auto first = text.find("(story 1, level 1): complete");
    const auto second = text.find("(story 1, level 2): complete");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second);
    // The third level need only be named, whatever its outcome; the first two must be reported
    // complete, and in that order.
    EXPECT_NE(text.find("(story 1, level 3)"), std::string::npos) << text;
    EXPECT_EQ(run.exitCode(), 0);
}

}  // namespace
}  // namespace ashfront
