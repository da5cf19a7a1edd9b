// The cross-promotion: reading and applying a large catalogue, decoding a feature graphic, the
// menu's frames while the nine pictures of an update download over HTTPS from
// tools/promo-server, and the menu's frames while huge cached pictures are decoded.

#include <benchmark/benchmark.h>

#include <stb/stb_image_write.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameTypes.h"
#include "host/HostRuntime.h"
#include "native/CurlWebFetch.h"
#include "native/SqlitePrefStore.h"
#include "platform/reflection/TypeRegistry.h"
#include "promo-server/PromoServer.h"
#include "promo/AdsManager.h"
#include "promo/AutoRunScript.h"
#include "promo/CheckForUpdate.h"
#include "promo/CrossPromotion.h"
#include "promo/MoreGames.h"
#include "support/ScratchFolder.h"

namespace ashfront {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A host with the game's types and its SQLite store, as a device runs it; no scene unless asked.
class BenchHost {
public:
    BenchHost(const std::filesystem::path& dataDir, const std::filesystem::path& caFile = {}) {
        RegisterGameTypes(types_);
        HostRuntime::Settings settings;
        settings.assets = ASHFRONT_SOURCE_ASSETS;
        settings.dataDir = dataDir;
        settings.adMode = LocalAdService::Mode::Instant;
        settings.web.caFile = caFile;
        settings.web.offline = caFile.empty();
        settings.openFetch = [](FetchService::Settings web) { return std::make_unique<CurlWebFetch>(std::move(web)); };
        const std::filesystem::path store = dataDir / "prefs.sqlite3";
        host_ = std::make_unique<HostRuntime>(settings, types_, [&store](AppShell&) {
            return std::make_unique<SqlitePrefStore>(store, [](LogLevel, std::string_view) {});
        });
    }
    HostRuntime& host() { return *host_; }

private:
    TypeRegistry types_;
    std::unique_ptr<HostRuntime> host_;
};

std::string CatalogueOf(int games) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < games; ++i) {
        const std::string id = "com.velmarin.game" + std::to_string(i);
        const std::string pictures = "https://promo.velmarin.com/GamesData/Velmarin/pictures/game" + std::to_string(i);
        list.push_back({{"version", 1 + i % 7}, {"appId", id}, {"appIconUrl", pictures + "-icon.jpg"},
                        {"appFGUrl_l", pictures + "-fg_l.jpg"}, {"appFGUrl_p", pictures + "-fg_p.jpg"},
                        {"appUrl", "https://play.google.com/store/apps/details?id=" + id},
                        {"ad1", ""}, {"ad2", ""}, {"ad3", ""}});
    }
    // This game's own entry sits in the middle and promotes three games spread over the list.
    list[games / 2] = {{"version", 3}, {"appId", "com.velmarin.ashfront"}, {"appIconUrl", ""}, {"appFGUrl_l", ""},
                       {"appFGUrl_p", ""}, {"appUrl", "https://play.google.com/store/apps/details?id=com.velmarin.ashfront"},
                       {"ad1", "com.velmarin.game3"}, {"ad2", "com.velmarin.game120"}, {"ad3", "com.velmarin.game199"}};
    return nlohmann::json({{"gameInfo", list}}).dump(1);
}

// Each round the cached version differs, so every round takes the whole path: the entry, the
// version and the three links written to the store, and the nine downloads started.
void ReadAndApplyATwoHundredEntryCatalogue(benchmark::State& state) {
    const bench::ScratchFolder data("catalogue");
    BenchHost game(data.path());
    auto& downloader = game.host().objects().CreateObject(CheckForUpdate::kObjectName, nullptr).AddComponent<CheckForUpdate>();
    game.host().RunFrame(kFrame);
    const std::string text = CatalogueOf(200);
    PrefStore& prefs = game.host().prefs();
    for (auto _ : state) {
        state.PauseTiming();
        prefs.SetInt("AdvertismentVersion", 0);
        game.host().RunFrame(kFrame);  // the failed downloads of the round before are answered
        state.ResumeTiming();
        downloader.ApplyCatalogue(text);
    }
    if (prefs.GetInt("AdvertismentVersion", 0) != 3) state.SkipWithError("the catalogue was not applied");
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(ReadAndApplyATwoHundredEntryCatalogue)->Unit(benchmark::kMicrosecond);

void Append(void* context, void* data, int size) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(context);
    bytes.insert(bytes.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// A landscape feature graphic with gradients and fine detail, so the JPEG is not trivially small.
std::vector<std::uint8_t> FeatureGraphicJpeg(int width, int height) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            pixel[0] = static_cast<std::uint8_t>(x * 255 / width);
            pixel[1] = static_cast<std::uint8_t>(y * 255 / height);
            pixel[2] = static_cast<std::uint8_t>(((x * 7) ^ (y * 13)) & 0xff);
        }
    std::vector<std::uint8_t> bytes;
    stbi_write_jpg_to_func(Append, &bytes, width, height, 3, rgb.data(), 90);
    return bytes;
}

