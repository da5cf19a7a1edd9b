#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "support/ScratchFolder.h"
#include "promo/CheckForUpdate.h"
#include "promo/RefusedPictures.h"
#include "promo-server/PromoServer.h"
#include "support/TestHost.h"

namespace ashfront {
namespace {

using testing::ScratchFolder;
using testing::TestHost;

constexpr const char* kBase = "https://promo.test/GamesData/Velmarin/";

std::string Link(const std::string& game) { return "https://store.test/" + game; }

// A catalogue entry of a promoted game.
std::string Entry(const std::string& game) {
    return R"({"appId": "com.velmarin.)" + game + R"(", "appIconUrl": "https://promo.test/)" + game +
           R"(-icon.png", "appFGUrl_l": "https://promo.test/)" + game + R"(-l.png", "appFGUrl_p": "https://promo.test/)" +
           game + R"(-p.png", "appUrl": ")" + Link(game) + R"("})";
}

std::string OwnEntry(int version, const std::string& ad1, const std::string& ad2, const std::string& ad3) {
    return R"({"version": )" + std::to_string(version) + R"(, "appId": "com.velmarin.ashfront", "ad1": "com.velmarin.)" +
           ad1 + R"(", "ad2": "com.velmarin.)" + ad2 + R"(", "ad3": "com.velmarin.)" + ad3 + R"("})";
}

std::string Catalogue(std::initializer_list<std::string> entries) {
    std::string text = R"({"gameInfo": [)";
    for (const std::string& entry : entries) text += (text.back() == '[' ? "" : ",") + entry;
    return text + "]}";
}

// The build a run stands in, and the server it reaches.
struct Build {
    AppShell::Platform platform = AppShell::Platform::Desktop;
    std::string appIdentifier = "com.velmarin.ashfront";
    std::string serverUrl = kBase;
    std::filesystem::path caFile;  // with one, the run reaches the network
    std::chrono::seconds stallLimit{20};
    std::chrono::seconds lowSpeedWindow{20};
    PromoSettings promo;
};

Build WithPlatform(AppShell::Platform platform) {
    Build build;
    build.platform = platform;
    return build;
}

Build WithIdentifier(std::string identifier) {
    Build build;
    build.appIdentifier = std::move(identifier);
    return build;
}

// One run of the game with its downloader and, unless it names a server, no network: every
// picture download fails, so a test sees what the update chose from the links, the version and
// the downloads it started.
class Downloader {
public:
    Downloader() : Downloader(Build()) {}
    explicit Downloader(const Build& build) : data_("promo-downloader") {
        TestHost::Options options = TestHost::OverFixture("runtime");
        options.adjust = [&](HostRuntime::Settings& settings) {
            settings.dataDir = data_.path();
            settings.shell.platform = build.platform;
            settings.shell.appIdentifier = build.appIdentifier;
            settings.web.offline = build.caFile.empty();
            settings.web.caFile = build.caFile;
            settings.web.stallLimit = build.stallLimit;
            settings.web.lowSpeedWindow = build.lowSpeedWindow;
        };
        game_ = std::make_unique<TestHost>(std::move(options));
        game_->Load("Empty");
        PromoSettings settings = build.promo;
        settings.serverUrl = build.serverUrl;
        downloader_ = &game_->host().objects().CreateObject(CheckForUpdate::kObjectName, nullptr).AddComponent<CheckForUpdate>(settings);
        Settle();  // the first frame's catalogue fetch, and what it brought
    }

    TestHost& game() { return *game_; }
    CheckForUpdate& downloader() { return *downloader_; }
    PrefStore& prefs() { return game_->prefs(); }
    std::size_t started() { return game_->host().webFetch().pendingCount(); }

    // Runs frames until every download has been answered, then those in which the pictures
    // are written, one a frame.
    void Settle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            game_->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (started() > 0 && std::chrono::steady_clock::now() < deadline);
        ASSERT_EQ(started(), 0u);
        game_->Step(10);
    }

private:
    ScratchFolder data_;
    std::unique_ptr<TestHost> game_;
    CheckForUpdate* downloader_ = nullptr;
};

TEST(CheckForUpdateTest, TheCatalogueAddressFollowsThePlatform) {
    const struct {
        AppShell::Platform platform;
        const char* file;
    } cases[] = {
        {AppShell::Platform::IPhone, "Velmarin-ios-ads.txt"},
        {AppShell::Platform::Android, "Velmarin-android-ads.txt"},
        {AppShell::Platform::Desktop, "Velmarin-android-ads.txt"},
    };
    for (const auto& [platform, file] : cases) {
        Downloader run(WithPlatform(platform));
        EXPECT_EQ(run.downloader().file, std::string(kBase) + file);
    }
}

