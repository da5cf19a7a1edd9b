/*
 * Keeps whole files in a single flat folder. Reading, writing and removing go through FileOf,
 * which turns a name into a path or throws a FileError, while the questions about existence answer
 * false instead. WriteAll fills a temporary file and renames it over the target. The temporary's
 * leading dot keeps it apart from the names callers may use, so List passes over it and
 * RemoveLeftovers can recognise it.
 */
#include "host/files/FolderFileStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <fstream>

namespace ashfront {

namespace {

// Temporary files start with a dot, which no name of the folder may.
constexpr std::string_view kTemporaryPrefix = ".writing-";

// Without a slash or a leading dot a name can only mean a direct entry of the folder; ".." is
// ruled out too. A NUL would cut the path short in the system calls.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::string Why(const std::string& what, int error) { return what + ": " + std::strerror(error); }

}  // namespace

std::filesystem::path FolderFileStore::FileOf(std::string_view name) const {
    if (!IsPlainName(name)) throw FileError("\"" + std::string(name) + "\" is not a file name of the data folder");
    if (folder_.empty()) throw FileError("this run keeps no files");
    return folder_ / std::string(name);
}

std::string FolderFileStore::PathOf(std::string_view name) const { return (folder_ / std::string(name)).string(); }

bool FolderFileStore::FolderExists() const {
    // With an error code, a folder that cannot be examined answers false instead of throwing.
    std::error_code error;
    return !folder_.empty() && std::filesystem::is_directory(folder_, error);
}

void FolderFileStore::CreateFolder() {
    if (folder_.empty()) throw FileError("this run keeps no files");
    std::error_code error;
    // Makes missing parents as well, and a folder that already exists is no error.
    std::filesystem::create_directories(folder_, error);
    if (error) throw FileError("cannot create " + folder_.string() + ": " + error.message());
}

bool FolderFileStore::FileExists(std::string_view name) const {
    if (!IsPlainName(name) || folder_.empty()) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(folder_ / std::string(name), error);
}

std::vector<std::uint8_t> FolderFileStore::ReadAll(std::string_view name) const {
    const std::filesystem::path file = FileOf(name);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FileError(Why("cannot open " + file.string(), errno));
    std::vector<std::uint8_t> bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // An empty file skips the read and gives an empty vector. A failed seek gives a size of -1,
    // skips it too, and is caught by the stream check below.
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), size);
    }
    if (!in) throw FileError("cannot read " + file.string());
    return bytes;
}

bool FolderFileStore::Holds(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    // Comparing sizes first spares reading a file that must differ. A missing file sets the error
    // and counts as different.
    if (std::filesystem::file_size(file, error) != bytes.size() || error) return false;
    std::ifstream in(file, std::ios::binary);
    std::vector<char> held(bytes.size());
    if (!in.read(held.data(), static_cast<std::streamsize>(held.size()))) return false;
    // Where char is signed, the byte 0xE9 reads as -23 and would never equal 233 without the cast.
    return std::equal(held.begin(), held.end(), bytes.begin(), [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

void FolderFileStore::WriteAll(std::string_view name, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path target = FileOf(name);
    // The promotion fetches the same pictures again and again. Renaming over a file written a
    // few seconds before makes ext4 flush it first, which holds the frame for milliseconds, so
    // a write that would change nothing is left out.
    if (Holds(target, bytes)) return;
    const std::filesystem::path temporary = folder_ / (std::string(kTemporaryPrefix) + std::string(name));
    // O_TRUNC lets a leftover of the same name from a killed run be written over. The file lies in
    // the target's own folder because a rename cannot cross file systems.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw FileError(Why("cannot write " + temporary.string(), errno));
    std::size_t written = 0;
    int failure = 0;
    // One call may take only part of the data: if 4096 of 10000 bytes are taken, the next call
    // starts at byte 4096 with 5904 left.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns zero sets no errno, so a general I/O error stands in for it.
            failure = n < 0 ? errno : EIO;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // Closed on every path, so the descriptor does not leak. A close error counts only if no
    // earlier failure would be hidden by it.
    if (::close(fd) != 0 && failure == 0) failure = errno;
    // Only a fully written and closed file replaces the target; after any failure the old one
    // stays as it was.
    if (failure == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        // Uses the saved code, as the unlink may have changed errno.
        throw FileError(Why("cannot write " + target.string(), failure));
    }
}

void FolderFileStore::Remove(std::string_view name) {
    const std::filesystem::path target = FileOf(name);
    // A file that is already gone is what the caller wanted, so ENOENT passes.
    if (::unlink(target.c_str()) != 0 && errno != ENOENT) throw FileError(Why("cannot delete " + target.string(), errno));
}

std::map<std::string, std::uintmax_t> FolderFileStore::List() const {
    std::map<std::string, std::uintmax_t> files;
    if (!FolderExists()) return files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code sizeError;
        // Subfolders are skipped along with the dotted names.
        if (!IsPlainName(name) || !entry.is_regular_file(sizeError)) continue;
        files.emplace(name, entry.file_size(sizeError));
    }
    return files;
}

std::vector<std::string> FolderFileStore::RemoveLeftovers() {
    std::vector<std::string> removed;
    if (!FolderExists()) return removed;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        std::string name = entry.path().filename().string();
        std::error_code removeError;
        // Only files that were really removed are reported; one that cannot be deleted is passed
        // over silently.
        if (name.starts_with(kTemporaryPrefix) && std::filesystem::remove(entry.path(), removeError))
            removed.push_back(std::move(name));
    }
    return removed;
}

}  // namespace ashfront
