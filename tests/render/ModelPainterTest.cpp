#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "desktop/GameView.h"
#include "host/World.h"
#include "platform/kits/Animator.h"
#include "platform/kits/LookController.h"
#include "platform/kits/ShooterKit.h"
#include "platform/objects/GameObject.h"
#include "render/Matrix4.h"
#include "render/PngFile.h"
#include "support/TestHost.h"

namespace ashfront {
namespace {

using testing::TestHost;

struct Rgb {
    int r, g, b;
    int brightness() const { return r + g + b; }
};

// The fixture's show of models, drawn off screen, with where a point of the level lands.
class ModelShow {
public:
    ModelShow() : game_(TestHost::OverFixture("models")) {
        game_.Load("ModelShow");
        game_.Step();
        GlContext::Settings settings;
        const Vector2 screen = game_.host().uiSystem().screenSize();
        settings.width = static_cast<int>(screen.x);
        settings.height = static_cast<int>(screen.y);
        view_ = std::make_unique<GameView>(game_.host(), std::filesystem::path(ASHFRONT_SOURCE_ASSETS) / "art", settings);
    }

    TestHost& game() { return game_; }
    const DrawTally& drawn() const { return view_->renderer().levelPainter().drawn(); }

    void Shoot() {
        view_->renderer().Draw({}, 0.0f);
        view_->renderer().Capture(shot_.rgba);
        shot_.width = view_->renderer().width();
        shot_.height = view_->renderer().height();
    }

    Rgb At(Vector3 world) {
        const LookController& look = *ShooterKit::Look(*ShooterKit::FindPlayer(game_.host().world()));
        const Transform& camera = look.gameObject().transform();
        const float aspect = static_cast<float>(shot_.width) / static_cast<float>(shot_.height);
        const Matrix4 m = Matrix4::Perspective(look.fieldOfView(), aspect, 0.05f, 400.0f) *
                          Matrix4::View(camera.position(), camera.rotation());
        const auto row = [&](int r) { return m.at(r, 0) * world.x + m.at(r, 1) * world.y + m.at(r, 2) * world.z + m.at(r, 3); };
        const float w = row(3);
        const int x = static_cast<int>(std::lround((row(0) / w + 1.0f) * 0.5f * static_cast<float>(shot_.width)));
        const int y = static_cast<int>(std::lround((1.0f - row(1) / w) * 0.5f * static_cast<float>(shot_.height)));
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot_.width) + static_cast<std::size_t>(x)) * 4;
        return {shot_.rgba.at(at), shot_.rgba.at(at + 1), shot_.rgba.at(at + 2)};
    }

private:
    TestHost game_;
    std::unique_ptr<GameView> view_;
    PngFile::Pixels shot_;
};

// The figure's jacket: its base colour red over the vertex colours, well apart from the grey
// fog and sky behind it.
bool Jacket(const Rgb& c) { return c.r > c.g + 25 && c.r > c.b + 25; }

TEST(ModelPainterTest, SkinnedFigureBendsWhereItsJointsTakeIt) {
    ModelShow show;
    show.Shoot();
    // Upright, the upper half stands over the hips; where it will bend to is empty.
    EXPECT_TRUE(Jacket(show.At({0.0f, 1.7f, -0.26f})));
    EXPECT_TRUE(Jacket(show.At({0.0f, 0.4f, -0.26f})));
    EXPECT_FALSE(Jacket(show.At({0.8f, 1.0f, -0.26f})));

    show.game().Component<Animator>("Figure").SetTrigger("Die");
    show.game().Step(90);
    show.Shoot();
    // Bent over a quarter round and lifted: the upper half now lies out to the side.
    EXPECT_FALSE(Jacket(show.At({0.0f, 1.8f, -0.26f})));
    EXPECT_TRUE(Jacket(show.At({0.8f, 1.0f, -0.26f})));
    EXPECT_TRUE(Jacket(show.At({0.0f, 0.6f, -0.26f})));
}

TEST(ModelPainterTest, KitPropsAreLitAndTextured) {
    ModelShow show;
    show.Shoot();
    // The slab's top faces the sky and sun more than its front edge does.
    const Rgb top = show.At({1.4f, 0.2f, -0.3f});
    const Rgb front = show.At({1.4f, 0.1f, -1.0f});
    EXPECT_GT(std::abs(top.brightness() - front.brightness()), 40) << top.brightness() << " against " << front.brightness();
    // The crate's planks: both shades of the picture show across its face.
    const Quaternion turn = Quaternion::AngleAxis(30.0f, Vector3::Up());
    int darkest = 1000, lightest = 0;
    for (float u = -0.4f; u <= 0.41f; u += 0.1f) {
        const Rgb c = show.At(Vector3{-1.4f, 0.5f, 0.0f} + turn * Vector3{u, 0.1f, -0.5f});
        darkest = std::min(darkest, c.brightness());
        lightest = std::max(lightest, c.brightness());
        EXPECT_GT(c.r, c.b) << "a plank at " << u;  // brown, not the fog behind
    }
    EXPECT_GT(lightest - darkest, 80);
}

