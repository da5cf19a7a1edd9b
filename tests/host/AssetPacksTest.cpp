/*
 * Pits the pack index against a scratch assets folder, first with AssetPacks and ArtLibrary alone,
 * then inside a whole game stepped frame by frame. The tests play the page's part: Downloading
 * reports progress, LandStory puts the files and the mark on disk, and Landed tells the running
 * index about it. That order matters, since a pack announced before its files exist would send the
 * loaders to files that are not there. Between the announcements the tests look at what the game
 * shows: the old scene still active, a pending load, or an error that ends the run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/ArtLibrary.h"
#include "host/AssetPacks.h"
#include "support/LifecycleProbe.h"
#include "support/RuntimeFixture.h"
#include "support/ScratchFolder.h"

namespace ashfront {
namespace {

using ::testing::HasSubstr;
using testing::RuntimeFixture;
using testing::ScratchFolder;
using testing::TestHost;

// The parent folders are made first because a stream does not create them. The stream is a
// temporary, so the file is flushed and closed before the function returns, and an empty text
// still leaves an empty file, which is all a landed mark needs.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Assets as the browser's page lays them out before the game starts: the first pack's scene is
// there, the "story" pack (a scene, a picture, a track) is only named in packs.json.
class PackedAssets {
public:
    // The folders are made by hand because a filesystem copy does not create the parents of its
    // target; art/ui stays empty until the story pack lands.
    PackedAssets() : folder_(ScratchFolder::ForCurrentTest("packs")) {
        std::filesystem::create_directories(assets() / "scenes");
        std::filesystem::create_directories(assets() / "art" / "ui");
        std::filesystem::copy(TestHost::Fixture("runtime") / "scenes" / "Empty.json", assets() / "scenes" / "Empty.json");
        Write(assets() / "packs.json",
              R"({"first": ["scenes/Empty.json"],
                  "story": ["scenes/Lifecycle.json", "art/ui/story.png", "audio/music/story.ogg"]})");
        // The first pack is marked as landed from the start, so Empty.json counts as arrived
        // without any call to Landed.
        Write(assets() / "landed" / "first", "");
    }

    const std::filesystem::path& assets() const { return folder_.path(); }
    // What the page does as the story pack lands: its files, then its mark.
    void LandStory(const std::string& scene) const {
        // Whichever fixture is asked for is stored as Lifecycle.json, the name the index lists, so
        // Broken.json can arrive under a good name. A plain copy refuses to overwrite, so a folder
        // can take this call once.
        std::filesystem::copy(TestHost::Fixture("runtime") / "scenes" / scene, assets() / "scenes" / "Lifecycle.json");
        std::filesystem::copy(TestHost::Fixture("automation") / "art" / "badge.png", assets() / "art" / "ui" / "story.png");
        // The mark comes last, so that it never stands beside a half-copied pack.
        Write(assets() / "landed" / "story", "");
    }
    // Starts from the usual runtime options and swaps only the assets folder. The tests declare
    // the PackedAssets before the game, so the folder object is destroyed after the game that
    // reads from it.
    TestHost::Options Options() const {
        TestHost::Options options = RuntimeFixture();
        options.assets = assets();
        return options;
    }

private:
    ScratchFolder folder_;
};

TEST(AssetPacksTest, AFileIsKnownFromTheIndexAndArrivesWithItsPacksMark) {
    PackedAssets packed;
    AssetPacks packs(packed.assets());
    ArtLibrary art(packed.assets() / "art", packs);
    // Known asks whether the index or the folder names the file, Arrived whether it can be read
    // now, and Waiting is the gap between them: known but not yet arrived.
    EXPECT_TRUE(packs.Known("scenes/Lifecycle.json"));
    EXPECT_TRUE(packs.Waiting("scenes/Lifecycle.json"));
    EXPECT_FALSE(packs.Arrived("scenes/Lifecycle.json"));
    EXPECT_TRUE(packs.Arrived("scenes/Empty.json"));
    EXPECT_FALSE(packs.Known("scenes/Nowhere.json"));
    // A picture on its way has its name and no size yet, and gets it as its pack lands.
    const Picture early = art.Get("ui/story.png");
    EXPECT_EQ(early.width(), 0);

    packs.Downloading("story", 30, 100);
    packs.Downloading("story", 10, 100);  // a share never goes back
    packs.Downloading("elsewhere", 90, 100);
    // The share belongs to the pack and is asked for by any of its files: 30 of 100 gives 0.3, the
    // later 10 of 100 does not lower it, and the report for a pack the index does not name changes
    // nothing here.
    EXPECT_FLOAT_EQ(packs.DownloadedShare("audio/music/story.ogg"), 0.3f);

    packed.LandStory("Lifecycle.json");
    packs.Landed("story");
    EXPECT_EQ(packs.landings(), 1u);
    EXPECT_TRUE(packs.Arrived("scenes/Lifecycle.json"));
    // LandStory writes no story.ogg, yet the file stops waiting: the landing of the pack decides,
    // not a look at each file.
    EXPECT_FALSE(packs.Waiting("audio/music/story.ogg"));
    EXPECT_FLOAT_EQ(packs.DownloadedShare("scenes/Lifecycle.json"), 1.0f);
    // Landing alone does not measure pictures; this call does. The early picture was taken by
    // value before the landing and still gains its width, so code that kept one need not fetch it
    // again.
    art.SizeLanded();
    EXPECT_GT(early.width(), 0);
    EXPECT_EQ(art.Get("ui/story.png"), early);
}

// With no index to promise anything, the folder itself decides. A missing file is then simply
// unknown, never waiting, so nothing would wait for a pack that cannot come.
TEST(AssetPacksTest, WithoutAnIndexEveryFileIsThereOrNotAtAll) {
    const std::filesystem::path assets = TestHost::Fixture("runtime");
    const AssetPacks packs(assets);
    EXPECT_TRUE(packs.Known("scenes/Empty.json"));
    EXPECT_TRUE(packs.Arrived("scenes/Empty.json"));
    EXPECT_FALSE(packs.Known("scenes/Nowhere.json"));
    EXPECT_FALSE(packs.Waiting("scenes/Nowhere.json"));
    EXPECT_TRUE(packs.Awaited().empty());
}

// One case for each level of the index: the document, a pack's value and an entry in its list. The
// third complaint points at /menu, the list, and not at the entry's own position.
TEST(AssetPacksTest, AnIndexThatIsNotListsOfFilesIsRefusedWithItsPointer) {
    const struct {
        const char* index;
        const char* complaint;
    } cases[] = {
        {"[]", "assets/packs.json: /: expected an object of packs"},
        {R"({"menu": "scenes/Menu.json"})", "assets/packs.json: /menu: expected a list of files"},
        {R"({"menu": [3]})", "assets/packs.json: /menu: expected file names"},
    };
    for (const auto& bad : cases) {
        const ScratchFolder folder("packs-bad-index");
        Write(folder.path() / "packs.json", bad.index);
        try {
            AssetPacks packs(folder.path());
            // Reached only when the constructor accepted the bad index; without it, a case that
            // throws nothing would pass unnoticed.
            ADD_FAILURE() << bad.index << ": read";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(bad.complaint)) << bad.index;
        }
    }
}

TEST(AssetPacksTest, ASceneWaitsForItsPackWithABarThatOnlyMovesForward) {
    PackedAssets packed;
    TestHost game(packed.Options());
    game.Load("Empty");
    // The scene is offered although its file is not on disk yet, because the index names it.
    ASSERT_TRUE(game.host().scenes().HasScene("Lifecycle"));
    const auto load = game.host().scenes().LoadSceneAsync("Lifecycle");
    std::vector<float> seen;
    // Records the progress after each step, so seen[0] is before any download, seen[1] after half
    // of it and seen[2] after all of it.
    const auto frame = [&] {
        game.Step();
        seen.push_back(load->progress());
    };
    frame();
    game.host().assetPacks().Downloading("story", 50, 100);
    frame();
    game.host().assetPacks().Downloading("story", 100, 100);
    frame();
    // All bytes reported is still not landed: the scene may only be read after Landed.
    EXPECT_EQ(game.host().scenes().activeSceneName(), "Empty");
    EXPECT_FALSE(load->isDone());

    packed.LandStory("Lifecycle.json");
    game.host().assetPacks().Landed("story");
    // The file is parsed on a worker, as any background load's.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The worker takes real time while progress is made in frames, so the loop keeps stepping and
    // sleeps briefly to give the worker room. The deadline turns a load that never ends into a
    // failed check instead of a hang.
    while (!load->isDone() && std::chrono::steady_clock::now() < deadline) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(game.host().scenes().activeSceneName(), "Lifecycle");
    // Half the download times four fifths gives 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(seen[1], 0.4f) << "the download is the first four fifths of the bar";
    // Equal neighbours are allowed, so the bar may stand still but not drop, even where
    // downloading gives way to parsing.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(game.TakeErrors(), std::vector<std::string>{});
}

TEST(AssetPacksTest, APlainLoadOfASceneOnItsWayIsSwitchedInAsItsPackLands) {
    PackedAssets packed;
    TestHost game(packed.Options());
    game.Load("Empty");
    game.host().scenes().LoadScene("Lifecycle");
    // The old scene keeps running while the load stays pending; no frame blocks on the missing
    // pack.
    game.Step(3);
    EXPECT_EQ(game.host().scenes().activeSceneName(), "Empty");
    EXPECT_TRUE(game.host().sceneManager().loadPending());

    packed.LandStory("Lifecycle.json");
    game.host().assetPacks().Landed("story");
    // One step has to be enough here, with no waiting loop as in the background load above.
    game.Step();
    EXPECT_EQ(game.host().scenes().activeSceneName(), "Lifecycle");
    EXPECT_EQ(game.TakeErrors(), std::vector<std::string>{});
}

TEST(AssetPacksTest, ABadSceneInALatePackStopsTheRunInTheFrameItLands) {
    PackedAssets packed;
    TestHost game(packed.Options());
    game.Load("Empty");
    // The preload meets the story scene while it is still on its way and must leave it for later
    // without logging an error.
    game.host().sceneManager().PreloadAllInBackground();
    game.Step(4);
    EXPECT_EQ(game.TakeErrors(), std::vector<std::string>{}) << "a scene on its way is no fault";

    // Broken content under the indexed name, which is why the error below speaks of
    // Lifecycle.json.
    packed.LandStory("Broken.json");
    game.host().assetPacks().Landed("story");
    game.Step();
    EXPECT_THAT(game.TakeErrors(),
                ::testing::ElementsAre(HasSubstr("The game cannot go on: assets/scenes/Lifecycle.json: /objects/1")));
    EXPECT_TRUE(game.shell().quitRequested());
}

}  // namespace
}  // namespace ashfront
