/*
 * Carries out text commands against the game's user interface. A handler checks its arguments,
 * finds its object, acts through the UiSystem and writes the outcome into the answer; whatever
 * stops it is thrown as a CommandError. Click and press share AimAt, which hit-tests the centre of
 * an object, so they act only where a tap would get through. Invoke goes straight to the button
 * component instead, and tap takes bare coordinates and reports what lies there.
 */
#include "host/automation/UiCommands.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "host/automation/CommandError.h"
#include "host/automation/CommandTable.h"
#include "host/HostRuntime.h"
#include "platform/objects/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace ashfront {

namespace {

// "Class.Method" matches a binding of that handler with any argument; "Class.Method(arg)" only
// one whose argument reads as arg.
struct HandlerPattern {
    std::string_view handler;
    std::optional<std::string_view> argument;

    // Splits at the first "(": "Shop.Buy(3)" gives handler "Shop.Buy" and argument "3".
    // "Shop.Buy()" gives an empty argument, which is not the same as none: it matches only a
    // binding whose argument text is empty. Both views point into `text`, which must outlive the
    // pattern.
    static std::optional<HandlerPattern> Parse(std::string_view text) {
        HandlerPattern pattern{text, std::nullopt};
        if (const std::size_t open = text.find('('); open != std::string_view::npos) {
            if (!text.ends_with(')')) return std::nullopt;
            pattern.handler = text.substr(0, open);
            // The text ends with ")" after the "(", so the length cannot wrap below zero:
            // "Shop.Buy(3)" has 11 characters with "(" at 8, which leaves 11 - 8 - 2 = 1.
            pattern.argument = text.substr(open + 1, text.size() - open - 2);
        }
        const std::size_t dot = pattern.handler.find('.');
        // The first dot needs text on both sides, so ".Buy" and "Shop." are refused.
        if (dot == 0 || dot == std::string_view::npos || dot + 1 == pattern.handler.size()) return std::nullopt;
        return pattern;
    }

    bool Matches(const Button& button) const {
        return std::any_of(button.onClick.begin(), button.onClick.end(), [&](const UiBinding& binding) {
            return binding.handler == handler && (!argument || binding.ArgumentText() == *argument);
        });
    }
};

}  // namespace

UiCommands::UiCommands(HostRuntime& host) : ui_(host.uiSystem()), objects_(host.world()) {}

void UiCommands::Register(CommandTable& table) {
    table.Add("click", *this, &UiCommands::Click);
    table.Add("invoke", *this, &UiCommands::Invoke);
    table.Add("press", *this, &UiCommands::Press);
    table.Add("tap", *this, &UiCommands::Tap);
    table.Add("slider", *this, &UiCommands::MoveSlider);
}

// The tests run from visible to on screen, uncovered and pressable, and the first that fails gives
// the reason. The button is set only when all of them pass.
UiCommands::TapAim UiCommands::AimAt(const GameObject& object) const {
    TapAim aim;
    if (!object.activeInHierarchy()) {
        aim.failure = "not visible";
        return aim;
    }
    const auto rect = ui_.ScreenRectOf(object);
    const Vector2 screen = ui_.screenSize();
    if (rect) aim.point = rect->centre();
    // Without a rectangle the point was never set; the `||` stops before reading it. Points
    // exactly on the screen's edge still count as on screen.
    if (!rect || aim.point.x < 0 || aim.point.y < 0 || aim.point.x > screen.x || aim.point.y > screen.y) {
        aim.failure = "not on screen";
        return aim;
    }
    const UiSystem::TapResult hit = ui_.HitTest(aim.point);
    // A hit on a child, such as a label inside a button, counts as a hit on the object itself.
    // When nothing is hit, the next branch decides.
    if (hit.target && !ObjectLocator::IsSelfOrDescendant(*hit.target, object))
        aim.failure = "blocked by " + objects_.PathOf(*hit.target);
    else if (!hit.button || !hit.button->interactable)
        aim.failure = "not pressable";
    else
        aim.button = hit.button;
    return aim;
}

void UiCommands::WriteSelected(JsonWriter& answer) const {
    answer.Key("selected");
    if (const GameObject* selected = ui_.selectedObject())
        answer.Value(selected->name());
    else
        answer.Null();
}

