#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace ashfront {
namespace {

using Mode = LocalAdService::Mode;

TEST(LaunchOptionsTest, TheAdvertModeIsTheOneAskedForElseInstantOnlyForAutomationAndAutoplay) {
    struct Case {
        std::vector<std::string> arguments;
        Mode mode;
    };
    const Case cases[] = {
        {{}, Mode::Manual},
        {{"--automation"}, Mode::Instant},
        {{"--autoplay"}, Mode::Instant},
        {{"--ads", "instant"}, Mode::Instant},
        {{"--automation", "--ads", "manual"}, Mode::Manual},
        {{"--automation", "--ads=manual-unpaced"}, Mode::ManualUnpaced},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& argument : c.arguments) line += argument + " ";
        EXPECT_EQ(LaunchOptions::Parse(c.arguments).effectiveAdMode(), c.mode) << line;
    }
}

TEST(LaunchOptionsTest, AnUnknownAdvertModeNamesTheOnesThereAre) {
    try {
        LaunchOptions::Parse({"--ads", "paced"});
        FAIL() << "accepted";
    } catch (const std::invalid_argument& fault) {
        EXPECT_STREQ(fault.what(), "--ads is instant, manual or manual-unpaced, not \"paced\"");
    }
}

}  // namespace
}  // namespace ashfront
