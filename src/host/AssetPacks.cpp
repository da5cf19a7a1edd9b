/*
 * Answers whether an asset can be used yet, given that some files arrive in packs listed in
 * packs.json. The index is read once at construction; after that a pack counts as landed when its
 * marker exists under "landed", which is checked on disk at each question. Download reports only
 * feed the progress share, and landing reports only raise a counter that others can poll.
 */
#include "host/AssetPacks.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace ashfront {

AssetPacks::AssetPacks(const std::filesystem::path& assets) : assets_(assets) {
    std::ifstream in(assets / "packs.json");
    // Without an index there are no packs, so each file is judged by its presence on disk alone.
    if (!in) return;
    // With exceptions off, broken JSON comes back as a discarded value, which the object test
    // below rejects.
    const nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
    if (!index.is_object()) throw std::runtime_error("assets/packs.json: /: expected an object of packs");
    for (const auto& [name, files] : index.items()) {
        if (!files.is_array()) throw std::runtime_error("assets/packs.json: /" + name + ": expected a list of files");
        Pack& pack = packs_[name];
        for (const auto& file : files) {
            if (!file.is_string()) throw std::runtime_error("assets/packs.json: /" + name + ": expected file names");
            pack.files.insert(file.get<std::string>());
        }
    }
}

// Searches pack by pack and returns the first that lists the file; the result points into packs_.
const std::pair<const std::string, AssetPacks::Pack>* AssetPacks::PackOf(std::string_view relative) const {
    for (const auto& entry : packs_)
        if (entry.second.files.find(relative) != entry.second.files.end()) return &entry;
    return nullptr;
}

bool AssetPacks::HasLanded(const std::string& pack) const { return std::filesystem::exists(assets_ / "landed" / pack); }

bool AssetPacks::Known(std::string_view relative) const {
    return PackOf(relative) != nullptr || std::filesystem::exists(assets_ / relative);
}

bool AssetPacks::Arrived(std::string_view relative) const {
    const auto* pack = PackOf(relative);
    // For a packed file the marker decides, not the file itself; only an unpacked one is looked
    // for on disk.
    return pack ? HasLanded(pack->first) : std::filesystem::exists(assets_ / relative);
}

bool AssetPacks::Waiting(std::string_view relative) const {
    const auto* pack = PackOf(relative);
    // A file in no pack is never waiting, even if it does not exist.
    return pack && !HasLanded(pack->first);
}

float AssetPacks::DownloadedShare(std::string_view relative) const {
    const auto* pack = PackOf(relative);
    return !pack || HasLanded(pack->first) ? 1.0f : pack->second.share;
}

std::set<std::string> AssetPacks::Awaited() const {
    std::set<std::string> files;
    for (const auto& [name, pack] : packs_)
        if (!HasLanded(name)) files.insert(pack.files.begin(), pack.files.end());
    return files;
}

void AssetPacks::Downloading(std::string_view pack, double loaded, double total) {
    const auto found = packs_.find(pack);
    // Written as a negation so that a NaN total is turned away along with zero and negative ones.
    if (found == packs_.end() || !(total > 0.0) || std::isnan(loaded)) return;
    // The bar this feeds only ever moves forward.
    found->second.share = std::max(found->second.share, static_cast<float>(std::clamp(loaded / total, 0.0, 1.0)));
}

void AssetPacks::Landed(std::string_view pack) {
    // ArtLibrary::SizeLanded notes the new count and then checks the markers, so the marker must
    // exist before this is polled, or its pictures wait for the next landing.
    if (packs_.find(pack) != packs_.end()) ++landings_;
}

}  // namespace ashfront