void UiCommands::Click(const CommandLine& command, JsonWriter& answer) {
    if (command.argumentCount() == 0) throw CommandError::BadArguments("click PATH");
    // Several words are joined into one path, so object names may contain spaces.
    const TapAim aim = AimAt(objects_.Get(command.TextFrom(0)));
    if (!aim.failure.empty()) throw CommandError(aim.failure);
    ui_.Tap(aim.point);
    WriteSelected(answer);
}

void UiCommands::Invoke(const CommandLine& command, JsonWriter& answer) {
    if (command.argumentCount() == 0) throw CommandError::BadArguments("invoke PATH");
    const GameObject& object = objects_.Get(command.TextFrom(0));
    Button* button = object.GetComponent<Button>();
    if (!button) throw CommandError("not a button");
    // No AimAt here: being hidden, off screen or covered does not stop this command.
    ui_.Press(*button);
    WriteSelected(answer);
}

void UiCommands::Press(const CommandLine& command, JsonWriter& answer) {
    const std::string_view text = command.TextFrom(0);
    const std::optional<HandlerPattern> pattern = HandlerPattern::Parse(text);
    if (!pattern) throw CommandError::BadArguments("press Class.Method | press Class.Method(arg)");

    // The first match depth-first, active scene first, that a tap at its centre would press.
    const GameObject* pressed = nullptr;
    Vector2 point;
    // A lambda has no name to call itself by, so it is handed itself as `self`.
    const auto search = [&](auto&& self, const GameObject& object) -> bool {
        // An inactive object ends the search of its whole subtree, since nothing below it can be
        // active in the hierarchy.
        if (!object.activeInHierarchy()) return false;
        const Button* button = object.GetComponent<Button>();
        if (button && button->interactable && pattern->Matches(*button)) {
            const TapAim aim = AimAt(object);
            // AimAt may succeed with the button of another object in the hierarchy, so the button
            // reached must be the very one that matched. Otherwise the search goes on below this
            // object.
            if (aim.button == button) {
                pressed = &object;
                point = aim.point;
                return true;
            }
        }
        for (std::size_t i = 0; i < object.childCount(); ++i)
            if (self(self, object.child(i))) return true;
        return false;
    };
    const std::vector<GameObject*> roots = objects_.Roots();
    if (std::any_of(roots.begin(), roots.end(), [&](const GameObject* root) { return search(search, *root); })) {
        // Named before the tap: a handler may move the button elsewhere in the tree.
        answer.Field("path", objects_.PathOf(*pressed));
        ui_.Tap(point);
        return;
    }
    // Also reached when buttons do match but each is inactive, not interactable or out of a tap's
    // reach.
    throw CommandError("no reachable button for " + std::string(text));
}

void UiCommands::Tap(const CommandLine& command, JsonWriter& answer) {
    const std::optional<float> x = command.FloatArgument(0);
    const std::optional<float> y = command.FloatArgument(1);
    if (command.argumentCount() != 2 || !x || !y) throw CommandError::BadArguments("tap X Y");
    const Vector2 point{*x, *y};
    // Tested before the tap, because a handler may change what lies under the point.
    const UiSystem::TapResult reached = ui_.HitTest(point);
    answer.Key("target");
    if (reached.target)
        answer.Value(objects_.PathOf(*reached.target));
    else
        answer.Null();
    // The tap is sent even when nothing was hit; the answer then holds a null target.
    ui_.Tap(point);
}

void UiCommands::MoveSlider(const CommandLine& command, JsonWriter& answer) {
    const std::size_t count = command.argumentCount();
    // The last word is the value and all before it the path: "slider Sound Volume 0.5" sets the
    // object "Sound Volume" to 0.5.
    const std::optional<float> value = count > 0 ? command.FloatArgument(count - 1) : std::nullopt;
    if (count < 2 || !value) throw CommandError::BadArguments("slider PATH VALUE");
    auto* slider = objects_.Get(command.Text(0, count - 1)).GetComponent<Slider>();
    if (!slider) throw CommandError("not a slider");
    slider->SetValue(*value);
    answer.Field("value", slider->value());
}

}  // namespace ashfront
