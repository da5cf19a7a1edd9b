#pragma once

#include <filesystem>
#include <optional>

namespace ashfront {

class AppShell;

// The player's advert consent in its own small file of the data folder, so that the question
// is asked once and not again on later runs: {"personalised": true}.
class AdConsentFile {
public:
    // An empty path keeps the answer for this run only.
    AdConsentFile(std::filesystem::path file, AppShell& shell) : file_(std::move(file)), shell_(shell) {}

    // None when no answer was recorded, or the file cannot be read (then a warning says so).
    std::optional<bool> Load() const;
    // Written whole to a temporary file and renamed into place; a failure is logged as an error.
    void Save(bool personalised) const;

private:
    std::filesystem::path file_;
    AppShell& shell_;
};

}  // namespace ashfront
