#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/reflection/FieldCodec.h"

namespace ashfront {

// A sound file of the game, by its name under assets/audio ("music/menu.ogg"), with its length.
// A clip that a scene names carries only the name; the sound service reads the file, and so the
// length, the first time it plays it. An empty clip is "no clip". Copies share the name, so a
// clip passed around while the game plays costs no allocation.
class AudioClip {
public:
    AudioClip() = default;
    explicit AudioClip(std::string name, float durationSeconds = 0.0f)
        : name_(name.empty() ? nullptr : std::make_shared<const std::string>(std::move(name))),
          duration_(durationSeconds) {}

    bool empty() const { return name_ == nullptr; }
    const std::string& name() const;
    // Seconds; 0 while the file has not been read.
    float duration() const { return duration_; }

    bool operator==(const AudioClip& other) const { return name() == other.name(); }

    // Whether the text can name a clip at all: a relative path below assets/audio, without
    // "..", of a .wav or .ogg file. The text that says why not, or empty.
    static std::string CheckName(std::string_view name);

private:
    std::shared_ptr<const std::string> name_;
    float duration_ = 0.0f;
};

// Authored as the clip's name: "ui/click.wav".
template <>
struct FieldCodec<AudioClip> {
    static void Read(const FieldSource& source, AudioClip& value) {
        std::string name = source.AsString();
        if (std::string problem = AudioClip::CheckName(name); !problem.empty()) source.Fail(problem);
        value = AudioClip(std::move(name));
    }
};

}  // namespace ashfront