TEST(CheckForUpdateTest, TheLastOwnEntryChoosesTheVersionAndOneGameCanFillTwoSlots) {
    Downloader run;
    run.downloader().ApplyCatalogue(Catalogue({OwnEntry(2, "bravo", "bravo", "bravo"), Entry("alpha"), Entry("bravo"),
                                               Entry("charlie"), OwnEntry(5, "alpha", "alpha", "charlie")}));
    EXPECT_EQ(run.prefs().GetInt("AdvertismentVersion", -1), 5);
    EXPECT_EQ(run.prefs().GetString("GameAdAppUrl_1", ""), Link("alpha"));
    EXPECT_EQ(run.prefs().GetString("GameAdAppUrl_2", ""), Link("alpha"));
    EXPECT_EQ(run.prefs().GetString("GameAdAppUrl_3", ""), Link("charlie"));
    EXPECT_EQ(run.started(), 6u) << "slots 1 and 2 share the requests of their one game";
    EXPECT_EQ(run.downloader().gameInfoToUse.ad3, "com.velmarin.charlie");

    run.Settle();
    const auto infos = run.game().TakeLines(LogLevel::Info);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "Error: this run does not reach the network"), 9);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "No active more-games panel to reload"), 1);
}

TEST(CheckForUpdateTest, AGameListedAThousandTimesIsFetchedOnceForEachFile) {
    Downloader run;
    std::string catalogue = R"({"gameInfo": [)";
    for (int copy = 0; copy < 1000; ++copy) catalogue += Entry("alpha") + ",";
    // The last copy stands, as the last of several own entries does.
    std::string last = Entry("alpha");
    last.replace(last.find(Link("alpha")), Link("alpha").size(), Link("alpha-latest"));
    catalogue += last + "," + Entry("bravo") + "," + Entry("charlie") + "," + OwnEntry(3, "alpha", "bravo", "charlie") + "]}";

    run.downloader().ApplyCatalogue(catalogue);
    EXPECT_EQ(run.started(), 9u);
    EXPECT_EQ(run.prefs().GetString("GameAdAppUrl_1", ""), Link("alpha-latest"));
    // The panel's retry, while those are still on their way, asks for none of them again.
    run.downloader().downloadImageAgain = true;
    run.downloader().UpdateGameInfoForUsing();
    EXPECT_EQ(run.started(), 9u);
    run.Settle();
    // Once they are answered, the next retry asks again.
    run.downloader().UpdateGameInfoForUsing();
    EXPECT_EQ(run.started(), 9u);
}

// A server that sends half of each picture and goes quiet: the downloads are given up after the
// stall limit with the usual failure line, and retries meanwhile add no request.
TEST(CheckForUpdateTest, AStalledPictureDownloadIsGivenUpAndNotAskedForTwice) {
    ScratchFolder folder("promo-stall-server");
    tools::PromoServer server(folder.path());
    server.Configure({{"pictureFault", "stall"}});
    Build build;
    build.serverUrl = server.base();
    build.caFile = server.caFile();
    build.stallLimit = std::chrono::seconds(1);
    const auto started = std::chrono::steady_clock::now();
    Downloader run(build);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(6)) << "given up soon after the limit";
    const auto infos = run.game().TakeLines(LogLevel::Info);
    EXPECT_EQ(std::count_if(infos.begin(), infos.end(), [](const std::string& line) { return line == "Error: nothing arrived for 1 s"; }), 9);
    EXPECT_EQ(server.TakeRequests().size(), 10u);

    // A retry every few frames while the next round stalls.
    run.downloader().downloadImageAgain = true;
    for (int retry = 0; retry < 20; ++retry) {
        run.downloader().UpdateGameInfoForUsing();
        EXPECT_LE(run.started(), 9u);
        run.game().Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    run.Settle();
    EXPECT_EQ(server.TakeRequests().size(), 9u) << "one request for each file, however many retries";
}

