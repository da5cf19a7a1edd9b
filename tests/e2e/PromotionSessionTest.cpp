#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "support/GameProcess.h"
#include "promo-server/PromoServer.h"
#include "support/ScratchFolder.h"

namespace ashfront {
namespace {

using testing::GameProcess;
using tools::PromoServer;

// Where a tap must lead when no promoted game stands behind the graphic or icon, as with a cold
// cache or an unreadable picture.
constexpr const char* kDeveloperPage = "https://play.google.com/store/apps/developer?id=Velmarin";
// Parent path of the three icons; the tests append "/appIcon_1" to "/appIcon_3".
constexpr const char* kIcons = "Canvas/menuScreen/MoreGamesPanel/MoreGamesIcons";

std::string StoreLink(const std::string& game) {
    return "https://play.google.com/store/apps/details?id=com.velmarin." + game;
}

// The nine pictures the built-in catalogue of the server promotes: alpha, bravo and charlie.
std::multiset<std::string> PicturesOf(std::initializer_list<std::string> games) {
    // A multiset keeps duplicates, so comparing it with the server's requests also fails when a
    // picture was asked for twice. Three kinds a game make nine names for three games.
    std::multiset<std::string> pictures;
    for (const std::string& game : games)
        for (const char* kind : {"-icon-64x64.png", "-fg_l-128x64.png", "-fg_p-64x128.png"})
            pictures.insert("pictures/" + game + kind);
    return pictures;
}

// Drops the catalogue request and keeps repeats, so the result can be compared directly with
// PicturesOf.
std::multiset<std::string> PicturesIn(const std::vector<std::string>& requests) {
    std::multiset<std::string> pictures;
    for (const std::string& request : requests)
        if (request.starts_with("pictures/")) pictures.insert(request);
    return pictures;
}

// Three slots times three kinds. The names follow the slot and not the game, so the set stays the
// same when one game fills two slots.
const std::set<std::string> kNineFiles = {"icon_1.jpg", "icon_2.jpg", "icon_3.jpg", "fg_l_1.jpg", "fg_l_2.jpg",
                                          "fg_l_3.jpg", "fg_p_1.jpg", "fg_p_2.jpg", "fg_p_3.jpg"};

// Holds one scratch folder, one data folder and at most one server for each test. The static
// helpers talk to a running game through text commands and JSON answers. An ASSERT in a helper
// leaves that helper but not the test that called it.
class PromotionSessionTest : public ::testing::Test {
protected:
    // dataDir_ is built from scratch_, so scratch_ must stay declared before it: members are
    // initialised in the order of their declaration.
    PromotionSessionTest() : dataDir_(scratch_.path() / "data") {}

    // The server is created on first use, so a test that never asks for it runs without one. Later
    // calls return the same object, which lets one test change the setup between runs and collect
    // the requests of several runs together.
    PromoServer& Server() {
        if (!server_) server_ = std::make_unique<PromoServer>(scratch_.path() / "server");
        return *server_;
    }

    // The game on the test's server, or on none when `withServer` is false.
    std::unique_ptr<GameProcess> Start(std::vector<std::string> extra = {}, bool withServer = true) {
        // Asking for the arguments brings up the server if it is not there yet. The extra
        // arguments go after the server's.
        std::vector<std::string> arguments = withServer ? Server().GameArguments() : std::vector<std::string>{};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        // Each run gets the same data folder, which is what carries the cache from one run to the
        // next.
        return std::make_unique<GameProcess>(dataDir_, arguments);
    }

    // Answers the consent question of a first run and waits for the menu, up to the end of its
    // first frame: the menu shows its main screen and the more-games panel loads its icons then.
    static void ToMenu(GameProcess& game) {
        game.Send("step");
        // The reply is not checked, so the helper also serves later runs on the same data folder.
        game.Send("press AdsManager.Personal");
        ASSERT_EQ(game.Send("until scene Menu")["scene"], "Menu");
        ASSERT_EQ(game.Send(std::string("until visible ") + kIcons)["ok"], true);
        game.Send("step");
        // The icons are decoded beside the game; without this wait a test could read an icon
        // before its picture is in place.
        ShowPictures(game);
    }

