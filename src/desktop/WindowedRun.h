#pragma once

namespace ashfront {

class GameSession;

// The game in a window: SDL events into the device input, a frame of the game, then the frame
// drawn and shown, paced by the display's vertical sync. F11 switches to full screen.
class WindowedRun {
public:
    explicit WindowedRun(GameSession& session) : session_(session) {}

    // Plays until the game quits or the window is closed; throws std::runtime_error when no
    // window can be opened.
    int Run();

private:
    GameSession& session_;
};

}  // namespace ashfront
