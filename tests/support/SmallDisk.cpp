/*
 * Mounts a size-limited tmpfs on a folder inside a mount namespace private to the process, so a
 * test can run out of space for real. The constructor enters the namespace first and mounts
 * second, and a failure of either leaves its reason in why_ with mounted_ false.
 */
#include "support/SmallDisk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace ashfront::testing {

namespace {

bool WriteFile(const char* file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    // The flush pushes the text to the kernel, so a refused write shows in the result.
    return bool(out.flush());
}

// A mount namespace for this process, so that the mount is nobody else's business: as root
// directly, otherwise inside a user namespace that maps this user to root.
std::string EnterOwnMountNamespace() {
    if (unshare(CLONE_NEWNS) != 0) {
        // Read before the next unshare: inside a new user namespace the ids have no mapping until
        // the files below are written.
        const uid_t user = getuid();
        const gid_t group = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
        // For an unprivileged process the kernel accepts gid_map only after setgroups is denied.
        // User 1000 gives the line "0 1000 1": one id, root inside, 1000 outside.
        if (!WriteFile("/proc/self/setgroups", "deny") ||
            !WriteFile("/proc/self/uid_map", "0 " + std::to_string(user) + " 1") ||
            !WriteFile("/proc/self/gid_map", "0 " + std::to_string(group) + " 1"))
            return "cannot map the user into its namespace";
    }
    // Without this, mounts could propagate back to the parent namespace where mounts are shared.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("making the mounts private: ") + std::strerror(errno);
    return {};
}

}  // namespace

SmallDisk::SmallDisk(const std::filesystem::path& folder, int kibibytes) : folder_(folder) {
    std::filesystem::create_directories(folder_);
    why_ = EnterOwnMountNamespace();
    if (!why_.empty()) return;
    const std::string options = "size=" + std::to_string(kibibytes) + "k";
    if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        why_ = std::string("mounting tmpfs: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    // Detaching lazily lets the unmount succeed even while a file on it is open.
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
}

void SmallDisk::Fill() {
    const int file = open((folder_ / ".filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (file < 0) return;
    // Big blocks first, then single bytes for the last block's end.
    for (const std::size_t block : {std::size_t{4096}, std::size_t{1}}) {
        const std::string bytes(block, 'f');
        // A short write still counts as progress; the loop ends when not one more block of this
        // size fits.
        while (write(file, bytes.data(), bytes.size()) > 0) {
        }
    }
    close(file);
}

void SmallDisk::SetReadOnly(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    mount(nullptr, folder_.c_str(), nullptr, flags, nullptr);
}

void SmallDisk::Free() { std::filesystem::remove(folder_ / ".filler"); }

}  // namespace ashfront::testing
