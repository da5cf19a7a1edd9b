#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/objects/Behaviour.h"
#include "platform/objects/Procedure.h"
#include "platform/objects/SingleInstance.h"
#include "platform/services/WebRequest.h"
#include "promo/AllGamesInfo.h"
#include "promo/GameInfo.h"
#include "promo/PromoSettings.h"

namespace ashfront {

// The promotion downloader: fetches the publisher's catalogue once a run, finds this game's
// entry, and when its artwork version moved (or the more-games panel asks) downloads the
// promoted games' pictures into the data folder and keeps their store links. The promotion
// screens work from that cache alone.
class CheckForUpdate : public Behaviour, public SingleInstance<CheckForUpdate> {
public:
    static constexpr const char* kObjectName = "CheckForUpdate";
    // Far beyond any real catalogue or picture, and small enough that a hostile server cannot
    // make the game hold gigabytes.
    static constexpr std::size_t kCatalogueLimit = std::size_t{1} << 20;
    static constexpr std::size_t kPictureLimit = std::size_t{8} << 20;

    CheckForUpdate() = default;
    explicit CheckForUpdate(PromoSettings settings) : settings_(std::move(settings)) {}

    std::string file;
    bool downloadImageAgain = false;
    AllGamesInfo allGamesInfo;
    GameInfo gameInfoToUse;

    void Awake() override;
    void Start() override;

    // Picks this game's entry from the catalogue in memory and refreshes the cache from it, then
    // has the more-games panel reload. Throws std::runtime_error when no catalogue has arrived
    // in this run.
    void UpdateGameInfoForUsing();
    // The catalogue text as it arrived: read into allGamesInfo, then the update. A text that is
    // no catalogue, or an update that fails, is logged and leaves the cache as it was.
    void ApplyCatalogue(std::string_view text);
    // Starts one picture download; `pathToSaveImage` names the file in the data folder, `id` is
    // the slot (1..3) and `gameAdAppUrl` the promoted game's store link. A file already on its
    // way, or refused as over the decoder's caps under this artwork version, is not asked for
    // again, and files from the same address share one request.
    void DownloadImage(const std::string& url, const std::string& pathToSaveImage, int id, const std::string& gameAdAppUrl);

private:
    Procedure LoadFile(std::string url);
    Procedure _downloadImage(std::shared_ptr<const WebRequest> download, std::string savePath, int id,
                             std::string gameAdAppUrl);
    void SaveImage(const std::string& path, std::span<const std::uint8_t> imageBytes, int id, const std::string& gameAdAppUrl);
    void RefreshSlots();
    std::shared_ptr<const WebRequest> RequestFor(const std::string& url);
    void ReloadMoreGamesPanel();

    PromoSettings settings_;
    // The downloads on their way, by the file each will write. The panel retries every five
    // seconds, and a download can take longer than that: without this a slow server would see
    // the same pictures asked for again and again.
    std::map<std::string, std::shared_ptr<const WebRequest>, std::less<>> fetching_;
    // The frame in which a picture file was last written: one is written per frame.
    std::int64_t lastSaveFrame_ = -1;
};

}  // namespace ashfront
