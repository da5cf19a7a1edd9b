#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "host/UiSystem.h"
#include "kits/shooter/FPSWeapons.h"
#include "input/TouchControls.h"
#include "model/ModelRenderer.h"
#include "platform/kits/Animator.h"
#include "platform/kits/EnemyKit.h"
#include "platform/kits/NPCDamage.h"
#include "platform/kits/ShooterKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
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
    // The buttons that lead there from the main menu, in order; none for the main menu.
    std::vector<const char*> route;
    // How much of the height above the banner, upright, what it shows to press or read spans:
    // a screen fills it, a pop-up over the screen a good part of it.
    float uprightSpan = 0.85f;
};

void PrintTo(const MenuScreen& screen, std::ostream* out) { *out << screen.reference; }

const std::vector<MenuScreen> kMenuScreens = {{"menu_main", {}},
                                              {"menu_story_and_level", {"Menu.GoToStoryAndLevelScreen"}},
                                              {"menu_shop", {"Menu.GoToInventoryScreen"}},
                                              {"menu_quests", {"Menu.GoToMedalScreen"}},
                                              {"menu_records", {"Menu.GoToScoreScreen"}},
                                              {"menu_settings", {"Menu.GoToSettingScreen"}},
                                              {"menu_exit", {"Menu.GoToExitScreen"}, 0.45f}};
const auto kEveryMenuScreen = ::testing::ValuesIn(kMenuScreens);

// Upright the purchase pop-up too, laid out anew like the rest: the second weapon costs more
// than a first run's cash.
const auto kEveryUprightMenuScreen = ::testing::ValuesIn([] {
    std::vector<MenuScreen> screens = kMenuScreens;
    screens.push_back({"menu_purchase_failed", {"Menu.GoToInventoryScreen", "Menu.NextInventoryWeapon", "Menu.ItemBuyFromInventory"}, 0.45f});
    return screens;
}());

std::string ScreenName(const ::testing::TestParamInfo<MenuScreen>& info) { return info.param.reference; }

// The main menu, or the screen its buttons lead to, settled.
void OpenMenuScreen(RenderedGame& game, const MenuScreen& screen) {
    game.ToMenu();
    for (const char* handler : screen.route) {
        game.Press(handler);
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

// What a screen shows to press or read, where it lies on screen.
struct Shown {
    std::string path;
    UiSystem::ScreenRect rect;
    bool pressable;  // a button or slider a tap on its centre reaches, not one under a pop-up's backdrop
};

std::vector<Shown> PressableOrReadable(RenderedGame& game) {
    const UiSystem& ui = game.host().uiSystem();
    std::vector<std::pair<const GameObject*, Shown>> found;
    ui.ForEachGraphic([&found](const Graphic& graphic, const UiSystem::ScreenRect& rect) {
        const auto* label = dynamic_cast<const Label*>(&graphic);
        const GameObject& object = graphic.gameObject();
        const bool takesTaps = object.GetComponent<Button>() || object.GetComponent<Slider>();
        if (takesTaps || (label && !label->text().empty())) found.push_back({&object, {PathOf(object), rect, takesTaps}});
    });
    std::vector<Shown> shown;
    for (auto& [object, element] : found) {
        if (element.pressable) {
            bool reached = false;
            for (const GameObject* at = ui.HitTest(element.rect.centre()).target; at && !reached; at = at->parent())
                reached = at == object;
            element.pressable = reached;
        }
        shown.push_back(std::move(element));
    }
    return shown;
}

bool Overlap(const UiSystem::ScreenRect& a, const UiSystem::ScreenRect& b) {
    // Touching edges is not overlapping.
    return std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x) > 0.5f && std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y) > 0.5f;
}

// Every element lies within the screen's width and between its top and `bottom`, and no two
// buttons overlap, so each takes the taps on all of itself.
void ExpectLaidOutWithin(const std::vector<Shown>& shown, Vector2 screen, float bottom) {
    std::vector<std::string> outside;
    std::vector<std::string> overlapping;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const UiSystem::ScreenRect& r = shown[i].rect;
        if (r.x < -0.5f || r.y < -0.5f || r.x + r.w > screen.x + 0.5f || r.y + r.h > bottom + 0.5f) outside.push_back(shown[i].path);
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i].pressable && shown[j].pressable && Overlap(r, shown[j].rect))
                overlapping.push_back(shown[i].path + " and " + shown[j].path);
    }
    EXPECT_EQ(outside, std::vector<std::string>{}) << "off screen";
    EXPECT_EQ(overlapping, std::vector<std::string>{}) << "buttons over each other";
}