// A server that sends a byte every quarter of a second is never quiet long enough to look
// stalled: a download's time limit ends it, or its lowest speed does when that window is the
// shorter, each with the usual failure line.
TEST(CheckForUpdateTest, ATrickledDownloadEndsAtItsTimeLimitOrItsLowestSpeed) {
    using namespace std::chrono_literals;
    ScratchFolder folder("promo-trickle-server");
    tools::PromoServer server(folder.path());
    const struct {
        const char* what;
        nlohmann::json faults;
        std::chrono::milliseconds catalogueLimit, pictureLimit;
        std::chrono::seconds lowSpeedWindow;
        LogLevel level;
        const char* line;
        long count;
    } cases[] = {
        {"the catalogue at its time limit", {{"catalogueFault", "trickle"}}, 1500ms, 60000ms, 20s, LogLevel::Warning,
         "Could not download config file Operation timed out after ", 1},
        {"the pictures at their time limit", {{"pictureFault", "trickle"}}, 30000ms, 1500ms, 20s, LogLevel::Info,
         "Error: Operation timed out after ", 9},
        {"the pictures at the lowest speed", {{"pictureFault", "trickle"}}, 30000ms, 60000ms, 1s, LogLevel::Info,
         "Error: Operation too slow. Less than 1024 bytes/sec transferred the last 1 seconds", 9},
    };
    for (const auto& [what, faults, catalogueLimit, pictureLimit, lowSpeedWindow, level, line, count] : cases) {
        SCOPED_TRACE(what);
        nlohmann::json settings = faults;
        settings["trickleSeconds"] = 0.25;
        server.Configure(settings);
        Build build;
        build.serverUrl = server.base();
        build.caFile = server.caFile();
        build.stallLimit = 1s;
        build.lowSpeedWindow = lowSpeedWindow;
        build.promo.catalogueTimeLimit = catalogueLimit;
        build.promo.pictureTimeLimit = pictureLimit;
        const auto started = std::chrono::steady_clock::now();
        Downloader run(build);
        EXPECT_LT(std::chrono::steady_clock::now() - started, 8s) << "given up soon after the limit";
        const auto lines = run.game().TakeLines(level);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& text) { return text.starts_with(line); }), count)
            << ::testing::PrintToString(lines);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& text) { return text.find("nothing arrived") != std::string::npos; }), 0);
        EXPECT_EQ(run.game().host().dataFiles().List().size(), 0u);
    }
}

TEST(CheckForUpdateTest, LaterCataloguesRefreshOnlyWhenTheVersionMovesOrThePanelAsks) {
    Downloader run;
    PrefStore& prefs = run.prefs();
    const std::string all = Catalogue({Entry("alpha"), Entry("bravo"), Entry("charlie"), OwnEntry(3, "alpha", "bravo", "charlie")});
    run.downloader().ApplyCatalogue(all);
    run.Settle();

    // The same version again: nothing is fetched.
    run.downloader().ApplyCatalogue(all);
    EXPECT_EQ(run.started(), 0u);

    // Asked by the panel: the same version is fetched again.
    run.downloader().downloadImageAgain = true;
    run.downloader().UpdateGameInfoForUsing();
    EXPECT_EQ(run.started(), 9u);
    run.Settle();
    run.downloader().downloadImageAgain = false;

    // A slot naming no game keeps its link; the others move to their new games.
    run.downloader().ApplyCatalogue(Catalogue({Entry("alpha"), Entry("delta"), OwnEntry(4, "delta", "nothing", "alpha")}));
    EXPECT_EQ(prefs.GetInt("AdvertismentVersion", -1), 4);
    EXPECT_EQ(prefs.GetString("GameAdAppUrl_1", ""), Link("delta"));
    EXPECT_EQ(prefs.GetString("GameAdAppUrl_2", ""), Link("bravo"));
    EXPECT_EQ(prefs.GetString("GameAdAppUrl_3", ""), Link("alpha"));
    EXPECT_EQ(run.started(), 6u);
    run.Settle();

    // Within a run, a catalogue without this game leaves the entry of the last one in use.
    run.downloader().ApplyCatalogue(Catalogue({Entry("alpha"), Entry("delta")}));
    EXPECT_EQ(prefs.GetInt("AdvertismentVersion", -1), 4);
    EXPECT_EQ(run.started(), 0u);
}

// A file deleted as over the decoder's caps would come back the same: the panel's retry skips it
// while the artwork version stays, and the next version fetches it again.
TEST(CheckForUpdateTest, APictureRefusedAsTooLargeIsFetchedAgainOnlyUnderANewVersion) {
    Downloader run;
    const auto catalogue = [](int version) {
        return Catalogue({Entry("alpha"), Entry("bravo"), Entry("charlie"), OwnEntry(version, "alpha", "bravo", "charlie")});
    };
    run.downloader().ApplyCatalogue(catalogue(3));
    run.Settle();
    RefusedPictures::Refuse(run.game().host(), "icon_1.jpg");
    run.downloader().downloadImageAgain = true;
    run.downloader().UpdateGameInfoForUsing();
    EXPECT_EQ(run.started(), 8u);
    run.Settle();
    run.downloader().downloadImageAgain = false;

    run.downloader().ApplyCatalogue(catalogue(4));
    EXPECT_FALSE(RefusedPictures::IsRefused(run.game().host(), "icon_1.jpg"));
    EXPECT_EQ(run.started(), 9u);
}