// Rounds of decoding `file` on the calling thread, each checked for the width it must come to.
void DecodeRounds(benchmark::State& state, const std::vector<std::uint8_t>& file, int width) {
    const bench::ScratchFolder data("decode");
    BenchHost game(data.path());
    const PictureDecoder& decoder = game.host().pictureDecoder();
    for (auto _ : state) {
        Picture picture = decoder.Decode(file, "fg_l_1.jpg");
        if (picture.width() != width) state.SkipWithError("the picture did not decode");
        benchmark::DoNotOptimize(picture);
    }
    state.counters["bytes"] = static_cast<double>(file.size());
}

void DecodeA1024By500Jpeg(benchmark::State& state) { DecodeRounds(state, FeatureGraphicJpeg(1024, 500), 1024); }
BENCHMARK(DecodeA1024By500Jpeg)->Unit(benchmark::kMillisecond);

// The main thread's own work: the processor time it spent, not time it was kept waiting by the
// machine's other programs.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The menu's frames as a player gets them, a sixtieth of a second apart: each one's main-thread
// work is added to its round and kept if it is the longest, as is its length by the wall clock.
class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    void Begin() {
        started_ = ThreadSeconds();
        wallStarted_ = Clock::now();
    }
    // Ends the frame begun last, then waits out the rest of its sixtieth of a second.
    void End() {
        const double frame = ThreadSeconds() - started_;
        round_ += frame;
        longest_ = std::max(longest_, frame);
        longestByWall_ = std::max(longestByWall_, std::chrono::duration<double>(Clock::now() - wallStarted_).count());
        ++frames_;
        std::this_thread::sleep_until(wallStarted_ + std::chrono::microseconds(16667));
    }
    // The main-thread work of the round's frames; the next round starts from nothing.
    double TakeRound() { return std::exchange(round_, 0.0); }

    void Report(benchmark::State& state) const {
        state.counters["longest_frame_ms"] = longest_ * 1e3;
        state.counters["longest_frame_wall_ms"] = longestByWall_ * 1e3;
        state.counters["frames_per_round"] = static_cast<double>(frames_) / static_cast<double>(state.iterations());
    }

private:
    double started_ = 0.0;
    Clock::time_point wallStarted_;
    double round_ = 0.0, longest_ = 0.0, longestByWall_ = 0.0;
    std::int64_t frames_ = 0;
};

// 2048 x 2048 pixels of one grey: a file of some 15 KiB at the decoder's cap, and a good part of
// a second's work to decode.
std::vector<std::uint8_t> HugePng(std::uint8_t grey) {
    constexpr int kSide = 2048;
    const std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kSide) * kSide * 3, grey);
    std::vector<std::uint8_t> bytes;
    stbi_write_png_to_func(Append, &bytes, kSide, kSide, 3, rgb.data(), kSide * 3);
    return bytes;
}

// What the main thread paid for one such picture before pictures were decoded beside it.
void DecodeA2048By2048Png(benchmark::State& state) { DecodeRounds(state, HugePng(90), 2048); }
BENCHMARK(DecodeA2048By2048Png)->Unit(benchmark::kMillisecond)->Iterations(3);

// The huge picture of tools/promo-server: 2048 x 2048 pixels in some 15 KB, fetched through the
// game's own downloads; nullopt when the server could not be reached.
std::optional<std::vector<std::uint8_t>> HugePictureFromServer(HostRuntime& host, const tools::PromoServer& server) {
    const auto download = host.web().Get(server.base() + "pictures/huge-1x1.png", CheckForUpdate::kPictureLimit,
                                   PromoSettings().pictureTimeLimit);
    for (int i = 0; i < 5000 && !download->done(); ++i) {
        host.RunFrame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!download->done() || !download->error().empty()) return std::nullopt;
    return std::vector<std::uint8_t>(download->bytes().begin(), download->bytes().end());
}

