#pragma once

#include <chrono>
#include <filesystem>

namespace ashfront {

// Keeps a second game off a data folder: an exclusive flock on the folder's lock file, taken
// before anything in the folder is opened and held until the game ends. The system lets go of
// it however the game ends, killed included, so a stale lock never keeps the player out.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "ashfront.lock";
    // A game that is just closing is worth the wait; one that goes on playing is not.
    static constexpr std::chrono::milliseconds kPatience{1500};

    // Takes the folder (creating it when missing), waiting up to patience for the game that
    // holds it. Throws std::runtime_error "another Ashfront is using FOLDER" when it stays held.
    // A folder where no lock file can be made (read-only) is taken without one: no game can
    // save there, so none can spoil another's saves.
    explicit DataFolderLock(const std::filesystem::path& folder,
                            std::chrono::milliseconds patience = kPatience);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int descriptor_ = -1;  // -1 when the folder could hold no lock file
};

}  // namespace ashfront
