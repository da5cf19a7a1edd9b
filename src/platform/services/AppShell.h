#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/LogLevel.h"

namespace ashfront {

// The app around the game: logging, leaving, web addresses, identity, time scale, randomness.
class AppShell {
public:
    enum class Platform { Desktop, Android, IPhone };
    enum class Orientation { Landscape, Portrait };

    virtual ~AppShell() = default;

    virtual void Log(LogLevel level, std::string_view text) = 0;
    void Log(std::string_view text) { Log(LogLevel::Info, text); }
    void Warn(std::string_view text) { Log(LogLevel::Warning, text); }
    void Error(std::string_view text) { Log(LogLevel::Error, text); }
    // Debug lines cost nothing unless the run asked for them.
    virtual bool debugLogging() const = 0;

    virtual void Quit() = 0;
    // Opens an http or https address in the player's browser or store; other schemes, and an
    // address LinkAddressCheck finds fault with, are refused with a warning.
    virtual void OpenURL(std::string_view url) = 0;

    virtual std::string_view appIdentifier() const = 0;
    virtual Platform platform() const = 0;
    virtual Orientation orientation() const = 0;

    // The one game time scale: 0 freezes game time, 1 is normal.
    virtual float timeScale() const = 0;
    virtual void SetTimeScale(float scale) = 0;

    // Uniform in minInclusive..maxExclusive - 1 (minInclusive when the range is empty).
    virtual int RandomRange(int minInclusive, int maxExclusive) = 0;
};

}  // namespace ashfront
