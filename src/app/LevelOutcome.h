#pragma once

namespace ashfront {

class HostRuntime;

// Whether the level being played shows its won results: for a back end that answers a win (the
// page asks the browser to keep the player's storage once one is won), without seeing the level.
bool LevelWonOnScreen(HostRuntime& host);

}  // namespace ashfront
