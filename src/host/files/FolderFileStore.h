#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/services/FileStore.h"

namespace ashfront {

// The data folder on disk: <data-dir>/files. A write goes to a hidden temporary file beside its
// target and is renamed over it, so a run killed mid-write leaves the old file whole. A run
// without a data folder has no files: the folder never exists and cannot be made.
class FolderFileStore final : public FileStore {
public:
    explicit FolderFileStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::string PathOf(std::string_view name) const override;
    bool FolderExists() const override;
    void CreateFolder() override;
    bool FileExists(std::string_view name) const override;
    std::vector<std::uint8_t> ReadAll(std::string_view name) const override;
    void WriteAll(std::string_view name, std::span<const std::uint8_t> bytes) override;
    void Remove(std::string_view name) override;

    // Every file of the folder with its size in bytes, by name; temporary files left by a
    // killed run are not listed.
    std::map<std::string, std::uintmax_t> List() const;
    // Removes the temporary files a killed run left behind, answering their names. Only for the
    // start of a run: a write under way has a temporary file too.
    std::vector<std::string> RemoveLeftovers();

private:
    std::filesystem::path FileOf(std::string_view name) const;
    // Whether the file already holds exactly these bytes.
    static bool Holds(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

    std::filesystem::path folder_;
};

}  // namespace ashfront
