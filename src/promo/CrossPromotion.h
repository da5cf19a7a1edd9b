#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/SingleInstance.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "promo/PromoSettings.h"

namespace ashfront {

// The full-screen promotion of one promoted game, drawn from the cache: a dimmed backdrop, the
// game's feature graphic, and a close button on the graphic's corner. The overlay is built anew
// in the current scene at each ShowAd, so no scene has to carry it.
class CrossPromotion : public Behaviour, public SingleInstance<CrossPromotion> {
public:
    static constexpr const char* kObjectName = "CrossPromotion";
    static constexpr const char* kOverlayName = "CanvasCrossPromotion";
    static constexpr int kUiLayer = 5;
    // Above the menu's canvases, below the advert service's own overlay.
    static constexpr int kSortOrder = 500;

    CrossPromotion() = default;
    explicit CrossPromotion(PromoSettings settings) : settings_(std::move(settings)) {}

    Ref<Image> image;
    Ref<GameObject> FG_BG;
    Ref<GameObject> featureGraphic;
    Ref<GameObject> closeButton;
    Ref<Label> closeText;

    void Awake() override;

    void ShowAd();
    void CloseAd();
    void FGurlLinkClicked();
    // The bytes of a cached picture, or none when it is missing or unreadable.
    std::optional<std::vector<std::uint8_t>> LoadImage(const std::string& path);

    // The publisher's page on the store, where the promotion leads when nothing else is known.
    const std::string& developerPage() const { return settings_.developerPage; }

private:
    void BuildOverlay(bool portrait);

    PromoSettings settings_;
    Ref<GameObject> root_;
    Ref<Canvas> surface_;
};

}  // namespace ashfront
