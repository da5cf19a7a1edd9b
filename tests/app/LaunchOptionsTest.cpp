/*
 * Feeds argument lists to LaunchOptions::Parse and checks the advert mode and safe area that come
 * out. Bad values must throw std::invalid_argument with a text that tells the user what is
 * accepted.
 */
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
    // An explicit --ads wins over the mode that automation implies: --automation alone gives
    // Instant, but with --ads manual it gives Manual. The last row also covers the spelling with
    // an equals sign.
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

TEST(LaunchOptionsTest, TheSafeAreaIsFourPixelCountsAndAnythingElseIsRefusedWithTheForm) {
    // The order is left, top, right, bottom, so this is 141 pixels at the top and 102 at the
    // bottom.
    const LaunchOptions notch = LaunchOptions::Parse({"--safe-area", "0,141,0,102"});
    ASSERT_TRUE(notch.safeArea);
    EXPECT_EQ(*notch.safeArea, (UiSystem::Insets{0, 141, 0, 102}));
    EXPECT_EQ(*LaunchOptions::Parse({"--safe-area=141,0,141,63"}).safeArea, (UiSystem::Insets{141, 0, 141, 63}));
    EXPECT_FALSE(LaunchOptions::Parse({}).safeArea);

    // Each breaks the form in its own way: empty, three counts, five counts, a negative, letters,
    // a trailing comma after four good counts, and the wrong separator. ADD_FAILURE lets the loop
    // go on, so one accepted value does not hide the next.
    for (const char* wrong : {"", "0,141,0", "0,141,0,0,5", "0,-1,0,0", "a,b,c,d", "0,141,0,0,", "0;141;0;0"}) {
        try {
            LaunchOptions::Parse({"--safe-area", wrong});
            ADD_FAILURE() << "took \"" << wrong << "\"";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("LEFT,TOP,RIGHT,BOTTOM"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace ashfront
