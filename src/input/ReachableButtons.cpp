/*
 * Gathers the buttons a tap at their own centre would hit, walking each object tree depth first,
 * the scene's roots before the kept ones. Collect refills the caller's list, while WithHandler
 * collects afresh and returns the first match in that same order.
 */
#include "input/ReachableButtons.h"

#include <algorithm>

#include "host/World.h"
#include "platform/objects/GameObject.h"
#include "platform/ui/Button.h"

namespace ashfront {

namespace {

void Walk(const GameObject& object, const UiSystem& ui, std::vector<ReachableButtons::Reachable>& out) {
    // An inactive object ends the walk here, children included, since nothing below it can be
    // active in the hierarchy.
    if (!object.activeInHierarchy()) return;
    if (auto* button = object.GetComponent<Button>(); button && button->interactable) {
        const auto rect = ui.ScreenRectOf(object);
        const Vector2 screen = ui.screenSize();
        if (rect) {
            const Vector2 centre = rect->centre();
            const bool onScreen = centre.x >= 0 && centre.y >= 0 && centre.x <= screen.x && centre.y <= screen.y;
            // The hit test must give back this very button: another one, or none, means something
            // covers its centre.
            if (onScreen && ui.HitTest(centre).button == button) out.push_back({button, *rect});
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) Walk(object.child(i), ui, out);
}

}  // namespace

void ReachableButtons::Collect(const World& world, const UiSystem& ui, std::vector<Reachable>& out) {
    out.clear();
    for (const auto* roots : {&world.sceneRoots(), &world.keptRoots()})
        for (const auto& root : *roots) Walk(*root, ui, out);
}

Button* ReachableButtons::WithHandler(const World& world, const UiSystem& ui, std::string_view handler) {
    std::vector<Reachable> reachable;
    Collect(world, ui, reachable);
    for (const Reachable& candidate : reachable)
        if (std::any_of(candidate.button->onClick.begin(), candidate.button->onClick.end(),
                        [&](const UiBinding& binding) { return binding.handler == handler; }))
            return candidate.button;
    return nullptr;
}

}  // namespace ashfront