// The share of the height down to `bottom` that the elements span, from the highest to the lowest.
float HeightSpanned(const std::vector<Shown>& shown, float bottom) {
    if (shown.empty()) return 0.0f;
    float top = shown.front().rect.y, low = top;
    for (const Shown& s : shown) {
        top = std::min(top, s.rect.y);
        low = std::max(low, s.rect.y + s.rect.h);
    }
    return (low - top) / bottom;
}

// Held upright, a phone's screen is 720 x 1280 with a 50 dp smart banner (100 pixels) at the
// bottom. Each screen has a layout of its own there, filling the screen down to the banner.
class MenuPortraitTest : public ::testing::TestWithParam<MenuScreen> {};

TEST_P(MenuPortraitTest, FillsTheScreenAboveTheBannerWithNothingOffItOrOverlapping) {
    RenderedGame game(AppShell::Orientation::Portrait);
    OpenMenuScreen(game, GetParam());
    const Vector2 screen = game.host().uiSystem().screenSize();
    ASSERT_EQ(screen.x, 720.0f);
    const float bannerTop = screen.y - 100.0f;
    const std::vector<Shown> shown = PressableOrReadable(game);
    ExpectLaidOutWithin(shown, screen, bannerTop);
    EXPECT_GE(HeightSpanned(shown, bannerTop), GetParam().uprightSpan);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, MenuPortraitTest, kEveryUprightMenuScreen, ScreenName);

class MenuPortraitScreenshotTest : public ::testing::TestWithParam<MenuScreen> {};

TEST_P(MenuPortraitScreenshotTest, LooksAsItsReference) {
    RenderedGame game(AppShell::Orientation::Portrait);
    OpenMenuScreen(game, GetParam());
    EXPECT_TRUE(ReferencePicture::Matches(std::string(GetParam().reference) + "_portrait", game.Shoot()));
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, MenuPortraitScreenshotTest, kEveryUprightMenuScreen, ScreenName);

// The screens of a level, the way a player comes to them.
enum class LevelScreen { Hud, Pause, Complete, Fail };

void KillEveryEnemy(RenderedGame& game) {
    bool head = true;
    EnemyKit::ForEachEnemy(game.host().world(), [&head](GameObject& enemy) {
        EnemyKit::Damage(enemy)->Kill(head ? std::string(EnemyKit::kHeadPart) : std::string("Chest"), 18.5f, "Player");
        head = false;
    });
}

void KillThePlayer(RenderedGame& game) { ShooterKit::Body(*ShooterKit::FindPlayer(game.host().world()))->ApplyDamage(1000.0f); }

void OpenLevelScreen(RenderedGame& game, LevelScreen screen) {
    game.ToLevel(1);
    switch (screen) {
        case LevelScreen::Hud: return;
        case LevelScreen::Pause:
            game.Press("GameController.PauseGame");
            game.test().Step(5);
            return;
        case LevelScreen::Complete: KillEveryEnemy(game); break;
        case LevelScreen::Fail: KillThePlayer(game); break;
    }
    // The results screen comes two seconds on.
    game.test().Step(130);
}

struct UprightLevelScreen {
    const char* reference;
    LevelScreen screen;
};

void PrintTo(const UprightLevelScreen& screen, std::ostream* out) { *out << screen.reference; }

std::string LevelScreenName(const ::testing::TestParamInfo<UprightLevelScreen>& info) { return info.param.reference; }

const auto kEveryUprightLevelScreen = ::testing::Values(UprightLevelScreen{"level_hud_portrait", LevelScreen::Hud},
                                                        UprightLevelScreen{"level_pause_portrait", LevelScreen::Pause},
                                                        UprightLevelScreen{"level_complete_portrait", LevelScreen::Complete},
                                                        UprightLevelScreen{"level_fail_portrait", LevelScreen::Fail});

bool UnderAThumbControl(const UiSystem::ScreenRect& rect, const TouchControls& controls) {
    using Control = TouchControls::Control;
    for (Control control : {Control::Stick, Control::Fire, Control::Zoom, Control::Reload, Control::Grenade}) {
        const TouchControls::Circle circle = controls.Place(control);
        const float nearestX = std::clamp(circle.centre.x, rect.x, rect.x + rect.w);
        const float nearestY = std::clamp(circle.centre.y, rect.y, rect.y + rect.h);
        if (std::hypot(circle.centre.x - nearestX, circle.centre.y - nearestY) < circle.radius) return true;
    }
    return false;
}

