#include "promo/CheckForUpdate.h"

#include <array>
#include <stdexcept>

#include "platform/services/AppShell.h"
#include "platform/services/FileStore.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"
#include "platform/services/JsonParser.h"
#include "platform/services/PrefStore.h"
#include "platform/services/WebFetch.h"
#include "promo/CacheFile.h"
#include "promo/CatalogueReader.h"
#include "promo/DefaultValues.h"
#include "promo/MoreGames.h"
#include "promo/PrefabsValues.h"
#include "promo/RefusedPictures.h"

namespace ashfront {

using MoreGameKeys::DefaultValues;
using MoreGameKeys::PrefabsValues;

namespace {

// The cache files of one promoted slot.
struct SlotFiles {
    std::string_view icon;
    std::string_view landscape;
    std::string_view portrait;
};

constexpr std::array<SlotFiles, 3> kSlotFiles{{
    {PrefabsValues::icon_1_jpg, PrefabsValues::fg_l_1_jpg, PrefabsValues::fg_p_1_jpg},
    {PrefabsValues::icon_2_jpg, PrefabsValues::fg_l_2_jpg, PrefabsValues::fg_p_2_jpg},
    {PrefabsValues::icon_3_jpg, PrefabsValues::fg_l_3_jpg, PrefabsValues::fg_p_3_jpg},
}};

// The placeholder identifier of a build whose identity was never set.
constexpr std::string_view kPlaceholderIdentifier = "com.Company";

}  // namespace

void CheckForUpdate::Awake() {
    if (!ClaimLongLivedInstance(*this)) return;
    const bool iPhone = host().shell().platform() == AppShell::Platform::IPhone;
    file = settings_.serverUrl + std::string(iPhone ? DefaultValues::iosFile : DefaultValues::androidFile);
}

void CheckForUpdate::Start() {
    downloadImageAgain = false;
    StartProcedure(LoadFile(file));
}

Procedure CheckForUpdate::LoadFile(std::string url) {
    const std::shared_ptr<const WebRequest> download = host().web().Get(url, kCatalogueLimit, settings_.catalogueTimeLimit);
    co_await WaitUntil([&download] { return download->done(); });
    if (!download->error().empty()) {
        host().shell().Warn("Could not download config file " + download->error());
        co_return;
    }
    ApplyCatalogue(download->text());
}

void CheckForUpdate::ApplyCatalogue(std::string_view text) {
    AppShell& shell = host().shell();
    try {
        allGamesInfo = CatalogueReader::Read(host().json().Parse(text));
        UpdateGameInfoForUsing();
    } catch (const std::exception& fault) {
        shell.Warn("File was not in correct format");
        if (shell.debugLogging()) shell.Log(LogLevel::Debug, std::string("The promotion catalogue: ") + fault.what());
    }
}

void CheckForUpdate::UpdateGameInfoForUsing() {
    AppShell& shell = host().shell();
    const std::string_view identifier = shell.appIdentifier();
    if (identifier.starts_with(kPlaceholderIdentifier)) {
        shell.Error("Bundle Identifier Not Found ");
        return;
    }
    shell.Log("Bundle Identifier = " + std::string(identifier));
    if (!allGamesInfo.gameInfo) throw std::runtime_error("No promotion catalogue has arrived in this run");

    // Every entry is looked at: of several with this game's id, the last one stands.
    for (const GameInfo& game : *allGamesInfo.gameInfo)
        if (game.appId == identifier) gameInfoToUse = game;

    PrefStore& prefs = host().prefs();
    if (prefs.GetInt(PrefabsValues::AdvertismentVersion, 0) != gameInfoToUse.version || downloadImageAgain) {
        // Moved on at once: pictures that fail now come back only through the panel's retry.
        prefs.SetInt(PrefabsValues::AdvertismentVersion, gameInfoToUse.version);
        RefreshSlots();
    }
    ReloadMoreGamesPanel();
}

void CheckForUpdate::RefreshSlots() {
    const std::array<const std::string*, 3> promoted{&gameInfoToUse.ad1, &gameInfoToUse.ad2, &gameInfoToUse.ad3};
    PrefStore& prefs = host().prefs();
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string& wanted = *promoted[slot - 1];
        // An empty slot names no game, not an entry that lacks its appId.
        if (wanted.empty()) continue;
        // A catalogue may list a game more than once; as with this game's own entry, the last
        // copy stands, and the slot is fetched once whatever the count.
        const GameInfo* chosen = nullptr;
        for (const GameInfo& game : *allGamesInfo.gameInfo)
            if (game.appId == wanted) chosen = &game;
        if (!chosen) continue;
        prefs.SetString(PrefabsValues::GameAdAppUrl(slot), chosen->appUrl);
        const SlotFiles& files = kSlotFiles[slot - 1];
        DownloadImage(chosen->appIconUrl, std::string(files.icon), slot, chosen->appUrl);
        DownloadImage(chosen->appFGUrl_l, std::string(files.landscape), slot, chosen->appUrl);
        DownloadImage(chosen->appFGUrl_p, std::string(files.portrait), slot, chosen->appUrl);
    }
}