// Copies of one prop go in one draw of its mesh, in the camera's pass and the sun's, each where
// its own object stands: more copies draw more triangles, never more draws.
TEST(ModelPainterTest, CopiesOfAPropShareOneDraw) {
    ModelShow show;
    World& world = show.game().host().world();
    const GameObject& crate = *world.Find("Crate");
    const Vector3 copies[] = {{-2.6f, 0.5f, 3.0f}, {2.6f, 0.5f, 3.5f}};
    for (const int high : {1, 0}) {
        show.game().host().prefs().SetInt("GraphicHighLow", high);
        show.Shoot();
        const DrawTally alone = show.drawn();
        std::vector<GameObject*> added;
        std::vector<std::int64_t> triangles;
        for (const Vector3& at : copies) {
            GameObject& copy = world.Instantiate(crate, nullptr);
            copy.transform().SetPosition(at);
            added.push_back(&copy);
            show.game().Step();
            show.Shoot();
            EXPECT_EQ(show.drawn().draws, alone.draws) << "at quality " << high;
            triangles.push_back(show.drawn().triangles);
        }
        EXPECT_GT(triangles[0], alone.triangles);
        EXPECT_EQ(triangles[1] - triangles[0], triangles[0] - alone.triangles);
        const Quaternion turn = Quaternion::AngleAxis(30.0f, Vector3::Up());
        for (const Vector3& at : copies) {
            const Rgb plank = show.At(at + turn * Vector3{0.0f, 0.1f, -0.5f});
            EXPECT_GT(plank.r, plank.b + 10) << "the copy at " << at.x << ", " << at.z << " at quality " << high;
        }
        for (GameObject* copy : added) world.Destroy(*copy);
        show.game().Step();
    }
}

// The slab's normal map leans its top's normal one way and the other in four stripes across it:
// at High the stripes take the sun unequally, at Low (no normal maps) the top is one shade.
TEST(ModelPainterTest, NormalMapsRidgeTheSlabAtHighOnly) {
    ModelShow show;
    const auto spread = [&] {
        show.Shoot();
        int darkest = 1000, lightest = 0;
        for (const float across : {-0.75f, -0.25f, 0.25f, 0.75f}) {
            const int brightness = show.At({1.4f + across, 0.2f, -0.3f}).brightness();
            darkest = std::min(darkest, brightness);
            lightest = std::max(lightest, brightness);
        }
        return lightest - darkest;
    };
    EXPECT_GT(spread(), 45);
    show.game().host().prefs().SetInt("GraphicHighLow", 0);
    EXPECT_LT(spread(), 12);
}

// The lamp is black but for its own light: it glows warm at both qualities, sun or none.
TEST(ModelPainterTest, EmissivePartsGiveTheirOwnLight) {
    ModelShow show;
    for (const int high : {1, 0}) {
        show.game().host().prefs().SetInt("GraphicHighLow", high);
        show.Shoot();
        const Rgb lamp = show.At({-0.8f, 0.6f, -1.65f});
        EXPECT_GT(lamp.r, 200) << "at quality " << high;
        EXPECT_GT(lamp.r, lamp.g + 50);
        EXPECT_GT(lamp.g, lamp.b + 50);
    }
}

// The sun stands behind the camera, to its right, 50 degrees up: the figure's shadow falls back
// and to the left of it on the ground, where the eye sees past the figure. At Low no shadows
// are drawn, and the same ground is sunlit; ground out of every shadow looks alike at both.
TEST(ModelPainterTest, TheFiguresShadowFallsOnTheGroundAtHighOnly) {
    ModelShow show;
    const Quaternion sun = Quaternion::Euler({50.0f, -30.0f, 0.0f});
    const Vector3 towardsSun = -(sun * Vector3::Forward());
    // Down the sunbeams through the figure's chest and waist, and ground clear of every shadow.
    const Vector3 shaded[] = {Vector3{0, 1.3f, 0} - towardsSun * (1.3f / towardsSun.y),
                              Vector3{0, 0.9f, 0} - towardsSun * (0.9f / towardsSun.y)};
    const Vector3 sunlit[] = {{0.6f, 0.0f, 1.5f}, {-0.2f, 0.0f, 2.6f}};
    show.Shoot();
    std::vector<Rgb> high;
    for (const Vector3& at : shaded) high.push_back(show.At(at));
    for (const Vector3& at : sunlit) high.push_back(show.At(at));

    show.game().host().prefs().SetInt("GraphicHighLow", 0);
    show.Shoot();
    std::size_t i = 0;
    for (const Vector3& at : shaded) {
        const Rgb low = show.At(at);
        EXPECT_GT(low.brightness() - high[i++].brightness(), 60) << "in the shadow at " << at.x << ", " << at.z;
    }
    for (const Vector3& at : sunlit) {
        const Rgb low = show.At(at);
        EXPECT_LT(std::abs(low.brightness() - high[i++].brightness()), 20) << "in the sun at " << at.x << ", " << at.z;
    }
}

}  // namespace
}  // namespace ashfront
