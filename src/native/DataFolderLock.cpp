/*
 * Polls for an exclusive flock on a file in the data folder until it is granted or the patience
 * runs out, and holds it through the open descriptor.
 */
#include "native/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace ashfront {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder, std::chrono::milliseconds patience) {
    std::error_code ignored;  // a folder that cannot be made is the store's to report
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path file = folder / kFileName;
    // A flock lasts while any copy of the descriptor is open, so O_CLOEXEC keeps programs the game
    // launches from holding the folder after it ends.
    descriptor_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor_ < 0) {
        if (errno == EROFS || errno == EACCES || errno == EPERM || errno == ENOENT) return;
        throw std::system_error(errno, std::generic_category(), "cannot open " + file.string());
    }
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    while (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // close may overwrite errno, so it is saved first. The destructor does not run when a
            // constructor throws, hence the closing by hand.
            const int error = errno;
            close(descriptor_);
            throw std::system_error(error, std::generic_category(), "cannot lock " + file.string());
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            close(descriptor_);
            throw std::runtime_error("another Ashfront is using " + folder.string());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

DataFolderLock::~DataFolderLock() {
    if (descriptor_ >= 0) close(descriptor_);  // closing lets go of the lock
}

}  // namespace ashfront
