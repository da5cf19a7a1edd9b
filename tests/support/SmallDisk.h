#pragma once

#include <filesystem>
#include <string>

namespace ashfront::testing {

// A file system of a few hundred KiB (tmpfs) at a folder, seen by this test process and the games
// it starts alone (a mount namespace of their own), which a test fills to the last byte and frees
// again: a full disk as the game meets it, ENOSPC and all.
class SmallDisk {
public:
    // Mounts it at folder (made when missing). mounted() tells whether that worked; why() why not
    // (the system lets no namespace be made, say).
    SmallDisk(const std::filesystem::path& folder, int kibibytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }

    // Takes every free block with a file of its own; Free removes it.
    void Fill();
    void Free();
    // Remounts it read-only, or writable again.
    void SetReadOnly(bool readOnly);

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace ashfront::testing
