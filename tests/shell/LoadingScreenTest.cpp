#include <gtest/gtest.h>

#include <limits>

#include "shell/LoadingScreen.h"

namespace ashfront {
namespace {

// The bar is full where the loader waits to switch the scene in, and the label never reaches 100.
TEST(LoadingScreenTest, LoaderProgressShowsAsABarAndAPercentThatStopsAt99) {
    struct Case {
        float loader;
        float bar;
        int shown;
    };
    for (const Case& c : {Case{0.0f, 0.0f, 0}, Case{0.01f, 0.01f / 0.9f, 0}, Case{0.45f, 0.5f, 49}, Case{0.9f, 1.0f, 99},
                          Case{1.0f, 1.0f, 99}, Case{-0.2f, 0.0f, 0},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0}}) {
        const float bar = LoadingScreen::BarFill(c.loader);
        EXPECT_FLOAT_EQ(bar, c.bar) << c.loader;
        EXPECT_EQ(LoadingScreen::ShownPercent(bar), c.shown) << c.loader;
    }
}

}  // namespace
}  // namespace ashfront
