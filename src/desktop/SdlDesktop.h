#pragma once

#include "desktop/Desktop.h"

namespace ashfront {

// The desktop on SDL2: the game's window and controls, SDL_mixer on the sound card, and
// screenshots drawn off screen. It holds nothing; each call makes what it answers.
class SdlDesktop final : public Desktop {
public:
    int RunWindowed(HostRuntime& host, const std::filesystem::path& artFolder) const override;
    std::unique_ptr<SoundDevice> OpenSoundDevice(AppShell& shell) const override;
    CommandHandler ScreenshotCommand(HostRuntime& host, std::filesystem::path artFolder) const override;
};

}  // namespace ashfront

// The desktop module's entry points, looked up by name when the game opens the module: the
// interface version it was built with, asked first, then the desktop itself.
extern "C" int AshfrontDesktopVersion();
extern "C" const ashfront::Desktop& AshfrontDesktop();
