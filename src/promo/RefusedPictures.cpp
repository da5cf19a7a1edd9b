/*
 * Keeps a refusal as a preference holding the artwork version of that moment, and compares it with
 * the current version when asked.
 */
#include "promo/RefusedPictures.h"

#include <string>

#include "platform/services/AppShell.h"
#include "platform/services/FileStore.h"
#include "platform/services/Host.h"
#include "platform/services/PrefStore.h"
#include "promo/CacheFile.h"
#include "promo/PrefabsValues.h"

namespace ashfront {

using MoreGameKeys::PrefabsValues;

void RefusedPictures::Refuse(Host& host, std::string_view file) {
    PrefStore& prefs = host.prefs();
    // Recorded before the deletion, so a file that cannot be removed is still marked. With no
    // artwork version stored, 0 stands in, here and in IsRefused alike.
    prefs.SetInt(PrefabsValues::RefusedPicture(file), prefs.GetInt(PrefabsValues::AdvertismentVersion, 0));
    try {
        host.files().Remove(file);
        host.shell().Log("Deleted Data at: " + CacheFile::ShownPath(host, file));
    } catch (const FileError& error) {
        host.shell().Warn("Failed To Delete Data at: " + CacheFile::ShownPath(host, file));
        host.shell().Warn(std::string("Error: ") + error.what());
    }
}

bool RefusedPictures::IsRefused(Host& host, std::string_view file) {
    const PrefStore& prefs = host.prefs();
    const std::string key = PrefabsValues::RefusedPicture(file);
    // A file refused under version 7 counts as refused while the version is 7, and no longer once
    // it is 8.
    return prefs.HasKey(key) && prefs.GetInt(key) == prefs.GetInt(PrefabsValues::AdvertismentVersion, 0);
}

void RefusedPictures::Forget(Host& host, std::string_view file) {
    const std::string key = PrefabsValues::RefusedPicture(file);
    if (host.prefs().HasKey(key)) host.prefs().DeleteKey(key);
}

}  // namespace ashfront
