#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "host/UiSystem.h"
#include "platform/EnemyKit.h"
#include "platform/NPCDamage.h"
#include "platform/ShooterKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "promo/AutoRunScript.h"
#include "promo/PromoSettings.h"
#include "render/ReferencePicture.h"
#include "render/RenderedGame.h"

namespace ashfront {
namespace {

using testing::ReferencePicture;
using testing::RenderedGame;

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

PlayerInput& InputOf(RenderedGame& game) {
    GameObject* player = ShooterKit::FindPlayer(game.host().world());
    if (!player || !ShooterKit::Input(*player)) throw std::runtime_error("no player in the scene");
    return *ShooterKit::Input(*player);
}

struct MenuScreen {
    const char* reference;
    const char* handler;  // the button that leads there from the main menu; none for the main menu
};

void PrintTo(const MenuScreen& screen, std::ostream* out) { *out << screen.reference; }

const auto kEveryMenuScreen = ::testing::Values(MenuScreen{"menu_main", nullptr},
                                                MenuScreen{"menu_story_and_level", "Menu.GoToStoryAndLevelScreen"},
                                                MenuScreen{"menu_shop", "Menu.GoToInventoryScreen"},
                                                MenuScreen{"menu_quests", "Menu.GoToMedalScreen"},
                                                MenuScreen{"menu_records", "Menu.GoToScoreScreen"},
                                                MenuScreen{"menu_settings", "Menu.GoToSettingScreen"},
                                                MenuScreen{"menu_exit", "Menu.GoToExitScreen"});

std::string ScreenName(const ::testing::TestParamInfo<MenuScreen>& info) { return info.param.reference; }

// The main menu, or the screen its button leads to, settled.
void OpenMenuScreen(RenderedGame& game, const MenuScreen& screen) {
    game.ToMenu();
    if (screen.handler) {
        game.Press(screen.handler);
        // Entrance motion and any advert on the way settle.
        game.test().Step(60);
    }
}

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* parent = object.parent(); parent; parent = parent->parent()) path = parent->name() + "/" + path;
    return path;
}

class MenuScreenshotTest : public ::testing::TestWithParam<MenuScreen> {};

TEST_P(MenuScreenshotTest, LooksAsItsReference) {
    RenderedGame game;
    OpenMenuScreen(game, GetParam());
    EXPECT_TRUE(ReferencePicture::Matches(GetParam().reference, game.Shoot()));
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, MenuScreenshotTest, kEveryMenuScreen, ScreenName);

// The menu's banner is a smart one, 32 density-independent pixels high on a phone held sideways:
// 64 pixels of a 1280 x 720 screen.
constexpr float kBannerTop = 720.0f - 64.0f;

class MenuBannerTest : public ::testing::TestWithParam<MenuScreen> {};

