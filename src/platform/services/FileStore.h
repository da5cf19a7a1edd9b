#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ashfront {

// A file of the data folder that could not be read or written; the text says why.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The app's persistent data folder: files kept between runs, named by plain file names
// ("icon_1.jpg"). A name with a folder in it, or "." and "..", is refused with FileError, so
// nothing can reach outside the folder.
class FileStore {
public:
    virtual ~FileStore() = default;

    // The full path of a file, as log lines show it.
    virtual std::string PathOf(std::string_view name) const = 0;

    virtual bool FolderExists() const = 0;
    virtual void CreateFolder() = 0;
    virtual bool FileExists(std::string_view name) const = 0;

    virtual std::vector<std::uint8_t> ReadAll(std::string_view name) const = 0;
    // Replaces the whole file at once: a reader sees the old bytes or the new, never a part.
    virtual void WriteAll(std::string_view name, std::span<const std::uint8_t> bytes) = 0;
    // Deletes the file; one that is not there is no fault.
    virtual void Remove(std::string_view name) = 0;
};

}  // namespace ashfront
