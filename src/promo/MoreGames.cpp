/*
 * Fills the menu panel's three icon slots from the promotion cache and opens store links. Awake
 * ties the slots to child pictures, Start loads them, and enabling the panel picks which child is
 * visible. A cached file is handed to the decoder and shown by a procedure that waits for it. A
 * missing one gets the fallback tile and, unless it was refused, sets callForUpdate, which a
 * delayed procedure checks before it asks the downloader.
 */
#include "promo/MoreGames.h"

#include <array>
#include <stdexcept>

#include "platform/objects/GameObject.h"
#include "platform/services/AppShell.h"
#include "platform/services/Host.h"
#include "platform/services/ObjectRuntime.h"
#include "platform/services/PictureDecoder.h"
#include "platform/services/PrefStore.h"
#include "promo/CacheFile.h"
#include "promo/CheckForUpdate.h"
#include "promo/CrossPromotion.h"
#include "promo/DefaultValues.h"
#include "promo/PrefabsValues.h"
#include "promo/RefusedPictures.h"

namespace ashfront {

using MoreGameKeys::DefaultValues;
using MoreGameKeys::PrefabsValues;

namespace {

// An inactive or dying object ends the search of its whole subtree, while a disabled panel is
// merely passed over and its children are still searched.
MoreGames* FindIn(GameObject& object) {
    if (!object.activeInHierarchy() || object.destroyPending()) return nullptr;
    if (auto* panel = object.GetComponent<MoreGames>(); panel && panel->enabled()) return panel;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (MoreGames* found = FindIn(object.child(i))) return found;
    return nullptr;
}

Ref<Image> PictureElementOf(GameObject& child) {
    Image* image = child.GetComponent<Image>();
    if (!image) throw std::runtime_error("The more-games panel's child \"" + child.name() + "\" has no picture");
    return Ref<Image>(image);
}

// Slots count from 0 here and the index is not checked. Awake fills the references, so it has to
// run before a picture is set.
Image& IconOf(MoreGames& panel, std::size_t slot) {
    const std::array<Ref<Image>*, 3> icons{&panel.appIcon_1, &panel.appIcon_2, &panel.appIcon_3};
    return **icons[slot];
}

constexpr std::array<std::string_view, 3> kIconFiles{PrefabsValues::icon_1_jpg, PrefabsValues::icon_2_jpg, PrefabsValues::icon_3_jpg};
// Holds addresses, so the pictures are not read until a slot falls back, whatever order static
// objects are built in.
const std::array<const Picture*, 3> kIconFallbacks{&DefaultValues::icon_1, &DefaultValues::icon_2, &DefaultValues::icon_3};

}  // namespace

void MoreGames::Reflect(TypeBuilder<MoreGames>& type) {
    type.Method("UpdateMoreGameIcon", &MoreGames::UpdateMoreGameIcon)
        .Method("LoadMoreGameAdvertismentData", &MoreGames::LoadMoreGameAdvertismentData)
        .Method("GoToGameStore", &MoreGames::GoToGameStore)
        .Method("ShowAd", &MoreGames::ShowAd)
        .Method("CloseAd", &MoreGames::CloseAd);
}

MoreGames* MoreGames::FindActive(const ObjectRuntime& objects) {
    for (GameObject* root : objects.Roots())
        if (MoreGames* found = FindIn(*root)) return found;
    return nullptr;
}

// Child order is slot order: child 0 shows icon_1.jpg, child 1 icon_2.jpg and child 2 icon_3.jpg.
void MoreGames::Awake() {
    GameObject& panel = gameObject();
    appIcon_1 = PictureElementOf(panel.child(0));
    appIcon_2 = PictureElementOf(panel.child(1));
    appIcon_3 = PictureElementOf(panel.child(2));
}

void MoreGames::OnEnable() { UpdateMoreGameIcon(); }

void MoreGames::Start() { LoadMoreGameAdvertismentData(); }

void MoreGames::UpdateMoreGameIcon() {
    GameObject& panel = gameObject();
    const int count = static_cast<int>(panel.childCount());
    const int shown = host().shell().RandomRange(0, count);
    for (int i = 0; i < count; ++i) panel.child(static_cast<std::size_t>(i)).SetActive(i == shown);
}

void MoreGames::LoadMoreGameAdvertismentData() {
    // Cleared so that the flag tells of this load alone. A retry still waiting from an earlier
    // load reads it too, and gives up when nothing is missing any more.
    callForUpdate = false;
    for (std::size_t slot = 0; slot < decoding_.size(); ++slot) {
        const std::string file(kIconFiles[slot]);
        if (auto bytes = LoadImage(file)) {
            // A downloaded picture can be of any size; decoding one on the main thread held the
            // menu's first frame for half a second.
            decoding_[slot] = host().pictureDecoder().DecodeLater(std::move(*bytes), file, kIconFit);
            StartProcedure(ShowWhenDecoded(slot, decoding_[slot]));
        } else {
            // Disowns a decoding still under way from an earlier load, which would otherwise
            // replace the tile when it finished.
            decoding_[slot] = nullptr;
            IconOf(*this, slot).picture = *kIconFallbacks[slot];
            // A file deleted as over the caps is not missing: asking again would bring it back.
            if (!RefusedPictures::IsRefused(host(), file)) callForUpdate = true;
        }
    }
    // Each reload that misses an icon starts its own retry, even with one already waiting.
    if (callForUpdate) StartProcedure(DownloadIconImageAgain());
}

// The pointer is taken by value so that the coroutine's own frame keeps the decoding alive across
// the wait; the lambda's reference points into that frame.
Procedure MoreGames::ShowWhenDecoded(std::size_t slot, std::shared_ptr<const PictureDecoding> decoding) {
    co_await WaitUntil([&decoding] { return decoding->done(); });
    // If load A is overtaken by load B, the slot holds B's pointer when A finishes, so A leaves
    // without touching the icon.
    if (decoding_[slot] != decoding) co_return;
    decoding_[slot] = nullptr;
    Image& icon = IconOf(*this, slot);
    if (!decoding->picture().empty()) {
        icon.picture = decoding->picture();
        co_return;
    }
    // A file that is no picture stands in for none: the publisher's tile, never a blank square.
    host().shell().Warn("Not a JPEG or PNG picture: " + CacheFile::ShownPath(host(), kIconFiles[slot]));
    // Any other undecodable file stays in the cache, with no refusal recorded.
    if (decoding->overTheCaps()) RefusedPictures::Refuse(host(), kIconFiles[slot]);
    icon.picture = *kIconFallbacks[slot];
}

Procedure MoreGames::DownloadIconImageAgain() {
    co_await WaitSeconds(kRetrySeconds);
    if (!callForUpdate) co_return;
    try {
        // Asks once: a failure ends as a log line, and a further try has to come from another
        // load.
        RetryWithDownloader();
    } catch (const std::exception& failure) {
        host().shell().Log(failure.what());
    }
}

void MoreGames::RetryWithDownloader() {
    GameObject* object = host().objects().Find(CheckForUpdate::kObjectName);
    CheckForUpdate* downloader = object ? object->GetComponent<CheckForUpdate>() : nullptr;
    if (!downloader) throw std::runtime_error("There is no promotion downloader to fetch the icons again");
    downloader->downloadImageAgain = true;
    downloader->UpdateGameInfoForUsing();
}

// Ids count from 1, unlike the slots above: 2 reads the key GameAdAppUrl_2, while 0 or 4 does
// nothing.
void MoreGames::GoToGameStore(int id) {
    if (id < 1 || id > 3) return;
    PrefStore& prefs = host().prefs();
    const std::string key = PrefabsValues::GameAdAppUrl(id);
    if (prefs.HasKey(key)) {
        host().shell().OpenURL(prefs.GetString(key));
        return;
    }
    // No link cached for this slot yet: the publisher's page is the one address that always leads somewhere.
    host().shell().OpenURL(CrossPromotion::instance ? CrossPromotion::instance->developerPage()
                                                    : std::string(DefaultValues::icon_3_url));
}

void MoreGames::ShowAd() { CrossPromotion::instance->ShowAd(); }

void MoreGames::CloseAd() { CrossPromotion::instance->CloseAd(); }

std::optional<std::vector<std::uint8_t>> MoreGames::LoadImage(const std::string& path) {
    return CacheFile::Load(host(), path, true);
}

}  // namespace ashfront