class LevelPortraitTest : public ::testing::TestWithParam<UprightLevelScreen> {};

// No banner in a level: the screen is the player's to its bottom edge. The HUD's readouts and its
// health button also stay clear of the thumb controls, which would hide them or take their taps.
TEST_P(LevelPortraitTest, FillsTheScreenWithNothingOffItOrUnderTheThumbs) {
    RenderedGame game(AppShell::Orientation::Portrait);
    OpenLevelScreen(game, GetParam().screen);
    const Vector2 screen = game.host().uiSystem().screenSize();
    ASSERT_EQ(screen.x, 720.0f);
    if (GetParam().screen == LevelScreen::Hud) {
        // Hurt enough that the health button shows too.
        PlayerBody& body = *ShooterKit::Body(*ShooterKit::FindPlayer(game.host().world()));
        body.ApplyDamage(body.maximumHitPoints() * 0.7f);
        game.test().Step();
        ASSERT_TRUE(game.test().Get("LevelCanvas/gameControllerUi/healthBtn").activeInHierarchy());
    }
    const std::vector<Shown> shown = PressableOrReadable(game);
    ExpectLaidOutWithin(shown, screen, screen.y);
    if (GetParam().screen != LevelScreen::Hud) {
        EXPECT_GE(HeightSpanned(shown, screen.y), 0.85f);
        return;
    }
    TouchControls controls;
    controls.SetScreen(screen);
    std::vector<std::string> covered;
    for (const Shown& s : shown)
        if (UnderAThumbControl(s.rect, controls)) covered.push_back(s.path);
    EXPECT_EQ(covered, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, LevelPortraitTest, kEveryUprightLevelScreen, LevelScreenName);

class LevelPortraitScreenshotTest : public ::testing::TestWithParam<UprightLevelScreen> {};

TEST_P(LevelPortraitScreenshotTest, LooksAsItsReference) {
    RenderedGame game(AppShell::Orientation::Portrait);
    OpenLevelScreen(game, GetParam().screen);
    EXPECT_TRUE(ReferencePicture::Matches(GetParam().reference, game.Shoot()));
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, LevelPortraitScreenshotTest, kEveryUprightLevelScreen, LevelScreenName);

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
    RenderedGame game(AppShell::Orientation::Landscape, LocalAdService::Mode::ManualUnpaced);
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
    for (const auto& [orientation, reference] : {std::pair{AppShell::Orientation::Landscape, "consent"},
                                                std::pair{AppShell::Orientation::Portrait, "consent_portrait"}}) {
        RenderedGame game(orientation);
        game.test().Load("Splash");
        game.test().Step(30);
        EXPECT_TRUE(ReferencePicture::Matches(reference, game.Shoot()));
    }
}

TEST(ScreenshotTest, LevelWithItsHud) {
    RenderedGame game;
    game.ToLevel(1);
    EXPECT_TRUE(ReferencePicture::Matches("level_hud", game.Shoot()));
}

struct LevelView {
    const char* reference;
    int story;  // counted from 0
    int level;  // counted from 1
};

void PrintTo(const LevelView& view, std::ostream* out) { *out << view.reference; }

class LevelFirstViewTest : public ::testing::TestWithParam<LevelView> {};

// What the player sees on arriving: the ground of that level, the cover at hand, nobody in the open.
TEST_P(LevelFirstViewTest, LooksAsItsReference) {
    RenderedGame game;
    game.ToLevel(GetParam().level, GetParam().story);
    EXPECT_TRUE(ReferencePicture::Matches(GetParam().reference, game.Shoot()));
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, LevelFirstViewTest,
    ::testing::Values(LevelView{"level_grey_beach", 0, 1}, LevelView{"level_fish_market", 0, 2},
                      LevelView{"level_crane_yard", 0, 3}, LevelView{"level_warehouse_row", 0, 4},
                      LevelView{"level_lighthouse_point", 0, 5}, LevelView{"level_scorched_trenches", 1, 1},
                      LevelView{"level_pipeline_bridge", 1, 2}, LevelView{"level_refinery_gate", 1, 3},
                      LevelView{"level_cracking_towers", 1, 4}, LevelView{"level_flare_stack", 1, 5},
                      LevelView{"level_frozen_pier", 2, 1}, LevelView{"level_rail_yard", 2, 2},
                      LevelView{"level_dam_road", 2, 3}, LevelView{"level_signal_hill", 2, 4},
                      LevelView{"level_the_citadel", 2, 5}),
    [](const ::testing::TestParamInfo<LevelView>& info) { return std::string(info.param.reference); });

