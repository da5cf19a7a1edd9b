#pragma once

#include <filesystem>
#include <memory>

#include "host/automation/CommandTable.h"
#include "host/sound/SoundDevice.h"

namespace ashfront {

class AppShell;
class HostRuntime;

// Raised whenever Desktop, or anything the module and the executable hand each other, changes
// shape: the executable opens only a module built against the same interface, since a call
// through a vtable of another layout would land anywhere.
inline constexpr int kDesktopInterfaceVersion = 1;

// What only a desktop gives the game: a window with its controls, the sound card, and pictures
// of the game as it stands. It lives in the desktop module (see DesktopModule), so a run that
// needs none of it never loads SDL.
class Desktop {
public:
    // Plays the started game in a window until it quits or the window is closed; throws
    // std::runtime_error when no window can be opened.
    virtual int RunWindowed(HostRuntime& host, const std::filesystem::path& artFolder) const = 0;
    // The default output device, or none, with a warning line, when there is none to open.
    virtual std::unique_ptr<SoundDevice> OpenSoundDevice(AppShell& shell) const = 0;
    // The automation command `screenshot FILE` over the host's objects and UI.
    virtual CommandHandler ScreenshotCommand(HostRuntime& host, std::filesystem::path artFolder) const = 0;

protected:
    ~Desktop() = default;
};

}  // namespace ashfront