TEST(CheckForUpdateTest, ARunWhoseCatalogueLacksThisGameDropsTheCachedVersionAndKeepsTheLinks) {
    Downloader run;
    run.prefs().SetInt("AdvertismentVersion", 4);
    run.prefs().SetString("GameAdAppUrl_1", Link("alpha"));
    run.downloader().ApplyCatalogue(Catalogue({Entry("alpha"), Entry("delta")}));
    EXPECT_EQ(run.prefs().GetInt("AdvertismentVersion", -1), 0);
    EXPECT_EQ(run.prefs().GetString("GameAdAppUrl_1", ""), Link("alpha"));
    EXPECT_EQ(run.started(), 0u) << "an entry that names no games fetches nothing";
}

TEST(CheckForUpdateTest, OnlyTheElevenCharacterPlaceholderStopsTheUpdate) {
    const std::string catalogue = R"({"gameInfo": [{"version": 6, "appId": "com.Compan"}, {"version": 6, "appId": "com.Company.Game"}]})";
    {
        Downloader run(WithIdentifier("com.Company.Game"));
        run.game().TakeLines(LogLevel::Warning);
        run.downloader().ApplyCatalogue(catalogue);
        EXPECT_EQ(run.game().TakeErrors(), std::vector<std::string>{"Bundle Identifier Not Found "});
        EXPECT_FALSE(run.prefs().HasKey("AdvertismentVersion"));
        EXPECT_TRUE(run.game().TakeLines(LogLevel::Warning).empty()) << "not a fault of the catalogue";
    }
    Downloader run(WithIdentifier("com.Compan"));
    run.downloader().ApplyCatalogue(catalogue);
    EXPECT_TRUE(run.game().TakeErrors().empty());
    const auto infos = run.game().TakeLines(LogLevel::Info);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Bundle Identifier = com.Compan"), infos.end());
    EXPECT_EQ(run.prefs().GetInt("AdvertismentVersion", -1), 6);
}

TEST(CheckForUpdateTest, ACatalogueThatCannotBeReadLeavesTheCacheAsItWas) {
    Downloader run;
    run.prefs().SetInt("AdvertismentVersion", 3);
    run.prefs().SetString("GameAdAppUrl_1", Link("alpha"));
    run.game().TakeLines(LogLevel::Warning);
    for (const char* text : {"", "<html>", R"({"gameInfo": [{"version": "4", "appId": "com.velmarin.ashfront"}]})",
                             R"({"gameInfo": [{"version": 4, "appId": "com.velmarin.ashfront", "ad1": 7}]})"}) {
        SCOPED_TRACE(text);
        run.downloader().ApplyCatalogue(text);
        EXPECT_EQ(run.game().TakeLines(LogLevel::Warning), std::vector<std::string>{"File was not in correct format"});
        EXPECT_EQ(run.prefs().GetInt("AdvertismentVersion", -1), 3);
        EXPECT_EQ(run.prefs().GetString("GameAdAppUrl_1", ""), Link("alpha"));
        EXPECT_EQ(run.started(), 0u);
    }
}

TEST(CheckForUpdateTest, WithoutACatalogueInThisRunAnUpdateFails) {
    Downloader run;
    EXPECT_EQ(run.game().TakeLines(LogLevel::Warning),
              std::vector<std::string>{"Could not download config file this run does not reach the network"});
    EXPECT_THROW(run.downloader().UpdateGameInfoForUsing(), std::runtime_error);
}

// The iOS build over the real HTTPS path: it asks the server for the iOS catalogue.
TEST(CheckForUpdateTest, AnIPhoneBuildFetchesTheIosCatalogueFromTheServer) {
    ScratchFolder folder("promo-ios-server");
    tools::PromoServer server(folder.path());
    Build iPhone = WithPlatform(AppShell::Platform::IPhone);
    iPhone.serverUrl = server.base();
    iPhone.caFile = server.caFile();
    Downloader run(iPhone);
    run.Settle();
    const auto requests = server.TakeRequests();
    ASSERT_EQ(requests.size(), 10u);
    EXPECT_EQ(requests.front(), "Velmarin-ios-ads.txt");
    EXPECT_EQ(run.prefs().GetInt("AdvertismentVersion", -1), 3);
    EXPECT_EQ(run.game().host().dataFiles().List().size(), 9u);
}

}  // namespace
}  // namespace ashfront
