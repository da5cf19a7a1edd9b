// Feeds any text to the promotion catalogue the way a download would: the JSON reader, the
// catalogue reader, then the downloader's update with its choice of entry, links and pictures.
// The first byte says whether the more-games panel asked for the artwork again.
//
// Whatever the text, reading fails only with the two faults the game expects, and an update that
// went through leaves the cached version at the entry it chose.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include <unistd.h>

#include "host/HostRuntime.h"
#include "host/MemoryPrefStore.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/services/JsonParser.h"
#include "promo/CatalogueReader.h"
#include "promo/CheckForUpdate.h"
#include "promo/PrefabsValues.h"

namespace ashfront {
namespace {

// One run of the game without a network and without scenes, holding the downloader.
class FuzzGame {
public:
    FuzzGame() {
        HostRuntime::Settings settings;
        settings.dataDir = std::filesystem::temp_directory_path() / ("ashfront-fuzz-" + std::to_string(::getpid()));
        settings.web.offline = true;
        host_ = std::make_unique<HostRuntime>(settings, types_, [](AppShell&) { return std::make_unique<MemoryPrefStore>(); });
        downloader_ = &host_->objects().CreateObject(CheckForUpdate::kObjectName, nullptr).AddComponent<CheckForUpdate>();
        host_->RunFrame(1.0f / 60.0f);
    }

    HostRuntime& host() { return *host_; }
    CheckForUpdate& downloader() { return *downloader_; }

private:
    TypeRegistry types_;
    std::unique_ptr<HostRuntime> host_;
    CheckForUpdate* downloader_ = nullptr;
};

// Reading fails as not JSON or not a catalogue, and in no other way.
bool Readable(const JsonParser& parser, std::string_view text) {
    try {
        CatalogueReader::Read(parser.Parse(text));
        return true;
    } catch (const JsonError&) {
    } catch (const CatalogueFormatError&) {
    }
    return false;
}

}  // namespace
}  // namespace ashfront

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ashfront;
    static FuzzGame game;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const bool readable = Readable(game.host().json(), text);
    CheckForUpdate& downloader = game.downloader();
    downloader.downloadImageAgain = (data[0] & 1) != 0;
    downloader.ApplyCatalogue(text);
    // The downloads it started fail at once without a network; their answers come next frame.
    game.host().RunFrame(1.0f / 60.0f);
    game.host().RunFrame(1.0f / 60.0f);

    if (readable &&
        game.host().prefs().GetInt(MoreGameKeys::PrefabsValues::AdvertismentVersion, -1) != downloader.gameInfoToUse.version)
        std::abort();
    return 0;
}