// Each story's soldiers, a rifleman, a gunner and the officer side by side 6 to 7 m off, and
// another rifleman 20 m off, lit as the level lights them with the level's boxes taken away: the
// looks and the variants told apart.
class SoldierLookTest : public ::testing::TestWithParam<LevelView> {};

TEST_P(SoldierLookTest, LooksAsItsReference) {
    RenderedGame game;
    game.host().prefs().SetInt("AutoFireOnOff", 0);  // or the gun in hand would shoot them
    game.ToLevel(GetParam().level, GetParam().story);
    ObjectRuntime& objects = game.host().objects();
    EnemyKit::SetAiEnabled(objects, false);
    const std::string level = "Level" + std::to_string(GetParam().level) + "/";
    for (const char* part : {"Geometry", "Props"})
        if (GameObject* boxes = game.host().world().Find("AllLevels")->FindChild(level + part)) boxes->SetActive(false);
    const Transform& eye = ShooterKit::Look(*ShooterKit::FindPlayer(game.host().world()))->gameObject().transform();
    Vector3 ahead = eye.forward();
    ahead.y = 0.0f;
    ahead = ahead.Normalized();
    const Vector3 right{ahead.z, 0.0f, -ahead.x};
    Vector3 feet = eye.position();
    feet.y = ShooterKit::FindPlayer(game.host().world())->transform().position().y;
    std::vector<GameObject*> shown;
    for (const char* variant : {"rifleman", "gunner", "officer", "rifleman"}) {
        GameObject* found = nullptr;
        EnemyKit::ForEachEnemy(objects, [&](GameObject& enemy) {
            const auto* model = enemy.GetComponent<ModelRenderer>();
            if (found || !model || !model->model() || std::find(shown.begin(), shown.end(), &enemy) != shown.end()) return;
            if (model->model()->nodes.at(static_cast<std::size_t>(model->shownMesh(0.0f))).name.ends_with(variant)) found = &enemy;
        });
        if (found) shown.push_back(found);
    }
    ASSERT_EQ(shown.size(), 4u);
    // Rifleman, gunner and officer across, a second rifleman 20 m off between them.
    const Vector3 places[] = {feet + ahead * 6.0f - right * 1.6f, feet + ahead * 7.0f + right * 0.4f,
                              feet + ahead * 6.0f + right * 2.2f, feet + ahead * 20.0f - right * 0.9f};
    for (std::size_t i = 0; i < shown.size() && i < std::size(places); ++i) {
        shown[i]->transform().SetPosition(places[i]);
        shown[i]->transform().SetRotation(Quaternion::LookRotation(-ahead) * Quaternion::AngleAxis(i == 1 ? -25.0f : 20.0f, Vector3::Up()));
    }
    game.test().Step(3);
    EXPECT_TRUE(ReferencePicture::Matches(GetParam().reference, game.Shoot()));
}

INSTANTIATE_TEST_SUITE_P(EveryStory, SoldierLookTest,
                         ::testing::Values(LevelView{"soldiers_ashfall", 0, 2}, LevelView{"soldiers_cinder", 1, 2},
                                           LevelView{"soldiers_irontide", 2, 2}),
                         [](const ::testing::TestParamInfo<LevelView>& info) { return std::string(info.param.reference); });

// The graphics choice's Low: the level coarser and without the sun's shadows, the HUD as sharp.
TEST(ScreenshotTest, FirstLevelAtLowQuality) {
    RenderedGame game;
    game.host().prefs().SetInt("GraphicHighLow", 0);
    game.ToLevel(1);
    EXPECT_TRUE(ReferencePicture::Matches("level_grey_beach_low", game.Shoot()));
}

