#include "promo/CrossPromotion.h"

#include "platform/services/AppShell.h"
#include "platform/services/Host.h"
#include "platform/services/ObjectRuntime.h"
#include "platform/services/PictureDecoder.h"
#include "platform/services/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "promo/CacheFile.h"
#include "promo/DefaultValues.h"
#include "promo/PrefabsValues.h"
#include "promo/RefusedPictures.h"

namespace ashfront {

using MoreGameKeys::DefaultValues;
using MoreGameKeys::PrefabsValues;

namespace {

// The overlay's layout, in its reference units: centred elements, positions from the parent's
// centre.
struct OverlayLayout {
    Vector2 reference;
    Vector2 graphic;
    Vector2 closePosition;
    Vector2 hidePosition;
};

constexpr Vector2 kBackdropSize{2500.0f, 2500.0f};
// A finger's size on a phone held either way (47 CSS pixels upright on a 390 x 844 phone), and
// inside the picture's corner, so that a short screen held sideways cuts none of it off.
constexpr Vector2 kCloseSize{96.0f, 96.0f};
constexpr float kCloseInset = 56.0f;
// The HIDE FEATURED button stands on the picture, inside its bottom edge, as the close button in
// its corner, for the same short screens; as tall as a finger is wide.
constexpr Vector2 kHideSize{360.0f, 96.0f};
constexpr float kHideGap = 24.0f;
constexpr Color kHideColor{0.36f, 0.39f, 0.44f, 1.0f};
constexpr Color kHideTextColor{0.95f, 0.93f, 0.9f, 1.0f};
constexpr Color kBackdropColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

OverlayLayout LayoutFor(bool portrait) {
    const float hideAbove = kHideGap + kHideSize.y / 2.0f;
    if (portrait)
        return {{800.0f, 1280.0f}, {500.0f, 1024.0f}, {250.0f - kCloseInset, 512.0f - kCloseInset},
                {0.0f, -512.0f + hideAbove}};
    return {{1280.0f, 800.0f}, {1024.0f, 500.0f}, {512.0f - kCloseInset, 250.0f - kCloseInset},
            {0.0f, -250.0f + hideAbove}};
}

GameObject& AddElement(ObjectRuntime& objects, GameObject& parent, const char* name, Vector2 position, Vector2 size) {
    GameObject& element = objects.CreateObject(name, &parent);
    element.SetLayer(CrossPromotion::kUiLayer);
    auto& rect = element.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return element;
}

bool IsPortrait(const AppShell& shell) { return shell.orientation() == AppShell::Orientation::Portrait; }

}  // namespace

void CrossPromotion::Awake() { ClaimLongLivedInstance(*this); }

void CrossPromotion::Update() {
    // Laid out for one side, the overlay would be cut off on the other: it is shown afresh.
    if (!root_ || builtPortrait_ == IsPortrait(host().shell())) return;
    CloseAd();
    ShowAd();
}

void CrossPromotion::BuildOverlay(bool portrait) {
    ObjectRuntime& objects = host().objects();
    const OverlayLayout layout = LayoutFor(portrait);
    const Ref<CrossPromotion> self(*this);

    GameObject& root = objects.CreateObject(kOverlayName, nullptr);
    root.SetLayer(kUiLayer);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = layout.reference;
    canvas.matchWidthOrHeight = 0.0f;
    canvas.sortOrder = kSortOrder;
    root.AddComponent<RectTransform>();
    root_ = Ref<GameObject>(root);
    builtPortrait_ = portrait;
    surface_ = Ref<Canvas>(canvas);

    // The backdrop's button does nothing: it is there to keep taps from the screens below.
    GameObject& backdrop = AddElement(objects, root, "FG_BG", {}, kBackdropSize);
    backdrop.AddComponent<Image>().color = kBackdropColor;
    backdrop.AddComponent<Button>();
    FG_BG = Ref<GameObject>(backdrop);

    GameObject& graphic = AddElement(objects, root, "FG", {}, layout.graphic);
    image = Ref<Image>(graphic.AddComponent<Image>());
    graphic.AddComponent<Button>().AddListener("CrossPromotion.FGurlLinkClicked", [self] {
        if (self) self->FGurlLinkClicked();
    });
    featureGraphic = Ref<GameObject>(graphic);

    GameObject& close = AddElement(objects, graphic, "Close", layout.closePosition, kCloseSize);
    close.AddComponent<Image>();
    close.AddComponent<Button>().AddListener("CrossPromotion.CloseAd", [self] {
        if (self) self->CloseAd();
    });
    closeButton = Ref<GameObject>(close);

    GameObject& cross = AddElement(objects, close, "X", {}, kCloseSize);
    auto& label = cross.AddComponent<Label>();
    // Not a literal: GCC 12 at -O3 warns falsely (-Wrestrict) about a one-letter literal assigned here.
    static const std::string kCross = "X";
    label.SetText(kCross);
    label.font = "Arial.ttf";
    label.alignment = Label::Alignment::MiddleCenter;
    label.fontSize = 48;
    label.bestFit = true;
    label.color = kBlack;
    closeText = Ref<Label>(label);

    // The menu's screens lie under the backdrop, so the overlay carries its own way to hide.
    GameObject& hide = AddElement(objects, graphic, "Hide", layout.hidePosition, kHideSize);
    hide.AddComponent<Image>().color = kHideColor;
    hide.AddComponent<Button>().AddListener("CrossPromotion.CloseAd", [self] {
        if (self) self->CloseAd();
    });
    GameObject& caption = AddElement(objects, hide, "Text", {}, kHideSize);
    auto& hideText = caption.AddComponent<Label>();
    hideText.SetText("HIDE FEATURED");
    hideText.font = "Arial.ttf";
    hideText.alignment = Label::Alignment::MiddleCenter;
    hideText.fontSize = 28;
    hideText.bestFit = true;
    hideText.color = kHideTextColor;
}

void CrossPromotion::ShowAd() {
    AppShell& shell = host().shell();
    PrefStore& prefs = host().prefs();
    const bool portrait = IsPortrait(shell);
    BuildOverlay(portrait);
    root_->SetActive(false);
    // Reset before a graphic is chosen: the key may still hold the link of an earlier promotion,
    // which must not go with the built-in graphic.
    prefs.SetString(PrefabsValues::FG_Ad_Url, settings_.developerPage);

    // The upper bound is exclusive, so the slot is 1, 2 or 3. Slot 2 in landscape gives
    // "fg_l_2.jpg", which has to match the names in PrefabsValues.
    const int slot = shell.RandomRange(1, 4);
    const std::string file = (portrait ? "fg_p_" : "fg_l_") + std::to_string(slot) + ".jpg";
    if (auto bytes = LoadImage(file)) {
        // Decoded beside the game; the overlay stays hidden the few frames that takes.
        StartProcedure(ShowWhenDecoded({root_, image, slot, portrait, file},
                                       host().pictureDecoder().DecodeLater(std::move(*bytes), file, kGraphicFit)));
        return;
    }
    // Nothing is cached for this slot and there is nothing to decode, so the overlay can appear
    // within this call, still with the developer page as its link.
    image->picture = portrait ? DefaultValues::fg_p : DefaultValues::fg_l;
    root_->SetActive(true);
}

Procedure CrossPromotion::ShowWhenDecoded(PendingGraphic pending, std::shared_ptr<const PictureDecoding> decoding) {
    co_await WaitUntil([&decoding] { return decoding->done(); });
    // Refused whether or not the overlay is still there to say so.
    if (decoding->overTheCaps()) RefusedPictures::Refuse(host(), pending.file);
    // Closed, or gone with its scene, before the picture was ready.
    if (!pending.root || !pending.graphic) co_return;
    PrefStore& prefs = host().prefs();
    if (decoding->picture().empty()) {
        host().shell().Warn("Not a JPEG or PNG picture: " + CacheFile::ShownPath(host(), pending.file));
        pending.graphic->picture = pending.portrait ? DefaultValues::fg_p : DefaultValues::fg_l;
    } else {
        pending.graphic->picture = decoding->picture();
        const std::string key = PrefabsValues::GameAdAppUrl(pending.slot);
        prefs.SetString(PrefabsValues::FG_Ad_Url, prefs.HasKey(key) ? prefs.GetString(key) : settings_.developerPage);
    }
    pending.root->SetActive(true);
}

void CrossPromotion::CloseAd() {
    if (GameObject* overlay = host().objects().Find(kOverlayName)) {
        // Forgotten at once: its destruction waits for the frame's end, and a turn must not
        // bring a closed overlay back.
        if (overlay == root_.get()) root_ = Ref<GameObject>();
        host().objects().Destroy(*overlay);
    }
}

// The overlay closes whichever link was opened; the developer page stands in when the key is
// absent.
void CrossPromotion::FGurlLinkClicked() {
    PrefStore& prefs = host().prefs();
    const bool known = prefs.HasKey(PrefabsValues::FG_Ad_Url);
    host().shell().OpenURL(known ? prefs.GetString(PrefabsValues::FG_Ad_Url) : settings_.developerPage);
    CloseAd();
}

std::optional<std::vector<std::uint8_t>> CrossPromotion::LoadImage(const std::string& path) {
    return CacheFile::Load(host(), path, false);
}

}  // namespace ashfront
