#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/objects/Behaviour.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Procedure.h"
#include "platform/objects/Ref.h"
#include "platform/objects/SingleInstance.h"
#include "platform/services/PictureDecoder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "promo/PromoSettings.h"

namespace ashfront {

// The full-screen promotion of one promoted game, drawn from the cache: a dimmed backdrop, the
// game's feature graphic, and a close button on the graphic's corner. The overlay is built anew
// in the current scene at each ShowAd, so no scene has to carry it, and anew when the phone
// turns while it shows, with the graphic for the new side.
class CrossPromotion : public Behaviour, public SingleInstance<CrossPromotion> {
public:
    static constexpr const char* kObjectName = "CrossPromotion";
    static constexpr const char* kOverlayName = "CanvasCrossPromotion";
    static constexpr int kUiLayer = 5;
    // Above the menu's canvases, below the advert service's own overlay.
    static constexpr int kSortOrder = 500;
    // The feature graphic is shown at 1024 x 500 units, or 500 x 1024 upright.
    static constexpr PictureDecoder::Fit kGraphicFit{1024, 1024};

    CrossPromotion() = default;
    explicit CrossPromotion(PromoSettings settings) : settings_(std::move(settings)) {}

    Ref<Image> image;
    Ref<GameObject> FG_BG;
    Ref<GameObject> featureGraphic;
    Ref<GameObject> closeButton;
    Ref<Label> closeText;

    void Awake() override;
    void Update() override;

    void ShowAd();
    void CloseAd();
    void FGurlLinkClicked();
    // The bytes of a cached picture, or none when it is missing or unreadable.
    std::optional<std::vector<std::uint8_t>> LoadImage(const std::string& path);

    // The publisher's page on the store, where the promotion leads when nothing else is known.
    const std::string& developerPage() const { return settings_.developerPage; }

private:
    void BuildOverlay(bool portrait);
    // Puts the decoded graphic on the overlay and shows it, with the slot's link when the file
    // was a picture; a file that was not shows the built-in one and leads to the developer page.
    struct PendingGraphic {
        Ref<GameObject> root;
        Ref<Image> graphic;
        int slot = 0;
        bool portrait = false;
        std::string file;
    };
    Procedure ShowWhenDecoded(PendingGraphic pending, std::shared_ptr<const PictureDecoding> decoding);

    PromoSettings settings_;
    Ref<GameObject> root_;
    bool builtPortrait_ = false;
    Ref<Canvas> surface_;
};

}  // namespace ashfront
