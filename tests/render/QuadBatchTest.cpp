/*
 * Draws small scenes of tinted rectangles off screen and compares the pixels read back, mostly one
 * way of drawing a scene against another rather than against stored pictures. The first test needs
 * no graphics context: it compares two quad lists and checks the pixel area reported as changed.
 * The fixture's tests share one context, target, atlas and batch, so what one draw leaves in the
 * target and the batch is what the next starts from. Several tests depend on that carry-over, and
 * the order of their draws matters.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "render/FrameTarget.h"
#include "desktop/GlContext.h"
#include "render/GpuTexture.h"
#include "render/QuadBatch.h"
#include "render/QuadList.h"
#include "render/TextureAtlas.h"

namespace ashfront {
namespace {

// ---- Which area changed --------------------------------------------------------------------

QuadList ListOf(std::initializer_list<QuadBatch::Rect> rects, float alpha = 1.0f, std::uint64_t picture = 1) {
    // Turns each rectangle into four corners in the order upper left, upper right, lower left,
    // lower right: {50, 50, 20, 10} gives (50, 50), (70, 50), (50, 60) and (70, 60). The alpha and
    // picture number apply to the whole list, so two lists can differ in tint or picture alone
    // while their corners stay equal.
    QuadList list;
    for (const QuadBatch::Rect& r : rects) {
        const float right = r.x + r.w, lower = r.y + r.h;
        const QuadList::Vertex corners[4] = {{r.x, r.y, 0, 0, 1, 1, 1, alpha},
                                             {right, r.y, 1, 0, 1, 1, 1, alpha},
                                             {r.x, lower, 0, 1, 1, 1, 1, alpha},
                                             {right, lower, 1, 1, 1, 1, 1, alpha}};
        list.Add(corners, {picture, 1, false});
    }
    return list;
}

// The expected area is the box around every difference, old and new places together; a default one
// stands for no change.
struct AreaCase {
    const char* what;
    QuadList before, after;
    QuadList::PixelArea changed;
};

TEST(QuadListTest, ChangedAreaHoldsEveryQuadThatCameWentOrChanged) {
    // The three lie apart, so a box that takes in a neighbour by mistake has other numbers.
    const QuadBatch::Rect a{0, 0, 10, 10}, b{50, 50, 20, 10}, c{100, 0, 5, 5};
    // For the moved quad, the old place spans 50 to 70 across and 50 to 60 down, the new one 60 to
    // 80 and 40 to 60; the box around both is 50 to 80 by 40 to 60, hence {50, 40, 30, 20}.
    // Removing b shifts c one place forward in the list, yet c must not count as changed, so lists
    // cannot simply be matched index by index.
    const AreaCase cases[] = {
        {"nothing changed", ListOf({a, b, c}), ListOf({a, b, c}), {}},
        {"a quad moved: where it was and where it is", ListOf({a, b, c}), ListOf({a, {60, 40, 20, 10}, c}),
         {50, 40, 30, 20}},
        {"quads retinted", ListOf({a, b}), ListOf({a, b}, 0.5f), {0, 0, 70, 60}},
        {"the same corners with another picture", ListOf({b}), ListOf({b}, 1.0f, 2), {50, 50, 20, 10}},
        {"a quad added at the end", ListOf({a, b}), ListOf({a, b, c}), {100, 0, 5, 5}},
        {"a quad removed from the middle", ListOf({a, b, c}), ListOf({a, c}), {50, 50, 20, 10}},
        {"fractional corners round outwards", ListOf({a}), ListOf({{0.5f, 0.25f, 2.0f, 2.0f}}), {0, 0, 10, 10}},
        {"from nothing", QuadList{}, ListOf({b}), {50, 50, 20, 10}},
    };
    for (const AreaCase& test : cases) {
        const QuadList::PixelArea area = test.after.ChangedSince(test.before);
        EXPECT_EQ(area.empty(), test.changed.empty()) << test.what;
        // An empty area's position and size carry no meaning here, so they are compared only when
        // a change is expected.
        if (!test.changed.empty()) {
            EXPECT_EQ((std::vector{area.x, area.y, area.width, area.height}),
                      (std::vector{test.changed.x, test.changed.y, test.changed.width, test.changed.height}))
                << test.what;
        }
    }
}

// ---- Drawing only what changed ---------------------------------------------------------------

// Large enough for an opaque backdrop to be drawn unblended.
constexpr int kWidth = 256, kHeight = 160;
constexpr Color kBackground{0.1f, 0.2f, 0.3f, 1.0f};

struct Quad {
    int texture;  // into the pictures, or -1 for plain colour
    QuadBatch::Rect rect;
    Color color;
    QuadBatch::Uv uv{};
};

// 4 x 4 checkers, some of them see-through unless `opaque`.
std::vector<std::uint8_t> CheckerPixels(std::uint8_t light, bool opaque = false) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 16; ++i) {
        // Adding the row number i / 4 shifts every other row by one, which makes a checker of what
        // would otherwise be stripes: pixel 0 is dark and pixel 4, right below it, is light.
        const std::uint8_t value = (i + i / 4) % 2 ? light : 40;
        // The condition groups as (opaque || i % 3), so without `opaque` the pixels 0, 3, 6, 9, 12
        // and 15 get alpha 128 and the other ten 255.
        const std::uint8_t alpha = opaque || i % 3 ? 255 : 128;
        rgba.insert(rgba.end(), {value, value, static_cast<std::uint8_t>(255 - value), alpha});
    }
    return rgba;
}

std::unique_ptr<GpuTexture> Checkers(std::uint8_t light, bool opaque = false) {
    // The pixel vector is a temporary that lives until the end of this statement, so the texture
    // has to take its pixels during construction.
    return std::make_unique<GpuTexture>(4, 4, CheckerPixels(light, opaque).data());
}

int FurthestApart(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // Pictures of different sizes count as 255 apart, the largest difference possible, so they
    // fail any tolerance used here.
    int furthest = a.size() == b.size() ? 0 : 255;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) furthest = std::max(furthest, std::abs(a[i] - b[i]));
    return furthest;
}

// A batch drawing into a frame of its own, as the renderer does with the menu.
class QuadBatchTest : public ::testing::Test {
protected:
    QuadBatchTest() : batch_(context_.shaderHeader(), atlas_) {
        pictures_.push_back(Checkers(230));
        pictures_.push_back(Checkers(120));
        pictures_.push_back(Checkers(200, true));
    }

    // Draws the quads in list order, later ones on top, and reads the frame back. With
    // `targetKept` the batch is told that the target still holds the last frame, so it may redraw
    // only what changed; without it the frame is drawn from nothing.
    std::vector<std::uint8_t> DrawWhole(const std::vector<Quad>& quads, bool targetKept) {
        target_.Bind(kWidth, kHeight);
        batch_.BeginWhole(kWidth, kHeight, kBackground, targetKept);
        for (const Quad& quad : quads)
            batch_.Add(quad.texture < 0 ? nullptr : pictures_[static_cast<std::size_t>(quad.texture)].get(), quad.rect,
                       quad.color, quad.uv);
        batch_.End();
        std::vector<std::uint8_t> pixels;
        target_.Read(pixels);
        return pixels;
    }

    // Members are built in this order and destroyed in reverse: the context outlives everything
    // made with it, the atlas exists before the batch that takes it, and the pictures go before
    // the atlas they may have a place in.
    GlContext context_{GlContext::Settings{}};
    FrameTarget target_;
    TextureAtlas atlas_;
    QuadBatch batch_;
    std::vector<std::unique_ptr<GpuTexture>> pictures_;
};

TEST_F(QuadBatchTest, AFrameDrawnOverTheLastIsTheFrameDrawnWhole) {
    std::vector<Quad> quads = {{-1, {0, 0, 160, 20}, {0.2f, 0.2f, 0.2f, 0.9f}},
                               {0, {10, 30, 40, 40}, {1, 1, 1, 1}},
                               {1, {30, 40, 50, 30}, {1, 0.8f, 0.8f, 0.7f}},
                               {-1, {100, 50, 30, 30}, {0.9f, 0.4f, 0.1f, 1}}};
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on each other, since the lambdas change the same list: the removal takes the
    // fourth quad, and the one added afterwards ends at 153.5, between two pixels.
    const Step steps[] = {
        {"nothing", [] {}},
        {"a quad moved under another", [&] { quads[1].rect.x += 7; }},
        {"a quad retinted", [&] { quads[2].color = {0.3f, 1, 0.3f, 0.5f}; }},
        {"a quad removed", [&] { quads.erase(quads.begin() + 3); }},
        {"a quad added", [&] { quads.push_back({0, {120, 60, 33.5f, 20}, {1, 1, 1, 1}}); }},
        // A driver may give the new texture the old one's name: only its pixels tell them apart.
        {"a picture remade with other pixels", [&] { pictures_[0] = Checkers(180); }},
        {"a quad reaching past the screen", [&] { quads[0].rect = {-20, -10, 300, 40}; }},
    };
    DrawWhole(quads, false);
    for (const Step& step : steps) {
        step.change();
        const std::vector<std::uint8_t> partial = DrawWhole(quads, true);
        // The whole redraw is both the yardstick and the base of the next step, so an error in one
        // partial frame is not carried into the next.
        EXPECT_EQ(partial, DrawWhole(quads, false)) << "after " << step.what;
    }
}

TEST_F(QuadBatchTest, APassOverTheFrameMakesTheNextWholeOneDrawEverything) {
    const std::vector<Quad> menu = {{0, {20, 20, 60, 40}, {1, 1, 1, 1}}};
    const std::vector<std::uint8_t> first = DrawWhole(menu, false);
    // A level's effects drawn over the frame, then the same menu again.
    target_.Bind(kWidth, kHeight);
    batch_.Begin(kWidth, kHeight);
    batch_.Add(nullptr, {0, 0, kWidth, kHeight}, {1, 0, 0, 1});
    batch_.End();
    // The menu's list is the same as before, so a batch that went by the list alone would find
    // nothing to redraw and leave the red on screen.
    EXPECT_EQ(DrawWhole(menu, true), first);
}

TEST_F(QuadBatchTest, AVeilGoesIntoTheOpaquePictureUnderItAsBlendingWould) {
    const QuadBatch::Rect backdrop{0, 0, kWidth, kHeight};
    const Color veil{0.3f, 0.1f, 0.6f, 0.4f};
    // Over exactly the picture the veil is folded into it; a veil a pixel larger is blended.
    const std::vector<std::uint8_t> folded = DrawWhole({{2, backdrop, {1, 1, 1, 1}}, {-1, backdrop, veil}}, false);
    const std::vector<std::uint8_t> blended =
        DrawWhole({{2, backdrop, {1, 1, 1, 1}}, {-1, {-1, -1, kWidth + 2, kHeight + 2}, veil}}, false);
    // One step of difference is allowed because folding and blending round at different points.
    EXPECT_LE(FurthestApart(folded, blended), 1);
}

TEST_F(QuadBatchTest, APictureInTheAtlasDrawsAsOneOfItsOwn) {
    const std::vector<std::uint8_t> pixels = CheckerPixels(210);
    // The fixture already holds pictures 0 to 2, so these two become 3 and 4, with identical
    // pixels.
    pictures_.push_back(std::make_unique<GpuTexture>(4, 4, pixels.data()));
    pictures_.push_back(atlas_.Place(4, 4, pixels.data()));
    // Without a place in the atlas, the comparison below would set two separate textures against
    // each other and prove nothing.
    ASSERT_TRUE(pictures_.back()->inAtlas());
    const auto scene = [](int picture) {
        // Stretched (its edges read as clamped), shrunk, at its own size, and filled half way.
        return std::vector<Quad>{{picture, {4, 4, 70, 50}, {1, 1, 1, 1}},
                                 {picture, {90, 10, 3, 3}, {1, 0.5f, 0.5f, 1}},
                                 {picture, {100, 30, 4, 4}, {1, 1, 1, 1}},
                                 {picture, {110, 50, 20, 40}, {1, 1, 1, 0.8f}, {0, 0, 0.5f, 1}}};
    };
    const std::vector<std::uint8_t> own = DrawWhole(scene(3), false);
    EXPECT_LE(FurthestApart(own, DrawWhole(scene(4), false)), 2);
}

TEST_F(QuadBatchTest, ADepthTestedPassHidesWhatLiesBehindTheDepthAlreadyDrawn) {
    // The level's depth, halfway, all over the frame.
    target_.Bind(kWidth, kHeight, true);
    glClearColor(0, 0, 0, 1);
    glClearDepth(0.5);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    batch_.Begin(kWidth, kHeight, true);
    batch_.SetDepth(0.5f);
    batch_.Add(nullptr, {0, 0, kWidth / 2, kHeight}, {1, 0, 0, 1});
    // The depth changes between two quads of the same pass, so it has to be kept for each quad and
    // not once for the pass.
    batch_.SetDepth(-0.5f);
    batch_.Add(nullptr, {kWidth / 2, 0, kWidth / 2, kHeight}, {0, 1, 0, 1});
    batch_.End();
    std::vector<std::uint8_t> pixels;
    target_.Read(pixels);
    // Samples the middle row at four bytes a pixel: x = 64 reads byte (80 * 256 + 64) * 4 = 82176.
    // The columns used, 64 and 192, are the middles of the two halves, well away from their border
    // at 128.
    const auto red = [&](int x) { return pixels[(static_cast<std::size_t>(kHeight / 2) * kWidth + x) * 4]; };
    const auto green = [&](int x) { return pixels[(static_cast<std::size_t>(kHeight / 2) * kWidth + x) * 4 + 1]; };
    EXPECT_EQ(red(kWidth / 4), 0) << "behind the depth drawn: hidden";
    EXPECT_EQ(green(kWidth * 3 / 4), 255) << "in front of it: shown";
}

TEST(TextureAtlasTest, PicturesTooLargeOrWithoutRoomGetATextureOfTheirOwn) {
    GlContext context{GlContext::Settings{}};
    TextureAtlas atlas;
    const std::vector<std::uint8_t> large(static_cast<std::size_t>(TextureAtlas::kLargestSide + 1) * 4 * 4, 255);
    EXPECT_FALSE(atlas.Place(TextureAtlas::kLargestSide + 1, 4, large.data())->inAtlas());
    // Full rows of the largest pictures, until the atlas has no room left.
    const std::vector<std::uint8_t> square(static_cast<std::size_t>(TextureAtlas::kLargestSide) * TextureAtlas::kLargestSide * 4, 255);
    // Holding on to the pictures keeps their space taken; dropped at once, each would make room
    // for the next and the atlas would never fill.
    std::vector<std::unique_ptr<GpuTexture>> placed;
    // The limit ends the loop if the atlas never runs out, and the check after it then fails.
    while (placed.size() < 64) {
        placed.push_back(atlas.Place(TextureAtlas::kLargestSide, TextureAtlas::kLargestSide, square.data()));
        if (!placed.back()->inAtlas()) break;
    }
    EXPECT_FALSE(placed.back()->inAtlas());
    EXPECT_EQ(placed.back()->width(), TextureAtlas::kLargestSide);
    // Given back, the space takes the next one.
    placed.erase(placed.begin());
    EXPECT_TRUE(atlas.Place(TextureAtlas::kLargestSide, TextureAtlas::kLargestSide, square.data())->inAtlas());
}

}  // namespace
}  // namespace ashfront
