#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Procedure.h"
#include "platform/Ref.h"
#include "platform/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace ashfront {

class ObjectRuntime;

// The menu's more-games panel: one child per promoted game, showing its cached icon, of which
// one at a time is visible. While an icon is missing from the cache it has the downloader fetch
// the artwork again, every five seconds of game time, for as long as the panel is shown.
class MoreGames : public Behaviour {
public:
    static constexpr float kRetrySeconds = 5.0f;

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
};

}  // namespace ashfront
