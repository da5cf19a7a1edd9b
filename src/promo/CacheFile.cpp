/*
 * Reads cached promotion files whole, turning each expected failure into a log line and an empty
 * result, so callers need only test the optional.
 */
#include "promo/CacheFile.h"

#include <algorithm>

#include "platform/services/AppShell.h"
#include "platform/services/FileStore.h"
#include "platform/services/Host.h"

namespace ashfront {

std::string CacheFile::ShownPath(Host& host, std::string_view name) {
    std::string path = host.files().PathOf(name);
    // For log text only: "a/b.jpg" becomes "a\b.jpg", which Load never opens.
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::optional<std::vector<std::uint8_t>> CacheFile::Load(Host& host, std::string_view name, bool logLoaded) {
    FileStore& files = host.files();
    AppShell& shell = host.shell();
    if (!files.FolderExists()) {
        shell.Warn("Directory does not exist");
        return std::nullopt;
    }
    if (!files.FileExists(name)) {
        shell.Log("File does not exist");
        return std::nullopt;
    }
    try {
        // The file can still fail to read after the checks above; only FileError is handled here,
        // and other exceptions reach the caller.
        std::vector<std::uint8_t> bytes = files.ReadAll(name);
        if (logLoaded) shell.Log("Loaded Data from: " + ShownPath(host, name));
        return bytes;
    } catch (const FileError& error) {
        shell.Warn("Failed To Load Data from: " + ShownPath(host, name));
        shell.Warn(std::string("Error: ") + error.what());
        return std::nullopt;
    }
}

}  // namespace ashfront