void CheckForUpdate::ReloadMoreGamesPanel() {
    // Nothing depends on a panel being there: the menu may not be loaded yet.
    if (MoreGames* panel = MoreGames::FindActive(host().objects())) panel->LoadMoreGameAdvertismentData();
    else host().shell().Log("No active more-games panel to reload");
}

void CheckForUpdate::DownloadImage(const std::string& url, const std::string& pathToSaveImage, int id,
                                   const std::string& gameAdAppUrl) {
    // A file refused as over the decoder's caps would come back the same until the version moves.
    if (fetching_.contains(pathToSaveImage) || RefusedPictures::IsRefused(host(), pathToSaveImage)) return;
    std::shared_ptr<const WebRequest> download = RequestFor(url);
    fetching_.emplace(pathToSaveImage, download);
    StartProcedure(_downloadImage(std::move(download), pathToSaveImage, id, gameAdAppUrl));
}

std::shared_ptr<const WebRequest> CheckForUpdate::RequestFor(const std::string& url) {
    for (const auto& [file, download] : fetching_)
        if (download->url() == url) return download;
    return host().web().Get(url, kPictureLimit, settings_.pictureTimeLimit);
}

Procedure CheckForUpdate::_downloadImage(std::shared_ptr<const WebRequest> download, std::string savePath, int id,
                                         std::string gameAdAppUrl) {
    co_await WaitUntil([&download] { return download->done(); });
    fetching_.erase(savePath);
    if (!download->error().empty()) {
        host().shell().Log("Error: " + download->error());
        co_return;
    }
    // Writing a picture file takes a good part of a millisecond; the pictures of an update
    // often arrive together, and written in one frame they would hold it up for several.
    while (host().frames().frameCount() == lastSaveFrame_) co_await NextFrame{};
    lastSaveFrame_ = host().frames().frameCount();
    host().shell().Log("Success");
    SaveImage(savePath, download->bytes(), id, gameAdAppUrl);
}

void CheckForUpdate::SaveImage(const std::string& path, std::span<const std::uint8_t> imageBytes, int id,
                               const std::string& gameAdAppUrl) {
    FileStore& files = host().files();
    AppShell& shell = host().shell();
    try {
        if (!files.FolderExists()) files.CreateFolder();
        files.WriteAll(path, imageBytes);
    } catch (const FileError& error) {
        shell.Warn("Failed To Save Data to: " + CacheFile::ShownPath(host(), path));
        shell.Warn(std::string("Error: ") + error.what());
        return;
    }
    shell.Log("Saved Data to: " + CacheFile::ShownPath(host(), path));
    RefusedPictures::Forget(host(), path);
    host().prefs().SetString(PrefabsValues::GameAdAppUrl(id), gameAdAppUrl);
}

}  // namespace ashfront
