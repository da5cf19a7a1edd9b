#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace ashfront {

// Where the assets come from when they do not all come at once. The browser's page downloads
// them in packs and, before the game starts, writes assets/packs.json naming every file of every
// pack ({"Story1": ["scenes/Story1.json", "art/levels/grey_beach.png", ...], ...}). A pack has
// landed once assets/landed/NAME is there, which the page writes after all of the pack's files,
// so that a pack written before the game started counts as well as one written later. Without
// packs.json (the desktop) every asset is there from the start and nothing here changes what the
// game does.
class AssetPacks {
public:
    explicit AssetPacks(const std::filesystem::path& assets);

    // Whether the file (below assets/, "scenes/Menu.json") is there or on its way in a pack.
    bool Known(std::string_view relative) const;
    // Whether the file can be read now: its pack has landed, or no pack holds it and it is there.
    bool Arrived(std::string_view relative) const;
    // Whether the file is in a pack that has not landed yet.
    bool Waiting(std::string_view relative) const;
    // The share (0..1) of the bytes of the file's pack that have been downloaded; 1 once it is in.
    float DownloadedShare(std::string_view relative) const;
    // The files of packs that have not landed, in name order.
    std::set<std::string> Awaited() const;
    // Counts every landing, so that a caller can tell when there is something new to look at.
    std::uint64_t landings() const { return landings_; }

    // The page's news: bytes of a pack downloaded so far out of its total, and a pack landed.
    // A pack the index does not name is ignored.
    void Downloading(std::string_view pack, double loaded, double total);
    void Landed(std::string_view pack);

private:
    struct Pack {
        std::set<std::string, std::less<>> files;
        float share = 0.0f;
    };
    const std::pair<const std::string, Pack>* PackOf(std::string_view relative) const;
    bool HasLanded(const std::string& pack) const;

    std::filesystem::path assets_;
    std::map<std::string, Pack, std::less<>> packs_;
    std::uint64_t landings_ = 0;
};

}  // namespace ashfront