    // Runs frames of a millisecond of game time until every picture being decoded beside the
    // game has been put where it belongs.
    static void ShowPictures(GameProcess& game) {
        // The limit is in real time, because decoding does not follow the game's clock. The step
        // lets the game take over finished pictures, and the sleep gives the decoder time to work.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (game.Send("fetches")["decoding"] != 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "pictures still being decoded";
            game.Send("step 1 0.001");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Runs frames until no download is under way and at least `done` have finished, then the
    // frames in which the game writes the pictures, one a frame. Its frames are a millisecond of
    // game time each, so that the panel's five-second retry does not come while a test waits on
    // the network.
    static void Settle(GameProcess& game, int done, bool thenWrite = true) {
        // Real time again: thirty seconds without an end fail the wait instead of hanging the
        // test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            const auto fetches = game.Send("fetches");
            // Nothing pending is not enough, since that also holds before the first download has
            // begun; the count closes that gap. Failed downloads count as done too. A full update
            // is 10: one catalogue and nine pictures. With `done` at 0 the wait ends as soon as
            // nothing is pending.
            if (fetches["pending"] == 0 && fetches["done"].get<int>() >= done) {
                // Nine pictures written one a frame fit into ten frames, which take only a
                // hundredth of a second of game time. A caller that counts frames itself passes
                // false to leave them out.
                if (thenWrite) game.Send("step 10 0.001");
                return;
            }
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "downloads still running: " << fetches;
            game.Send("step 1 0.001");
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Returns level and text of the lines logged since the last call. Lines read once do not come
    // back, so a test that needs two counts from the same stretch must keep the result.
    static std::vector<std::pair<std::string, std::string>> Log(GameProcess& game) {
        // The answer is kept: a loop over a part of a temporary would read it after its end.
        const nlohmann::json answer = game.Send("log");
        std::vector<std::pair<std::string, std::string>> lines;
        for (const auto& line : answer["lines"]) lines.emplace_back(line["level"], line["text"]);
        return lines;
    }

    // Compares the beginning only, so the changing rest of a message, such as a file name, does
    // not matter.
    static int CountStartingWith(const std::vector<std::pair<std::string, std::string>>& lines, const std::string& level,
                                 const std::string& start) {
        int count = 0;
        for (const auto& [lineLevel, text] : lines)
            if (lineLevel == level && text.starts_with(start)) ++count;
        return count;
    }

    // Maps file name to size in bytes. The tests compare sizes, not contents, to see whether the
    // cache has changed.
    static std::map<std::string, int> Files(GameProcess& game) {
        const nlohmann::json answer = game.Send("files");
        std::map<std::string, int> files;
        for (const auto& [name, size] : answer["files"].items()) files[name] = size.get<int>();
        return files;
    }

    // For checks in which the sizes play no part.
    static std::set<std::string> Names(const std::map<std::string, int>& files) {
        std::set<std::string> names;
        for (const auto& [name, size] : files) names.insert(name);
        return names;
    }

    // Returns the JSON value with its type, so a number is compared with a number and a link with
    // a string.
    static nlohmann::json Pref(GameProcess& game, const std::string& key) { return game.Send("pref get " + key)["value"]; }

    // One run of the game with the server as it is configured: to the menu, every download done.
    void FullRun(int done = 10) {
        // The default of 10 is the catalogue plus nine pictures, so it suits only a run whose
        // catalogue makes the game fetch all of them.
        auto game = Start();
        ToMenu(*game);
        Settle(*game, done);
        EXPECT_EQ(game->Finish(), 0);
    }

    // The server goes before the folder it serves from.
    const testing::ScratchFolder scratch_ = testing::ScratchFolder::ForCurrentTest("promo-e2e");
    const std::filesystem::path dataDir_;
    std::unique_ptr<PromoServer> server_;
};

TEST_F(PromotionSessionTest, ANewVersionFillsTheCacheAndTheSameCatalogueAgainOnlyReloadsThePanel) {
    {
        // The inner block destroys this process before the second run starts on the same data
        // folder.
        auto game = Start();
        ToMenu(*game);
        Settle(*game, 10);
        const auto files = Files(*game);
        EXPECT_EQ(Names(files), kNineFiles);
        for (const auto& [name, size] : files) EXPECT_GT(size, 0) << name;
        // The server's built-in catalogue carries version 3 unless Configure sets another; later
        // tests count up from it.
        EXPECT_EQ(Pref(*game, "AdvertismentVersion"), 3);
        EXPECT_EQ(Pref(*game, "GameAdAppUrl_1"), StoreLink("alpha"));
        EXPECT_EQ(Pref(*game, "GameAdAppUrl_2"), StoreLink("bravo"));
        EXPECT_EQ(Pref(*game, "GameAdAppUrl_3"), StoreLink("charlie"));
        EXPECT_EQ(CountStartingWith(Log(*game), "info", "Saved Data to: "), 9);
        EXPECT_EQ(game->Finish(), 0);
    }
    // Taking the requests here also empties the list, so the check after the second run sees that
    // run alone.
    const auto first = Server().TakeRequests();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "Velmarin-android-ads.txt") << "a desktop build reads the catalogue of every non-iOS platform";
    EXPECT_EQ(PicturesIn(first), PicturesOf({"alpha", "bravo", "charlie"}));

    // The catalogue comes late enough that the menu's panel is there to be told.
    Server().Configure({{"catalogueDelay", 0.5}});
    auto game = Start();
    ToMenu(*game);
    // Throws away the lines of the panel's own first load. The three "Loaded Data" lines counted
    // below can then come only from the reload after the catalogue.
    Log(*game);
    // One download, the catalogue: its version equals the stored 3, so no picture is fetched.
    Settle(*game, 1);
    const auto lines = Log(*game);
    EXPECT_EQ(CountStartingWith(lines, "info", "Bundle Identifier = com.velmarin.ashfront"), 1);
    EXPECT_EQ(CountStartingWith(lines, "info", "Loaded Data from: "), 3) << "the panel reloads all three icons";
    EXPECT_EQ(Server().TakeRequests(), std::vector<std::string>{"Velmarin-android-ads.txt"});
    EXPECT_EQ(game->Send(std::string("get ") + kIcons + "/appIcon_2")["picture"], "icon_2.jpg");
    EXPECT_EQ(game->Finish(), 0);
}

TEST_F(PromotionSessionTest, OneGameInTwoSlotsFillsBoth) {
    // The catalogue is one list: an entry for each game that can be promoted, then an entry for
    // this game, whose ad1 to ad3 say which game fills which slot.
    nlohmann::json catalogue = {{"gameInfo", nlohmann::json::array()}};
    for (const std::string game : {"alpha", "charlie"}) {
        catalogue["gameInfo"].push_back({{"appId", "com.velmarin." + game},
                                         {"appIconUrl", "{base}pictures/" + game + "-icon-64x64.png"},
                                         {"appFGUrl_l", "{base}pictures/" + game + "-fg_l-128x64.png"},
                                         {"appFGUrl_p", "{base}pictures/" + game + "-fg_p-64x128.png"},
                                         {"appUrl", StoreLink(game)}});
    }
    catalogue["gameInfo"].push_back({{"version", 7}, {"appId", "com.velmarin.ashfront"}, {"ad1", "com.velmarin.alpha"},
                                     {"ad2", "com.velmarin.alpha"}, {"ad3", "com.velmarin.charlie"}});
    Server().Configure({{"catalogue", catalogue}});
    auto game = Start();
    ToMenu(*game);
    // Seven downloads: the catalogue and three pictures for each of two games. Nine files still
    // come out, because alpha's three pictures are written to slots 1 and 2.
    Settle(*game, 7);
    const auto files = Files(*game);
    EXPECT_EQ(Names(files), kNineFiles);
    // Both slots were filled from the same picture, so their sizes must agree.
    EXPECT_EQ(files.at("icon_1.jpg"), files.at("icon_2.jpg"));
    EXPECT_EQ(files.at("fg_p_1.jpg"), files.at("fg_p_2.jpg"));
    EXPECT_EQ(Pref(*game, "GameAdAppUrl_1"), StoreLink("alpha"));
    EXPECT_EQ(Pref(*game, "GameAdAppUrl_2"), StoreLink("alpha"));
    EXPECT_EQ(Pref(*game, "GameAdAppUrl_3"), StoreLink("charlie"));
    EXPECT_EQ(Pref(*game, "AdvertismentVersion"), 7);
    EXPECT_EQ(PicturesIn(Server().TakeRequests()), PicturesOf({"alpha", "charlie"})) << "one request for each address";
    EXPECT_EQ(game->Finish(), 0);
}

TEST_F(PromotionSessionTest, ACatalogueWithoutThisGameDropsTheVersionAndItsReturnFetchesEverythingAgain) {
    FullRun();
    // Clears the requests of the filling run, so the check after the next run speaks for that run
    // only.
    Server().TakeRequests();

    Server().Configure({{"catalogueFault", "no-entry"}});
    {
        auto game = Start();
        ToMenu(*game);
        Settle(*game, 1);
        // The reset to 0 is what makes the later catalogue count as new, although its version 3 is
        // the one the game had before.
        EXPECT_EQ(Pref(*game, "AdvertismentVersion"), 0);
        EXPECT_EQ(Names(Files(*game)), kNineFiles) << "the cached files stay";
        EXPECT_EQ(Pref(*game, "GameAdAppUrl_3"), StoreLink("charlie")) << "and so do the links";
        EXPECT_EQ(game->Finish(), 0);
    }
    EXPECT_TRUE(PicturesIn(Server().TakeRequests()).empty());

    // Configure replaces the earlier setup, so this also ends the "no-entry" fault.
    Server().Configure({{"version", 3}});
    FullRun();
    EXPECT_EQ(PicturesIn(Server().TakeRequests()), PicturesOf({"alpha", "bravo", "charlie"}));
}

TEST_F(PromotionSessionTest, EveryCatalogueFaultIsLoggedAndLeavesTheCacheAsItWas) {
    FullRun();
    // Pairs a server fault with the beginning of the warning it must cause: one text when the
    // download fails, another when the file arrives but cannot be used.
    const struct {
        const char* fault;
        const char* warning;
    } cases[] = {
        {"not-found", "Could not download config file "},
        {"server-error", "Could not download config file "},
        {"reset", "Could not download config file "},
        {"over-cap", "Could not download config file "},
        {"over-cap-chunked", "Could not download config file "},
        {"redirect-6", "Could not download config file "},
        {"redirect-http", "Could not download config file "},
        {"not-json", "File was not in correct format"},
        {"other-shape", "File was not in correct format"},
    };
    std::map<std::string, int> cached;
    for (const auto& fault : cases) {
        SCOPED_TRACE(fault.fault);
        // Version 4 is newer than the cached 3. A catalogue wrongly accepted would therefore raise
        // the stored version and fetch pictures, and the checks below would notice.
        Server().Configure({{"version", 4}, {"catalogueFault", fault.fault}});
        auto game = Start();
        ToMenu(*game);
        // The first round records the cache left by the full run, and later rounds are held
        // against the same record, so a slow drift over several faults would show as well.
        if (cached.empty()) cached = Files(*game);
        Settle(*game, 1);
        EXPECT_EQ(CountStartingWith(Log(*game), "warning", fault.warning), 1);
        EXPECT_EQ(Files(*game), cached);
        EXPECT_EQ(Pref(*game, "AdvertismentVersion"), 3);
        EXPECT_EQ(Pref(*game, "GameAdAppUrl_1"), StoreLink("alpha"));
        EXPECT_EQ(game->Send("step 60")["ok"], true) << "the game goes on";
        EXPECT_EQ(game->Finish(), 0);
    }
    // The requests have not been taken since the start of the test, so this covers the full run
    // and all the fault runs together: nine pictures from the first, none from the others.
    EXPECT_TRUE(PicturesIn(Server().TakeRequests()).size() == 9) << "only the first run fetched pictures";

    // A server the game has no reason to trust.
    Server().Configure({{"version", 4}});
    {
        // Passes only the server's address and leaves out GameArguments. The catalogue download
        // must then fail, with the cached version kept.
        auto game = std::make_unique<GameProcess>(dataDir_, std::vector<std::string>{"--promo-url", Server().base()});
        ToMenu(*game);
        Settle(*game, 1);
        const auto lines = Log(*game);
        ASSERT_EQ(CountStartingWith(lines, "warning", "Could not download config file "), 1);
        EXPECT_EQ(Pref(*game, "AdvertismentVersion"), 3);
        EXPECT_EQ(game->Finish(), 0);
    }

    // Five redirects are still followed.
    Server().Configure({{"version", 4}, {"catalogueFault", "redirect-5"}});
    // With "redirect-6" in the table above, this fixes the limit from both sides: six hops fail,
    // five lead to a full update.
    auto game = Start();
    ToMenu(*game);
    Settle(*game, 10);
    EXPECT_EQ(Pref(*game, "AdvertismentVersion"), 4);
    EXPECT_EQ(game->Finish(), 0);
}

TEST_F(PromotionSessionTest, PictureFaultsKeepEachSlotsEarlierFile) {
    FullRun();
    std::map<std::string, int> cached;
    int version = 3;
    for (const char* fault : {"not-found", "truncated", "http"}) {
        SCOPED_TRACE(fault);
        Server().Configure({{"version", ++version}, {"pictureFault", fault}});
        auto game = Start();
        ToMenu(*game);
        if (cached.empty()) cached = Files(*game);
        Settle(*game, 10);
        const auto lines = Log(*game);
        EXPECT_EQ(CountStartingWith(lines, "info", "Error: "), 9);
        EXPECT_EQ(CountStartingWith(lines, "info", "Saved Data to: "), 0);
        EXPECT_EQ(Files(*game), cached);
        EXPECT_EQ(Pref(*game, "AdvertismentVersion"), version) << "the version moved on before any picture came";
        EXPECT_EQ(game->Finish(), 0);
    }

    // Bytes that are no picture are kept as they came, and the next run shows the publisher's
    // own pictures in their place; a picture over the decoder's caps is deleted once refused.
    for (const char* fault : {"not-a-picture", "enormous"}) {
        const bool overTheCaps = std::string(fault) == "enormous";
        SCOPED_TRACE(fault);
        Server().Configure({{"version", ++version}, {"pictureFault", fault}});
        {
            auto game = Start();
            ToMenu(*game);
            Settle(*game, 10);
            EXPECT_EQ(CountStartingWith(Log(*game), "info", "Saved Data to: "), 9);
            EXPECT_EQ(game->Finish(), 0);
        }
        // No catalogue this time, so only the panel's first frame reads the icons.
        Server().Configure({{"catalogueFault", "not-found"}});
        auto game = Start();
        ToMenu(*game);
        EXPECT_EQ(CountStartingWith(Log(*game), "warning", "Not a JPEG or PNG picture: "), 3);
        EXPECT_EQ(game->Send(std::string("get ") + kIcons + "/appIcon_1")["picture"], "ui/more_games.png");
        EXPECT_EQ(game->Send("press MoreGames.ShowAd")["ok"], true);
        ShowPictures(*game);
        const auto graphic = game->Send("get CanvasCrossPromotion/FG");
        EXPECT_EQ(graphic["visible"], true);
        EXPECT_EQ(graphic["picture"], "ui/promotion_landscape.png");
        EXPECT_EQ(game->Send("click CanvasCrossPromotion/FG")["ok"], true);
        game->Send("step");
        EXPECT_EQ(game->Send("opened")["urls"], nlohmann::json::array({kDeveloperPage})) << "no game behind an unreadable graphic";
        // The three icons and the one graphic shown.
        EXPECT_EQ(Files(*game).size(), overTheCaps ? 5u : 9u);
        EXPECT_EQ(game->Finish(), 0);
    }
}

// The game's peak resident memory so far, in MiB: the kernel's high-water mark of the process.
long PeakMiB(const GameProcess& game) {
    std::ifstream status("/proc/" + std::to_string(game.pid()) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6)) / 1024;
    ADD_FAILURE() << "no VmHWM for the game";
    return 0;
}

// AddressSanitizer keeps freed memory in quarantine and maps shadow memory beside the heap, so a
// sanitized game's peak says nothing of what the game holds: there only the rest is checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

TEST_F(PromotionSessionTest, DecodingAnyPromotionPictureHoldsLittleMemoryAndABombIsFetchedOnce) {
    // The game's own peak: the menu decoding the server's ordinary pictures. Each measured run
    // has no catalogue, so its menu decodes its icons and one full-screen graphic from the cache
    // and nothing else.
    FullRun();
    const auto peakOfTheMenu = [&] {
        Server().Configure({{"catalogueFault", "not-found"}});
        auto game = Start();
        ToMenu(*game);
        EXPECT_EQ(game->Send("press MoreGames.ShowAd")["ok"], true);
        ShowPictures(*game);
        const long peak = PeakMiB(*game);
        const auto lines = Log(*game);
        EXPECT_EQ(game->Finish(), 0);
        return std::pair(peak, lines);
    };
    const long own = peakOfTheMenu().first;

    // The largest picture the game takes, and one whose pixels would inflate to a gigabyte.
    int version = 3;
    for (const char* fault : {"huge", "bomb"}) {
        SCOPED_TRACE(fault);
        Server().Configure({{"version", ++version}, {"pictureFault", fault}});
        FullRun();
        const auto [peak, lines] = peakOfTheMenu();
        if (!kUnderAddressSanitizer) {
            EXPECT_LE(peak - own, 64) << "MiB over the game's own peak of " << own << " MiB";
        }
        EXPECT_EQ(CountStartingWith(lines, "warning", "Not a JPEG or PNG picture: "), std::string(fault) == "bomb" ? 4 : 0);
    }

    // The bombs shown were deleted, and the same artwork version does not fetch them again,
    // even with icons missing; the next version does.
    Server().Configure({{"version", version}, {"pictureFault", "bomb"}});
    Server().TakeRequests();
    {
        auto game = Start();
        ToMenu(*game);
        EXPECT_EQ(Files(*game).size(), 5u);
        Settle(*game, 1);
        game->Send("step 330");
        Settle(*game, 1);
        EXPECT_EQ(Server().TakeRequests(), std::vector<std::string>{"Velmarin-android-ads.txt"});
        EXPECT_EQ(game->Finish(), 0);
    }
    Server().Configure({{"version", version + 1}});
    FullRun();
    EXPECT_EQ(PicturesIn(Server().TakeRequests()), PicturesOf({"alpha", "bravo", "charlie"}));
}

TEST_F(PromotionSessionTest, TheOverlayFromAColdCacheLeadsToTheDeveloperPage) {
    auto game = Start({}, false);
    ToMenu(*game);
    ASSERT_EQ(game->Send("press MoreGames.ShowAd")["ok"], true);
    const auto graphic = game->Send("get CanvasCrossPromotion/FG");
    ASSERT_EQ(graphic["visible"], true);
    EXPECT_EQ(graphic["picture"], "ui/promotion_landscape.png") << "the publisher's own graphic, not a blank box";
    // 1024 x 500 on a reference of 1280 x 800, matched by width on a 1280 x 720 screen.
    EXPECT_EQ(graphic["rect"], nlohmann::json({{"x", 128}, {"y", 110}, {"w", 1024}, {"h", 500}}));
    const auto close = game->Send("get CanvasCrossPromotion/FG/Close")["rect"];
    EXPECT_EQ(close, nlohmann::json({{"x", 1048}, {"y", 118}, {"w", 96}, {"h", 96}}))
        << "a finger's size, inside the top-right corner";
    EXPECT_EQ(game->Send("get CanvasCrossPromotion/FG/Close/X")["text"], "X");

    // The backdrop takes the tap, and nothing happens.
    EXPECT_EQ(game->Send("tap 20 20")["target"], "CanvasCrossPromotion/FG_BG");
    EXPECT_EQ(game->Send("click Canvas/menuScreen/PlayButton")["ok"], false) << "the menu lies under the overlay";
    EXPECT_EQ(game->Send("opened")["urls"], nlohmann::json::array());

    EXPECT_EQ(game->Send("click CanvasCrossPromotion/FG")["ok"], true);
    game->Send("step");
    EXPECT_EQ(game->Send("opened")["urls"], nlohmann::json::array({kDeveloperPage}));
    EXPECT_EQ(game->Send("get CanvasCrossPromotion")["ok"], false);

    // Two overlays take two closes; the close button opens nothing. The tap lands on the newer
    // overlay's button, which closes the first overlay found by name.
    game->Send("press MoreGames.ShowAd");
    game->Send("invoke Canvas/menuScreen/MoreGamesPanel/ShowAdButton");
    const auto overlays = game->Send("find CanvasCrossPromotion")["paths"];
    ASSERT_EQ(overlays.size(), 2u);
    EXPECT_EQ(game->Send("tap 1096 166")["target"], overlays[1].get<std::string>() + "/FG/Close");
    game->Send("step");
    const auto left = game->Send("find CanvasCrossPromotion")["paths"];
    ASSERT_EQ(left.size(), 1u);
    // HIDE FEATURED, on the picture's bottom edge, closes the other.
    EXPECT_EQ(game->Send("click " + left[0].get<std::string>() + "/FG/Hide")["ok"], true);
    game->Send("step");
    EXPECT_EQ(game->Send("find CanvasCrossPromotion")["paths"].size(), 0u);
    EXPECT_EQ(game->Send("opened")["urls"], nlohmann::json::array());
    EXPECT_EQ(game->Finish(), 0);
}

TEST_F(PromotionSessionTest, TheOverlayFromAFullCacheShowsEachGameInThePortraitFiles) {
    {
        // This run only fills the cache. The second run then has all three portrait files from its
        // start.
        auto game = Start({"--orientation", "portrait"});
        ToMenu(*game);
        Settle(*game, 10);
        EXPECT_EQ(game->Finish(), 0);
    }
    auto game = Start({"--orientation", "portrait"});
    ToMenu(*game);
    // Slot number ties file and link together: fg_p_2.jpg belongs to the second slot and so to
    // bravo.
    const std::map<std::string, std::string> links = {
        {"fg_p_1.jpg", StoreLink("alpha")}, {"fg_p_2.jpg", StoreLink("bravo")}, {"fg_p_3.jpg", StoreLink("charlie")}};
    std::set<std::string> shown;
    for (int i = 0; i < 15; ++i) {
        ASSERT_EQ(game->Send("click Canvas/menuScreen/MoreGamesPanel/ShowAdButton")["ok"], true);
        ShowPictures(*game);
        // The width expected below is 500 x 720 / 800 = 450.
        const auto graphic = game->Send("get CanvasCrossPromotion/FG");
        const std::string picture = graphic["picture"];
        // Must stop the test, because links.at below throws for a name that is not in the map.
        ASSERT_TRUE(links.contains(picture)) << picture;
        shown.insert(picture);
        // 500 x 1024 on a reference of 800 x 1280, matched by width on a 720 x 1280 screen.
        EXPECT_EQ(graphic["rect"]["w"], 450);
        ASSERT_EQ(game->Send("click CanvasCrossPromotion/FG")["ok"], true);
        game->Send("step");
        // The list was emptied in the round before, so it must hold exactly the link of the
        // graphic just tapped.
        EXPECT_EQ(game->Send("opened")["urls"], nlohmann::json::array({links.at(picture)}));
        EXPECT_EQ(Pref(*game, "FG_Ad_Url"), links.at(picture));
    }
    EXPECT_EQ(shown.size(), 3u) << "every promoted game comes up";
    EXPECT_EQ(game->Finish(), 0);
}

TEST_F(PromotionSessionTest, WhileAnIconIsMissingThePanelRetriesEveryFiveSecondsAndShowsOneIconAtATime) {
    Server().Configure({{"catalogueFault", "bad-ad"}});
    auto game = Start();
    ToMenu(*game);
    // The catalogue and three pictures for each of the two games it can resolve; the third slot
    // adds no download.
    Settle(*game, 7);
    EXPECT_EQ(Files(*game).size(), 6u) << "slot 3 names no game of the catalogue";
    EXPECT_EQ(PicturesIn(Server().TakeRequests()), PicturesOf({"alpha", "bravo"}));
    EXPECT_EQ(game->Send(std::string("get ") + kIcons + "/appIcon_3")["picture"], "ui/more_games.png")
        << "the publisher's tile stands in for the missing icon";

    // Frames of a sixtieth of a second, each with its downloads seen to the end; the pictures
    // the server was asked for meanwhile.
    const auto picturesWithin = [&](int frames, bool stopAtFirst) {
        // Collects repeats as well, since two retries may ask for the same picture. With
        // stopAtFirst the loop ends after the first frame that brought a request, otherwise it
        // runs all its frames.
        std::multiset<std::string> pictures;
        for (int frame = 0; frame < frames && !(stopAtFirst && !pictures.empty()); ++frame) {
            game->Send("step");
            // No finished count is known here, so 0 waits just for the pending ones. Leaving out
            // the ten writing frames keeps the frame count close to game time: 330 frames are 5.5
            // seconds.
            Settle(*game, 0, false);
            pictures.merge(PicturesIn(Server().TakeRequests()));
        }
        return pictures;
    };
    // The panel's first frame and the end of the update each started a retry, a moment apart;
    // the later one asks only for files the earlier one is not already fetching.
    const auto bothGames = PicturesOf({"alpha", "bravo"});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // 330 frames reach past the five-second retry. The next 60, one second, take in the other
        // retry, which follows a moment later.
        std::multiset<std::string> pictures = picturesWithin(330, true);
        pictures.merge(picturesWithin(60, false));
        ASSERT_FALSE(pictures.empty()) << "a retry within five seconds";
        // Compared as sets, because the second retry may repeat some of the requests or none. The
        // cap below allows two full rounds, 2 x 6 = 12 requests.
        EXPECT_EQ(std::set<std::string>(pictures.begin(), pictures.end()), std::set<std::string>(bothGames.begin(), bothGames.end()))
            << "each retry fetches the artwork of both promoted games again";
        EXPECT_LE(pictures.size(), 2 * bothGames.size());
        // 60 + 180 frames are four seconds after the first retry, still short of the next one at
        // five.
        EXPECT_TRUE(picturesWithin(180, false).empty()) << "and the next is five seconds of game time away";
    }

