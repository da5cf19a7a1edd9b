/*
 * Draws the game's current state through a GameView made on the first call, writes the captured
 * pixels to a PNG and answers with the picture's size. Failures to get a context or write the file
 * are passed on as CommandError.
 */
#include "desktop/ScreenshotCommands.h"

#include <cmath>

#include "host/HostRuntime.h"
#include "host/automation/CommandError.h"
#include "host/automation/CommandLine.h"
#include "host/automation/JsonWriter.h"
#include "desktop/GameView.h"
#include "render/PngFile.h"

namespace ashfront {

ScreenshotCommands::ScreenshotCommands(HostRuntime& host, std::filesystem::path artFolder)
    : host_(host), artFolder_(std::move(artFolder)) {}

// Defined here because destroying view_ needs the whole GameView type, which the header only
// declares.
ScreenshotCommands::~ScreenshotCommands() = default;

void ScreenshotCommands::Screenshot(const CommandLine& command, JsonWriter& answer) {
    const std::filesystem::path file(command.TextFrom(0));
    if (file.empty()) throw CommandError::BadArguments("screenshot FILE");
    if (!view_) {
        const Vector2 screen = host_.uiSystem().screenSize();
        GlContext::Settings settings;
        // The size is taken once, from the UI's screen at the first shot; later shots reuse the
        // view.
        settings.width = static_cast<int>(std::lround(screen.x));
        settings.height = static_cast<int>(std::lround(screen.y));
        try {
            // If this throws, view_ stays empty and the next command tries again.
            view_ = std::make_unique<GameView>(host_, artFolder_, settings);
        } catch (const std::runtime_error& error) {
            throw CommandError(std::string("no drawing context: ") + error.what());
        }
    }
    view_->renderer().Draw({}, 0.0f);
    view_->renderer().Capture(pixels_);
    const int width = view_->renderer().width(), height = view_->renderer().height();
    try {
        PngFile::Write(file, width, height, pixels_);
    } catch (const std::runtime_error& error) {
        throw CommandError(error.what());
    }
    answer.Field("width", width).Field("height", height);
}

}  // namespace ashfront
