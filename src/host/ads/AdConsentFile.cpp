/*
 * Keeps one yes-or-no answer in a small JSON file; to the caller, a missing answer and an
 * unreadable one look the same, apart from a logged warning.
 */
#include "host/ads/AdConsentFile.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/services/AppShell.h"

namespace ashfront {

std::optional<bool> AdConsentFile::Load() const {
    std::error_code error;
    // The error_code overload does not throw; if the check itself fails, the file counts as
    // absent.
    if (file_.empty() || !std::filesystem::exists(file_, error)) return std::nullopt;
    try {
        std::ifstream in(file_);
        const nlohmann::json document = nlohmann::json::parse(in);
        return document.at("personalised").get<bool>();
    } catch (const std::exception& fault) {
        shell_.Warn("The advert consent in " + file_.string() + " cannot be read (" + fault.what() +
                    "); the player is asked again");
        return std::nullopt;
    }
}

void AdConsentFile::Save(bool personalised) const {
    if (file_.empty()) return;
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    try {
        std::filesystem::create_directories(file_.parent_path());
        {
            std::ofstream out(temporary, std::ios::trunc);
            out << nlohmann::json{{"personalised", personalised}}.dump() << '\n';
            // Closed before the check, so that a failed flush shows in the stream's state and a
            // cut-off file is not renamed into place.
            out.close();
            if (!out) throw std::runtime_error("the file cannot be written");
        }
        std::filesystem::rename(temporary, file_);
    } catch (const std::exception& fault) {
        // The error_code form of remove keeps the cleanup from throwing out of this handler.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        shell_.Error("The advert consent cannot be saved to " + file_.string() + " (" + fault.what() +
                     "); it holds for this run only");
    }
}

}  // namespace ashfront
