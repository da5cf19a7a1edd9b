#pragma once

#include <string>
#include <string_view>

#include "host/automation/ObjectLocator.h"
#include "platform/math/Vector2.h"

namespace ashfront {

class Button;
class CommandLine;
class CommandTable;
class GameObject;
class HostRuntime;
class JsonWriter;
class UiSystem;

// The commands that act as a player's finger: click, invoke, press, tap, slider. A click goes
// through hit testing like a real tap, so a test that clicks what an overlay covers fails the way
// the player would.
class UiCommands {
public:
    explicit UiCommands(HostRuntime& host);

    void Register(CommandTable& table);

private:
    // Where a tap on an object lands and the button it presses, or why it would press nothing.
    struct TapAim {
        Vector2 point;
        Button* button = nullptr;
        std::string failure;  // empty when the tap would press `button`
    };

    void Click(const CommandLine& command, JsonWriter& answer);
    void Invoke(const CommandLine& command, JsonWriter& answer);
    void Press(const CommandLine& command, JsonWriter& answer);
    void Tap(const CommandLine& command, JsonWriter& answer);
    void MoveSlider(const CommandLine& command, JsonWriter& answer);

    TapAim AimAt(const GameObject& object) const;
    void WriteSelected(JsonWriter& answer) const;

    UiSystem& ui_;
    ObjectLocator objects_;
};

}  // namespace ashfront