    // Thirty draws miss one of three icons about once in three million runs. Hiding the panel
    // drops its waiting retries.
    std::set<std::string> seen;
    // Leaving for the score screen and coming back shows the panel anew, so each round looks at a
    // fresh choice of icon.
    for (int i = 0; i < 30; ++i) {
        int visible = 0;
        for (const char* icon : {"appIcon_1", "appIcon_2", "appIcon_3"}) {
            if (game->Send(std::string("get ") + kIcons + "/" + icon)["visible"] == true) {
                ++visible;
                seen.insert(icon);
            }
        }
        EXPECT_EQ(visible, 1);
        game->Send("press Menu.GoToScoreScreen");
        game->Send("press Menu.BackToMenuScreen");
    }
    EXPECT_EQ(seen.size(), 3u);
    // 5.5 seconds would be enough for a retry still waiting, so an empty result shows that hiding
    // the panel has ended them.
    EXPECT_TRUE(picturesWithin(330, false).empty()) << "a panel shown again does not reload by itself";
    EXPECT_EQ(game->Finish(), 0);
}

TEST_F(PromotionSessionTest, WithoutACatalogueTheFirstRetryEndsTheChain) {
    auto game = Start({}, false);
    ToMenu(*game);
    // The failed catalogue download is the one counted here.
    Settle(*game, 1);
    EXPECT_EQ(CountStartingWith(Log(*game), "warning", "Could not download config file "), 1);
    // 5.5 seconds of game time, just past the first retry.
    game->Send("step 330");
    EXPECT_EQ(CountStartingWith(Log(*game), "info", "No promotion catalogue has arrived in this run"), 1);
    // Another 15 seconds, room for three more retries. The log was emptied by the last read, so 0
    // means that no further retry has spoken.
    game->Send("step 900");
    EXPECT_EQ(CountStartingWith(Log(*game), "info", "No promotion catalogue has arrived in this run"), 0);
    EXPECT_EQ(game->Send("fetches")["done"], 1) << "nothing else was fetched";

    // With nothing cached, an icon leads to the developer page just as the overlay does.
    EXPECT_EQ(game->Send(std::string("invoke ") + kIcons + "/appIcon_3")["ok"], true);
    EXPECT_EQ(game->Send("opened")["urls"], nlohmann::json::array({kDeveloperPage}));
    EXPECT_EQ(game->Finish(), 0);
}

}  // namespace
}  // namespace ashfront