TEST_P(MenuBannerTest, NothingToPressOrReadLiesUnderTheBanner) {
    RenderedGame game;
    OpenMenuScreen(game, GetParam());
    ASSERT_TRUE(game.host().adService().banner().shown);
    std::vector<std::string> covered;
    game.host().uiSystem().ForEachGraphic([&covered](const Graphic& graphic, const UiSystem::ScreenRect& rect) {
        const auto* label = dynamic_cast<const Label*>(&graphic);
        const bool pressable = graphic.gameObject().GetComponent<Button>() != nullptr;
        const bool readable = label && !label->text().empty();
        if ((pressable || readable) && rect.y + rect.h > kBannerTop) covered.push_back(PathOf(graphic.gameObject()));
    });
    EXPECT_EQ(covered, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, MenuBannerTest, kEveryMenuScreen, ScreenName);

// Held upright, a phone's screen is 720 x 1280 with a 50 dp smart banner (100 pixels) at the
// bottom; the landscape layout fits across it.
class MenuPortraitTest : public ::testing::TestWithParam<MenuScreen> {};

TEST_P(MenuPortraitTest, EverythingToPressOrReadLiesOnScreenAboveTheBanner) {
    RenderedGame game(AppShell::Orientation::Portrait);
    OpenMenuScreen(game, GetParam());
    const Vector2 screen = game.host().uiSystem().screenSize();
    ASSERT_EQ(screen.x, 720.0f);
    const float bannerTop = screen.y - 100.0f;
    std::vector<std::string> outside;
    game.host().uiSystem().ForEachGraphic([&](const Graphic& graphic, const UiSystem::ScreenRect& rect) {
        const auto* label = dynamic_cast<const Label*>(&graphic);
        const bool pressable = graphic.gameObject().GetComponent<Button>() != nullptr;
        const bool readable = label && !label->text().empty();
        const bool inside = rect.x >= -0.5f && rect.y >= -0.5f && rect.x + rect.w <= screen.x + 0.5f && rect.y + rect.h <= bannerTop;
        if ((pressable || readable) && !inside) outside.push_back(PathOf(graphic.gameObject()));
    });
    EXPECT_EQ(outside, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, MenuPortraitTest, kEveryMenuScreen, ScreenName);

TEST(ScreenshotTest, MainMenuInPortrait) {
    RenderedGame game(AppShell::Orientation::Portrait);
    game.ToMenu();
    EXPECT_TRUE(ReferencePicture::Matches("menu_main_portrait", game.Shoot()));
}

TEST(ScreenshotTest, CrossPromotionOverTheMenu) {
    RenderedGame game;
    game.ToMenu();
    // The promotion layer, pointed at a server that is not there: only the cache counts.
    PromoSettings promotion;
    promotion.serverUrl = "https://127.0.0.1:9/GamesData/Velmarin/";
    AutoRunScript::OnRuntimeMethodLoad(game.host(), promotion);
    // A catalogue downloaded earlier left its feature graphics in the cache; any picture of a
    // game does for one.
    const std::vector<std::uint8_t> feature = ReadFile(std::filesystem::path(ASHFRONT_SOURCE_ASSETS) / "art/levels/frozen_pier.png");
    game.host().files().CreateFolder();
    for (const char* name : {"fg_l_1.jpg", "fg_l_2.jpg", "fg_l_3.jpg"}) game.host().files().WriteAll(name, feature);
    game.Press("MoreGames.ShowAd");
    // The graphic is decoded beside the game; the overlay shows once it is ready.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (game.host().backgroundDecoder().pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        game.test().Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    game.test().Step(5);
    EXPECT_TRUE(ReferencePicture::Matches("promotion", game.Shoot()));
}

// Nothing downloaded yet: the publisher's own feature graphic, not a blank box.
TEST(ScreenshotTest, CrossPromotionFromAnEmptyCacheInPortrait) {
    RenderedGame game(AppShell::Orientation::Portrait);
    game.ToMenu();
    PromoSettings promotion;
    promotion.serverUrl = "https://127.0.0.1:9/GamesData/Velmarin/";
    AutoRunScript::OnRuntimeMethodLoad(game.host(), promotion);
    game.Press("MoreGames.ShowAd");
    game.test().Step(5);
    EXPECT_TRUE(ReferencePicture::Matches("promotion_empty_cache_portrait", game.Shoot()));
}

TEST(ScreenshotTest, AdvertOverlaysOverTheMenu) {
    RenderedGame game(AppShell::Orientation::Landscape, LocalAdService::Mode::Manual);
    game.ToMenu();
    game.Press("Menu.ShowRewardedVideCash");
    game.test().Step(5);
    EXPECT_TRUE(ReferencePicture::Matches("ad_rewarded", game.Shoot()));

    game.host().adService().FinishRewardedVideo(true);
    game.test().Step(5);
    game.host().ads().ShowInterstitial([] {});
    game.test().Step(5);
    EXPECT_TRUE(ReferencePicture::Matches("ad_interstitial", game.Shoot()));
}

TEST(ScreenshotTest, ConsentPanelOverTheSplash) {
    RenderedGame game;
    game.test().Load("Splash");
    game.test().Step(30);
    EXPECT_TRUE(ReferencePicture::Matches("consent", game.Shoot()));
}

TEST(ScreenshotTest, LevelWithItsHud) {
    RenderedGame game;
    game.ToLevel(1);
    EXPECT_TRUE(ReferencePicture::Matches("level_hud", game.Shoot()));
}

TEST(ScreenshotTest, ShotFlashesAtTheMuzzle) {
    RenderedGame game;
    game.ToLevel(2);
    game.Shoot();  // the renderer sees the full magazine first
    InputOf(game).PressFire();
    game.test().Step();
    EXPECT_TRUE(ReferencePicture::Matches("level_firing", game.Shoot()));
}

// A thrown grenade, drawn frame by frame as a window would, so the renderer sees where it comes
// to rest, until it goes off.
void ThrowAGrenadeUntilItGoesOff(RenderedGame& game) {
    GameObject& player = *ShooterKit::FindPlayer(game.host().world());
    Weapon& grenades = ShooterKit::Weapons(player)->weapon(WeaponsHolder::kGrenadeSlot);
    grenades.SetHaveWeapon(true);
    grenades.SetAmmo(1);
    InputOf(game).PressGrenade();
    game.test().Step(20);
    ASSERT_TRUE(ShooterKit::Weapons(player)->grenadeInFlight(0)) << "no grenade thrown";
    for (int frame = 0; frame < 600 && ShooterKit::Weapons(player)->grenadeInFlight(0); ++frame) {
        game.Shoot();
        game.test().Step();
    }
    ASSERT_FALSE(ShooterKit::Weapons(player)->grenadeInFlight(0)) << "the grenade never went off";
}

TEST(ScreenshotTest, GrenadeGoesOffInAFireball) {
    RenderedGame game;
    game.ToLevel(1);
    ThrowAGrenadeUntilItGoesOff(game);
    EXPECT_TRUE(ReferencePicture::Matches("level_grenade", game.Shoot()));
}

TEST(ScreenshotTest, GrenadeLeavesSmokeThatClears) {
    RenderedGame game;
    game.ToLevel(1);
    ThrowAGrenadeUntilItGoesOff(game);
    game.Shoot();
    // The fire is out after 0.7 s; the smoke has gone after 3.5.
    const PngFile::Pixels smoke = game.Shoot(1.2f);
    EXPECT_TRUE(ReferencePicture::Matches("level_grenade_smoke", smoke));
    const PngFile::Pixels cleared = game.Shoot(3.0f);
    EXPECT_GT(ReferencePicture::PixelsApart(smoke, cleared, 12), 3000u) << "no smoke to be seen where the grenade went off";
}

TEST(ScreenshotTest, ScopeZoomsTheView) {
    RenderedGame game;
    game.ToLevel(1);
    InputOf(game).PressZoom();
    game.test().Step(60);
    EXPECT_TRUE(ReferencePicture::Matches("level_scope", game.Shoot()));
}

TEST(ScreenshotTest, PauseScreen) {
    RenderedGame game;
    game.ToLevel(1);
    game.Press("GameController.PauseGame");
    game.test().Step(5);
    EXPECT_TRUE(ReferencePicture::Matches("level_pause", game.Shoot()));
}

TEST(ScreenshotTest, CompleteScreenAfterTheLastKill) {
    RenderedGame game;
    game.ToLevel(1);
    bool head = true;
    EnemyKit::ForEachEnemy(game.host().world(), [&head](GameObject& enemy) {
        EnemyKit::Damage(enemy)->Kill(head ? std::string(EnemyKit::kHeadPart) : std::string("Chest"), 18.5f, "Player");
        head = false;
    });
    game.test().Step(130);
    EXPECT_TRUE(ReferencePicture::Matches("level_complete", game.Shoot()));
}

TEST(ScreenshotTest, FailScreenAfterThePlayersDeath) {
    RenderedGame game;
    game.ToLevel(1);
    ShooterKit::Body(*ShooterKit::FindPlayer(game.host().world()))->ApplyDamage(1000.0f);
    game.test().Step(130);
    EXPECT_TRUE(ReferencePicture::Matches("level_fail", game.Shoot()));
}

}  // namespace
}  // namespace ashfront