// Crane Yard's melee enemies brought before the player: one close by, hunched where it stands,
// one a step further in the middle of its lunge, one far off in its plainer mesh.
TEST(ScreenshotTest, MeleeEnemiesCloseAndFarOff) {
    RenderedGame game;
    game.ToLevel(3);
    const Transform& player = ShooterKit::FindPlayer(game.host().world())->transform();
    const Vector3 feet = player.position();
    GameObject& enemies = game.test().Get("AllLevels/Level3/LevelEnemy");
    struct Placing {
        float across;
        float ahead;
        const char* trigger;
    };
    const Placing placings[] = {{0.7f, 3.3f, ""}, {-0.9f, 4.8f, "Attack"}, {-0.3f, 30.0f, ""}};
    std::size_t placed = 0;
    for (std::size_t i = 0; i < enemies.childCount() && placed < std::size(placings); ++i) {
        GameObject& enemy = enemies.child(i);
        if (enemy.name().rfind("Zombie", 0) != 0) continue;
        const Placing& placing = placings[placed++];
        const Vector3 at = feet + player.right() * placing.across + player.forward() * placing.ahead;
        enemy.transform().SetPosition({at.x, 0.0f, at.z});
        enemy.transform().LookAt({feet.x, 0.0f, feet.z});
        if (*placing.trigger) enemy.GetComponent<Animator>()->SetTrigger(placing.trigger);
    }
    ASSERT_EQ(placed, std::size(placings));
    game.test().Step(33);  // the lunge at its widest
    EXPECT_TRUE(ReferencePicture::Matches("level_melee_enemies", game.Shoot()));
}

TEST(ScreenshotTest, RadarShowsTheLastFewEnemies) {
    RenderedGame game;
    game.ToLevel(1);
    int left = 0;
    EnemyKit::ForEachEnemy(game.host().world(), [&left](GameObject& enemy) { left += enemy.activeInHierarchy() ? 1 : 0; });
    EnemyKit::ForEachEnemy(game.host().world(), [&left](GameObject& enemy) {
        if (enemy.activeInHierarchy() && left > 2) {
            EnemyKit::Damage(enemy)->Kill("Chest", 20.0f, "Player");
            --left;
        }
    });
    game.test().Step(2);
    EXPECT_TRUE(ReferencePicture::Matches("level_radar", game.Shoot()));
}

TEST(ScreenshotTest, ShotFlashesAtTheMuzzle) {
    RenderedGame game;
    game.ToLevel(2);
    game.Shoot();  // the renderer sees the full magazine first
    InputOf(game).PressFire();
    game.test().Step();
    EXPECT_TRUE(ReferencePicture::Matches("level_firing", game.Shoot()));
}

// A soldier 6 m off fires: the flash comes out of its gun's muzzle, in front of its body.
TEST(ScreenshotTest, EnemyShotFlashesAtItsMuzzle) {
    RenderedGame game;
    game.host().prefs().SetInt("AutoFireOnOff", 0);
    game.ToLevel(1);
    EnemyKit::SetAiEnabled(game.host().objects(), false);
    const Transform& eye = ShooterKit::Look(*ShooterKit::FindPlayer(game.host().world()))->gameObject().transform();
    Vector3 ahead = eye.forward();
    ahead.y = 0.0f;
    ahead = ahead.Normalized();
    GameObject* soldier = nullptr;
    EnemyKit::ForEachEnemy(game.host().objects(), [&soldier](GameObject& enemy) {
        if (!soldier && enemy.GetComponent<ModelRenderer>()) soldier = &enemy;
    });
    ASSERT_NE(soldier, nullptr);
    Vector3 feet = eye.position() + ahead * 6.0f + Vector3{ahead.z, 0.0f, -ahead.x} * 0.6f;
    feet.y = ShooterKit::FindPlayer(game.host().world())->transform().position().y;
    soldier->transform().SetPosition(feet);
    soldier->transform().SetRotation(Quaternion::LookRotation(-ahead) * Quaternion::AngleAxis(-15.0f, Vector3::Up()));
    game.test().Step(30);
    soldier->GetComponent<Animator>()->SetTrigger("Fire");
    game.test().Step(2);
    ASSERT_GT(soldier->GetComponent<ModelRenderer>()->flash(), 0.0f);
    EXPECT_TRUE(ReferencePicture::Matches("level_enemy_firing", game.Shoot()));
}

// A bullet striking each kind of surface on the ground a few metres ahead, seen a moment later:
// what it throws up, and the hole it leaves where it keeps one.
struct SurfaceStrike {
    const char* reference;
    Surface surface;
    int framesAfter;  // at 60 a second
};

void PrintTo(const SurfaceStrike& strike, std::ostream* out) { *out << strike.reference; }

FPSWeapons& WeaponsOf(RenderedGame& game) {
    auto* weapons = dynamic_cast<FPSWeapons*>(ShooterKit::Weapons(*ShooterKit::FindPlayer(game.host().world())));
    if (!weapons) throw std::runtime_error("the player has no weapons of the shooter kit");
    return *weapons;
}

