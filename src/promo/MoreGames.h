#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/objects/Behaviour.h"
#include "platform/objects/Procedure.h"
#include "platform/objects/Ref.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/PictureDecoder.h"
#include "platform/ui/Image.h"

namespace ashfront {

class ObjectRuntime;

// The menu's more-games panel: one child per promoted game, showing its cached icon, of which
// one at a time is visible. While an icon is missing from the cache it has the downloader fetch
// the artwork again, every five seconds of game time, for as long as the panel is shown; one
// deleted as over the decoder's caps does not count as missing until the artwork version moves.
class MoreGames : public Behaviour {
public:
    static constexpr float kRetrySeconds = 5.0f;
    // An icon is shown at 104 units; twice that covers the sharpest screen the menu meets.
    static constexpr PictureDecoder::Fit kIconFit{256, 256};

    Ref<Image> appIcon_1;
    Ref<Image> appIcon_2;
    Ref<Image> appIcon_3;
    bool callForUpdate = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void UpdateMoreGameIcon();
    void LoadMoreGameAdvertismentData();
    void GoToGameStore(int id);
    void ShowAd();
    void CloseAd();
    // The bytes of a cached picture, or none when it is missing or unreadable.
    std::optional<std::vector<std::uint8_t>> LoadImage(const std::string& path);

    // The first panel that is active and enabled, depth first from the roots; nullptr when none.
    static MoreGames* FindActive(const ObjectRuntime& objects);

    static void Reflect(TypeBuilder<MoreGames>& type);

private:
    Procedure DownloadIconImageAgain();
    void RetryWithDownloader();
    // Shows the slot's decoded icon once it is ready, unless a later reload has begun another.
    Procedure ShowWhenDecoded(std::size_t slot, std::shared_ptr<const PictureDecoding> decoding);

    // The decoding each slot waits for, the latest reload's.
    std::array<std::shared_ptr<const PictureDecoding>, 3> decoding_;
};

}  // namespace ashfront
