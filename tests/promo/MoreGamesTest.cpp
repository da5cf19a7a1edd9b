/*
 * Opens the game's menu over a scratch data folder and checks which pictures the more-games panel
 * shows, which store links it opens, and how the featured game's overlay follows the phone's
 * orientation. Icon files are decoded beside the game while frames go on, and a slot changes only
 * when its finished picture has come back. A test therefore caches its files, opens the menu,
 * awaits the pictures and only then looks at the slots. Store links are read from the preferences,
 * and a refused one opens nothing and leaves a warning.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/Image.h"
#include "promo/AdsManager.h"
#include "promo/CrossPromotion.h"
#include "promo/MoreGames.h"
#include "support/ScratchFolder.h"
#include "support/TestHost.h"

namespace ashfront {
namespace {

using testing::ScratchFolder;
using testing::TestHost;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kIcons = "Canvas/menuScreen/MoreGamesPanel/MoreGamesIcons/";

// The PNG writer may hand over its output in several pieces, so each call adds to the end of the
// buffer passed as context.
void Append(void* context, void* data, int size) {
    auto& bytes = *static_cast<Bytes*>(context);
    bytes.insert(bytes.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// A PNG of one colour: small on disk whatever its size, and as slow to decode as any other.
Bytes Png(int width, int height) {
    // Three bytes a pixel, all 90. The cast comes first so that the whole product is computed as
    // size_t and not as int.
    const std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3, 90);
    Bytes bytes;
    stbi_write_png_to_func(Append, &bytes, width, height, 3, rgb.data(), width * 3);
    return bytes;
}

// The game's menu over the small fixture catalogue, with a data folder whose cached icons a
// test writes before the menu opens.
class MoreGamesMenu {
public:
    MoreGamesMenu() : data_(ScratchFolder::ForCurrentTest("more-games")) {
        TestHost::Options options = TestHost::OverFixture("menu");
        options.adjust = [this](HostRuntime::Settings& settings) { settings.dataDir = data_.path(); };
        game_ = std::make_unique<TestHost>(std::move(options));
        game_->Load("Boot");
        game_->Step();
        AdsManager::instance->Personal();
        game_->Step();
        // Makes the folder now, so that Cache can write into it before the menu is opened.
        game_->host().files().CreateFolder();
    }

    // The tests store PNG bytes under .jpg names and still see them shown, so the content decides
    // the format and not the file's ending. Writing a name again replaces the earlier file.
    void Cache(const std::string& file, const Bytes& bytes) { game_->host().files().WriteAll(file, bytes); }

    // Loads the menu and runs its first frames: the menu shows its main screen in the first,
    // and the panel reads its icons in its own first frame, the next one.
    void Open() {
        game_->Load("Menu");
        game_->Step(2);
    }

    // Runs frames until the pictures decoded beside the game have all come back.
    void AwaitPictures() {
        // The deadline keeps a decoder that never finishes from hanging the test. The assertion
        // below then fails, but it leaves only this function, and the calling test goes on.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (game_->host().backgroundDecoder().pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            game_->Step();
        }
        ASSERT_EQ(game_->host().backgroundDecoder().pendingCount(), 0u);
    }

    // Slots count from 1. The image is looked up on each call, so a test sees the picture in place
    // at that moment.
    const Picture& Icon(int slot) { return game_->Component<Image>(kIcons + std::string("appIcon_") + std::to_string(slot)).picture; }
    MoreGames& panel() { return game_->Component<MoreGames>("Canvas/menuScreen/MoreGamesPanel/MoreGamesIcons"); }
    TestHost& game() { return *game_; }

private:
    // Declared before the game, so the folder exists when the game is built and is destroyed only
    // after it.
    ScratchFolder data_;
    std::unique_ptr<TestHost> game_;
};

TEST(MoreGamesTest, TheFeaturedGameIsShownAfreshForTheSideAPhoneTurnsTo) {
    MoreGamesMenu menu;
    menu.Open();
    TestHost& game = menu.game();
    // As the game's start-up makes it.
    game.host().objects().CreateObject(CrossPromotion::kObjectName, nullptr).AddComponent<CrossPromotion>();
    game.Step();
    CrossPromotion::instance->ShowAd();
    game.Step();
    EXPECT_EQ(game.Component<Image>("CanvasCrossPromotion/FG").picture.name(), "ui/promotion_landscape.png");
    game.host().shellService().SetOrientation(AppShell::Orientation::Portrait);
    game.Step();
    int overlays = 0;
    // Each matching root adds 1. A lookup by path would not reveal a second overlay of the same
    // name, but this count would come to 2.
    for (const GameObject* root : game.host().objects().Roots()) overlays += root->name() == CrossPromotion::kOverlayName;
    EXPECT_EQ(overlays, 1) << "the old side's overlay is gone";
    EXPECT_EQ(game.Component<Image>("CanvasCrossPromotion/FG").picture.name(), "ui/promotion_portrait.png");
    // Closed, it stays closed whichever way the phone turns next.
    CrossPromotion::instance->CloseAd();
    // A real change of side, since the phone was last in portrait. A shown overlay would be made
    // afresh here, and a closed one must not come back.
    game.host().shellService().SetOrientation(AppShell::Orientation::Landscape);
    game.Step(2);
    EXPECT_EQ(game.host().objects().Find("CanvasCrossPromotion"), nullptr);
}

TEST(MoreGamesTest, AHugeIconIsDecodedBesideTheGameAndScaledToItsSlot) {
    MoreGamesMenu menu;
    // The three sizes cover a square far above the slot's limit, an oblong just above it on its
    // longer side, and a picture that already fits.
    menu.Cache("icon_1.jpg", Png(2048, 2048));
    menu.Cache("icon_2.jpg", Png(300, 150));
    menu.Cache("icon_3.jpg", Png(64, 64));
    menu.Open();
    EXPECT_GT(menu.game().host().backgroundDecoder().pendingCount(), 0u) << "the menu's first frame decoded nothing itself";
    // Until its own picture comes back, the slot goes on showing something else.
    EXPECT_NE(menu.Icon(1).name(), "icon_1.jpg");

    menu.AwaitPictures();
    // The longer side is brought down to 256 and the proportions are kept: 2048 by 2048 becomes
    // 256 by 256, and 300 by 150 becomes 256 by 128. The 64 by 64 icon is not enlarged.
    const struct {
        int slot;
        int width;
        int height;
    } shown[] = {{1, 256, 256}, {2, 256, 128}, {3, 64, 64}};
    for (const auto& [slot, width, height] : shown) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(menu.Icon(slot).name(), "icon_" + std::to_string(slot) + ".jpg");
        EXPECT_EQ(menu.Icon(slot).width(), width);
        EXPECT_EQ(menu.Icon(slot).height(), height);
        // Four bytes a pixel, so 256 by 128 must hold 131072 bytes. This shows that the pixels
        // were scaled down and not just the reported size.
        EXPECT_EQ(menu.Icon(slot).data()->rgba.size(), static_cast<std::size_t>(width) * height * 4);
    }
    EXPECT_FALSE(menu.panel().callForUpdate);
}

TEST(MoreGamesTest, AnIconFileThatIsNoPictureShowsThePublishersTile) {
    MoreGamesMenu menu;
    menu.Cache("icon_1.jpg", Png(64, 64));
    // Neither a JPEG nor a PNG begins with these bytes. The good files on both sides show that a
    // bad one costs only its own slot.
    menu.Cache("icon_2.jpg", Bytes(200, 'x'));
    menu.Cache("icon_3.jpg", Png(64, 64));
    menu.Open();
    menu.AwaitPictures();
    EXPECT_EQ(menu.Icon(1).name(), "icon_1.jpg");
    EXPECT_EQ(menu.Icon(2).name(), "ui/more_games.png");
    const auto warnings = menu.game().TakeLines(LogLevel::Warning);
    // Stops the test here if the count is wrong, because the next lines index the first warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("Not a JPEG or PNG picture: ")) << warnings[0];
    EXPECT_TRUE(warnings[0].ends_with("icon_2.jpg")) << warnings[0];
}

TEST(MoreGamesTest, AReloadWhileIconsAreDecodingShowsOnlyTheNewerFiles) {
    MoreGamesMenu menu;
    menu.Cache("icon_1.jpg", Png(2048, 2048));
    menu.Open();
    // The big picture is still on its way when a smaller one replaces the file.
    menu.Cache("icon_1.jpg", Png(32, 32));
    menu.panel().LoadMoreGameAdvertismentData();
    menu.AwaitPictures();
    // The old file's result would be 256 wide after scaling, so 32 proves that it did not
    // overwrite the newer one, whichever decode ended last.
    EXPECT_EQ(menu.Icon(1).width(), 32);
}

TEST(MoreGamesTest, AStoreLinkWithControlCharactersIsNotOpened) {
    MoreGamesMenu menu;
    menu.Open();
    // Empties the warnings logged while the menu opened, so that those counted below come from the
    // links alone.
    menu.game().TakeLines(LogLevel::Warning);
    // The links hold a line feed, a carriage return, a tab, byte 01 and byte 7f. One literal is
    // split after \x01 because the "a" of "alpha" would otherwise be read as another hex digit.
    for (const char* link : {"https://store.test/alpha\nhttps://elsewhere.test/", "https://store.test/al\rpha",
                             "https://store.test/\talpha", "https://store.test/\x01" "alpha", "https://store.test/alpha\x7f"}) {
        menu.game().prefs().SetString("GameAdAppUrl_1", link);
        menu.panel().GoToGameStore(1);
    }
    EXPECT_TRUE(menu.game().shell().TakeOpenedUrls().empty());
    const auto warnings = menu.game().TakeLines(LogLevel::Warning);
    EXPECT_EQ(warnings.size(), 5u);
    // The line feed appears in the warning as the four characters \x0a, so a link cannot break the
    // log line.
    EXPECT_EQ(warnings.front(), R"(Not opening "https://store.test/alpha\x0ahttps://elsewhere.test/": the address holds control characters)");

    // Here %0A is three ordinary characters and no control character, so the link opens unchanged.
    menu.game().prefs().SetString("GameAdAppUrl_1", "https://store.test/alpha?id=1&x=%0A");
    menu.panel().GoToGameStore(1);
    EXPECT_EQ(menu.game().shell().TakeOpenedUrls(), std::vector<std::string>{"https://store.test/alpha?id=1&x=%0A"});
}

TEST(MoreGamesTest, AStoreLinkThatReadsOtherwiseThanItLeadsOrIsOverlongIsNotOpened) {
    MoreGamesMenu menu;
    menu.Open();
    menu.game().TakeLines(LogLevel::Warning);
    // In UTF-8 the bytes E2 80 AE are U+202E, and E2 81 A6 and E2 81 A9 are U+2066 and U+2069. The
    // warnings spell them as escapes, so the log itself is not reordered.
    const struct {
        std::string link;
        std::string warning;
    } cases[] = {
        // Shown right to left, the end of this one reads "exe.apk".
        {"https://store.test/\xE2\x80\xAE" "kpa.exe", R"(Not opening "https://store.test/\u202ekpa.exe": the address holds bidirectional text controls)"},
        {"https://store.test/\xE2\x81\xA6" "a\xE2\x81\xA9", R"(Not opening "https://store.test/\u2066a\u2069": the address holds bidirectional text controls)"},
        {"https://store.test/" + std::string(2030, 'a'),
         "Not opening \"https://store.test/" + std::string(181, 'a') + "... (2049 bytes)\": the address is 2049 bytes long, longer than 2048"},
    };
    // The last link has 19 characters before its 2030 letters, 2049 bytes in all and one over the
    // limit. Its warning quotes the first 200: those 19 and 181 letters.
    for (const auto& c : cases) {
        menu.game().prefs().SetString("GameAdAppUrl_1", c.link);
        menu.panel().GoToGameStore(1);
        EXPECT_TRUE(menu.game().shell().TakeOpenedUrls().empty()) << c.warning;
        EXPECT_EQ(menu.game().TakeLines(LogLevel::Warning), std::vector<std::string>{c.warning});
    }
}

}  // namespace
}  // namespace ashfront