// Where the view's centre meets the ground, looking down `degrees`.
Vector3 GroundAhead(RenderedGame& game, float degrees) {
    GameObject& player = *ShooterKit::FindPlayer(game.host().world());
    const LookController& look = *ShooterKit::Look(player);
    InputOf(game).AddLook({0.0f, -degrees / (look.sensitivity() * LookController::kDegreesPerLookUnit)});
    game.test().Step(2);
    const Transform& eye = ShooterKit::Look(player)->gameObject().transform();
    const Vector3 forward = eye.forward();
    return eye.position() + forward * (-eye.position().y / forward.y);
}

class ImpactScreenshotTest : public ::testing::TestWithParam<SurfaceStrike> {};

TEST_P(ImpactScreenshotTest, LooksAsItsReference) {
    RenderedGame game;
    game.ToLevel(1);
    const Vector3 ground = GroundAhead(game, 40.0f);
    ShotMarks& marks = WeaponsOf(game).shotMarks();
    // A few old holes beside it, and the strike itself.
    for (int i = -2; i <= 2; i += 4) marks.Struck(ground + Vector3{0.18f * static_cast<float>(i), 0, 0.1f}, Vector3::Up(), GetParam().surface);
    game.test().Step(30);
    marks.Struck(ground, Vector3::Up(), GetParam().surface);
    game.test().Step(GetParam().framesAfter);
    EXPECT_TRUE(ReferencePicture::Matches(GetParam().reference, game.Shoot()));
}

INSTANTIATE_TEST_SUITE_P(
    EverySurface, ImpactScreenshotTest,
    ::testing::Values(SurfaceStrike{"impact_metal", Surface::Metal, 4},
                      SurfaceStrike{"impact_concrete", Surface::Concrete, 8},
                      SurfaceStrike{"impact_sand", Surface::Sand, 10},
                      SurfaceStrike{"impact_earth", Surface::Earth, 10},
                      SurfaceStrike{"impact_wood", Surface::Wood, 8},
                      SurfaceStrike{"impact_water", Surface::Water, 12}),
    [](const ::testing::TestParamInfo<SurfaceStrike>& info) { return std::string(info.param.reference); });

// A soldier brought out into the open ahead, hit in the chest: the puff where the bullet went in.
TEST(ScreenshotTest, HitPuffOnAnEnemy) {
    RenderedGame game;
    game.ToLevel(1);
    GameObject& player = *ShooterKit::FindPlayer(game.host().world());
    GameObject* soldier = nullptr;
    EnemyKit::ForEachEnemy(game.host().world(), [&soldier](GameObject& enemy) {
        if (!soldier && enemy.activeInHierarchy()) soldier = &enemy;
    });
    ASSERT_TRUE(soldier);
    const Vector3 ahead = player.transform().forward();
    // Off the crosshair, so the auto fire leaves it be.
    soldier->transform().SetPosition(player.transform().position() + ahead * 5.0f + player.transform().right() * 1.1f);
    soldier->transform().SetRotation(Quaternion::LookRotation(-ahead, Vector3::Up()));
    game.test().Step(2);
    WeaponsOf(game).shotMarks().Struck(soldier->transform().position() + Vector3{0.0f, 1.3f, 0} - ahead * 0.18f, -ahead,
                                       Surface::Flesh);
    game.test().Step(5);
    EXPECT_TRUE(ReferencePicture::Matches("level_hit_puff", game.Shoot()));
}

// A hit from the left shows the damage arc on that side.
TEST(ScreenshotTest, DamageArcShowsWhereTheHitCameFrom) {
    RenderedGame game;
    game.ToLevel(1);
    GameObject& player = *ShooterKit::FindPlayer(game.host().world());
    ShooterKit::Body(player)->ApplyDamageFrom(10.0f, player.transform().position() - player.transform().right() * 8.0f);
    game.test().Step(3);
    EXPECT_TRUE(ReferencePicture::Matches("level_damage_arc", game.Shoot()));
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
    OpenLevelScreen(game, LevelScreen::Pause);
    EXPECT_TRUE(ReferencePicture::Matches("level_pause", game.Shoot()));
}

TEST(ScreenshotTest, CompleteScreenAfterTheLastKill) {
    RenderedGame game;
    OpenLevelScreen(game, LevelScreen::Complete);
    EXPECT_TRUE(ReferencePicture::Matches("level_complete", game.Shoot()));
}

TEST(ScreenshotTest, FailScreenAfterThePlayersDeath) {
    RenderedGame game;
    OpenLevelScreen(game, LevelScreen::Fail);
    EXPECT_TRUE(ReferencePicture::Matches("level_fail", game.Shoot()));
}

}  // namespace
}  // namespace ashfront