// The main menu whose three cached icons and feature graphics are 2048 x 2048 PNGs of some 15 KB:
// each round the panel reloads its icons and the full-screen promotion is opened, as when the menu
// opens, and frames a sixtieth of a second apart run until every picture has been decoded and
// shown. The files change between rounds, so each round decodes them anew. The time is the main
// thread's own work in those frames; the goal is that no frame takes more than a millisecond.
void MenuFramesWhileHugePicturesDecode(benchmark::State& state) {
    const bench::ScratchFolder data("huge-pictures");
    tools::PromoServer server(data.path() / "server");
    server.Configure({{"pictureFault", "huge"}});
    BenchHost game(data.path() / "device", server.caFile());
    HostRuntime& host = game.host();
    // The promotion's own catalogue comes from nowhere: only the pictures written below are cached.
    PromoSettings nowhere;
    nowhere.serverUrl = "https://127.0.0.1:9/GamesData/Velmarin/";
    host.Start("Splash", [&nowhere](HostRuntime& started) { AutoRunScript::OnRuntimeMethodLoad(started, nowhere); });
    host.RunFrame(kFrame);
    AdsManager::instance->Personal();
    for (int i = 0; i < 6000 && host.sceneManager().activeSceneName() != "Menu"; ++i) {
        host.RunFrame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The menu shows its main screen, with the panel, in its first frame.
    MoreGames* panel = nullptr;
    for (int i = 0; i < 10 && !(panel = MoreGames::FindActive(host.objects())); ++i) host.RunFrame(kFrame);
    if (!panel) {
        state.SkipWithError("the menu shows no more-games panel");
        return;
    }
    const auto huge = HugePictureFromServer(host, server);
    if (!huge) {
        state.SkipWithError("no picture came from the server");
        return;
    }
    // A byte after the picture's end changes the file, not the picture.
    std::array<std::vector<std::uint8_t>, 2> variants{*huge, *huge};
    variants[1].push_back(0);
    host.files().CreateFolder();

    FrameTimes times;
    std::size_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* file : {"icon_1.jpg", "icon_2.jpg", "icon_3.jpg", "fg_l_1.jpg", "fg_l_2.jpg", "fg_l_3.jpg"})
            host.files().WriteAll(file, variants[round++ % variants.size()]);
        state.ResumeTiming();

        // The frame in which the menu opens, then those until every picture is shown.
        times.Begin();
        panel->LoadMoreGameAdvertismentData();
        CrossPromotion::instance->ShowAd();
        host.RunFrame(kFrame);
        times.End();
        while (host.backgroundDecoder().pendingCount() > 0) {
            times.Begin();
            host.RunFrame(kFrame);
            times.End();
        }
        CrossPromotion::instance->CloseAd();
        host.RunFrame(kFrame);
        state.SetIterationTime(times.TakeRound());
    }
    times.Report(state);
}
BENCHMARK(MenuFramesWhileHugePicturesDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

// The main menu, with its more-games panel, while the panel's retry has every picture fetched
// again, frames a sixtieth of a second apart. The time is the main thread's own work in those
// frames; the goal is that no single frame takes more than a millisecond of it. The longest frame
// by the clock on the wall is reported beside it.
void MenuFramesWhileNinePicturesDownload(benchmark::State& state) {
    const bench::ScratchFolder data("downloads");
    tools::PromoServer server(data.path() / "server");
    BenchHost game(data.path() / "device", server.caFile());
    PromoSettings settings;
    settings.serverUrl = server.base();
    game.host().Start("Splash", [&settings](HostRuntime& host) { AutoRunScript::OnRuntimeMethodLoad(host, settings); });
    game.host().RunFrame(kFrame);
    AdsManager::instance->Personal();
    CheckForUpdate& downloader = *CheckForUpdate::instance;
    const auto& fetches = game.host().webFetch();
    for (int i = 0; i < 6000 && (game.host().sceneManager().activeSceneName() != "Menu" || fetches.pendingCount() > 0); ++i) {
        game.host().RunFrame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!downloader.allGamesInfo.gameInfo) {
        state.SkipWithError("no catalogue came from the server");
        return;
    }

    // The downloader writes one picture a frame.
    constexpr int kWritingFrames = 10;
    FrameTimes times;
    for (auto _ : state) {
        // The frame in which the retry fires and starts the nine downloads.
        times.Begin();
        downloader.downloadImageAgain = true;
        downloader.UpdateGameInfoForUsing();
        game.host().RunFrame(kFrame);
        times.End();
        // Until every picture has arrived, and the frames after that in which they are written.
        for (int writing = kWritingFrames; writing > 0; writing -= fetches.pendingCount() == 0 ? 1 : 0) {
            times.Begin();
            game.host().RunFrame(kFrame);
            times.End();
        }
        state.SetIterationTime(times.TakeRound());
    }
    times.Report(state);
}
BENCHMARK(MenuFramesWhileNinePicturesDownload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace ashfront

BENCHMARK_MAIN();
