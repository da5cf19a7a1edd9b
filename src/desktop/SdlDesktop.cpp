#include "desktop/SdlDesktop.h"

#include "desktop/WindowedRun.h"
#include "desktop/SdlMixerDevice.h"
#include "desktop/ScreenshotCommands.h"

namespace ashfront {

int SdlDesktop::RunWindowed(HostRuntime& host, const std::filesystem::path& artFolder) const {
    return WindowedRun(host, artFolder).Run();
}

std::unique_ptr<SoundDevice> SdlDesktop::OpenSoundDevice(AppShell& shell) const { return SdlMixerDevice::Open(shell); }

CommandHandler SdlDesktop::ScreenshotCommand(HostRuntime& host, std::filesystem::path artFolder) const {
    // Shared, since a command handler must be copyable; the drawing context it makes on the
    // first shot is kept for the next.
    auto screenshots = std::make_shared<ScreenshotCommands>(host, std::move(artFolder));
    return [screenshots](const CommandLine& command, JsonWriter& answer) { screenshots->Screenshot(command, answer); };
}

}  // namespace ashfront

extern "C" int AshfrontDesktopVersion() { return ashfront::kDesktopInterfaceVersion; }

extern "C" const ashfront::Desktop& AshfrontDesktop() {
    static const ashfront::SdlDesktop desktop;
    return desktop;
}
