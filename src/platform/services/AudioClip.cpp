/*
 * Supplies a clip's name and judges authored names by their text alone, without looking at the
 * disk.
 */
#include "platform/services/AudioClip.h"

#include <filesystem>

namespace ashfront {

const std::string& AudioClip::name() const {
    static const std::string none;
    return name_ ? *name_ : none;
}

std::string AudioClip::CheckName(std::string_view name) {
    const std::filesystem::path relative(name);
    bool escapes = name.empty() || relative.is_absolute();
    // Compares whole path parts: "ui/../x.ogg" is refused, while "a..b.ogg" passes.
    for (const auto& part : relative) escapes = escapes || part == "..";
    if (escapes) return "audio clip \"" + std::string(name) + "\" is not a name under assets/audio";
    const std::string extension = relative.extension().string();
    // Case counts, so ".WAV" is refused.
    if (extension != ".wav" && extension != ".ogg")
        return "audio clip \"" + std::string(name) + "\" is neither a .wav nor an .ogg file";
    return {};
}

}  // namespace ashfront
