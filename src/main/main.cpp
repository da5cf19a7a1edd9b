#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AutoplayRun.h"
#include "app/LaunchOptions.h"
#include "desktop/Desktop.h"
#include "host/automation/AutomationServer.h"
#include "host/automation/CommandError.h"
#include "native/GameSession.h"

using ashfront::GameSession;
using ashfront::LaunchOptions;

namespace {

// Exit codes: 0 a normal end, 1 a fault while playing, 2 a bad command line, bad game data
// (found at start, or in a scene checked in the first frames) or saved data of a newer build.
constexpr int kBadInput = ashfront::HostRuntime::kBadGameData;

// `screenshot`, which opens the desktop module only when a session first asks for a picture.
ashfront::CommandHandler ScreenshotOnFirstUse(GameSession& session) {
    return [&session, screenshot = ashfront::CommandHandler()](const ashfront::CommandLine& command,
                                                               ashfront::JsonWriter& answer) mutable {
        if (!screenshot) {
            try {
                screenshot = session.desktop().Get().ScreenshotCommand(session.host(), session.assets() / "art");
            } catch (const std::runtime_error& error) {
                throw ashfront::CommandError(error.what());
            }
        }
        screenshot(command, answer);
    };
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    try {
        options = LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "ashfront: %s\n", error.what());
        return kBadInput;
    }
    if (options.showHelp) {
        std::fputs(LaunchOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("Ashfront %s\n", ASHFRONT_VERSION);
        return 0;
    }
    // A store saved by a newer build stops the start here, as bad game data does.
    std::unique_ptr<GameSession> started;
    try {
        started = std::make_unique<GameSession>(options);
        started->Validate();
        started->Start();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ashfront: cannot start: %s\n", error.what());
        return kBadInput;
    }
    GameSession& session = *started;
    if (options.autoplay) {
        try {
            return ashfront::AutoplayRun(session.host(), std::cout).Run();
        } catch (const std::exception& error) {
            // The bot switches to the level's scene before the first frames have checked it.
            std::fprintf(stderr, "ashfront: cannot play: %s\n", error.what());
            return kBadInput;
        }
    }
    if (options.automation) {
        // Standard output carries the answers and nothing else.
        std::ios::sync_with_stdio(false);
        ashfront::AutomationServer server(session.host());
        server.AddCommand("screenshot", ScreenshotOnFirstUse(session));
        server.Run(std::cin, std::cout);
        return session.host().shellService().exitCode();
    }
    if (options.headless) return session.RunHeadless();
    try {
        return session.desktop().Get().RunWindowed(session.host(), session.assets() / "art");
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr,
                     "ashfront: cannot open the game's window: %s\n"
                     "ashfront: without a display, run it headless: ashfront --headless --autoplay\n",
                     error.what());
        return 1;
    }
}
