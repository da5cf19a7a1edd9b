#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/FontLibrary.h"
#include "desktop/SdlTextRasteriser.h"
#include "web/StbTextRasteriser.h"

namespace ashfront {
namespace {

// The browser's text must lay out as the desktop's: the same line heights, and widths within two
// pixels and 4 % (the two rasterisers hint and kern apart), so that labels wrap and fit alike.
TEST(StbTextRasteriserTest, MeasuresLinesAsTheDesktopsTextDoes) {
    StbTextRasteriser browser(FontLibrary::FindTypeface());
    SdlTextRasteriser desktop;
    for (const int size : {12, 24, 40, 96}) {
        SCOPED_TRACE(size);
        EXPECT_NEAR(browser.LineSkip(size), desktop.LineSkip(size), 1);
        for (const std::string line : {"PLAY", "FREE MEDALS", "0/105 ", "Advertisement  -  Velmarin games", "Médaille"})
            EXPECT_NEAR(browser.Measure(line, size), desktop.Measure(line, size), 2 + desktop.Measure(line, size) / 25) << line;
    }
    EXPECT_EQ(browser.Measure("", 24), 0);
}

TEST(StbTextRasteriserTest, DrawsCoverageOnlyInsideThePicture) {
    StbTextRasteriser text(FontLibrary::FindTypeface());
    std::vector<std::uint8_t> rgba(40 * 20 * 4, 0);
    // Partly off the left and bottom edges: what falls outside is cut off, nothing is written past it.
    text.Draw("WWWW", 24, {rgba.data(), 40, 20}, -10, 4);
    int covered = 0;
    for (std::size_t i = 3; i < rgba.size(); i += 4) covered += rgba[i] > 0;
    EXPECT_GT(covered, 50);
    for (std::size_t i = 0; i < rgba.size(); i += 4) EXPECT_EQ(rgba[i], 0) << "colour channels are left alone";
}

}  // namespace
}  // namespace ashfront
