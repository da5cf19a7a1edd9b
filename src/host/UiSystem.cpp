#include "host/UiSystem.h"

#include <algorithm>

#include "host/World.h"
#include "platform/objects/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PortraitRect.h"

namespace ashfront {

namespace {

RectTransform::Rect ChildRect(const GameObject& object, const RectTransform::Rect& parentRect, bool portrait) {
    if (portrait)
        if (const auto* upright = object.GetComponent<PortraitRect>()) return upright->Resolve(parentRect);
    // An object without a rect transform covers its parent's rectangle.
    const auto* rect = object.GetComponent<RectTransform>();
    return rect ? rect->Resolve(parentRect) : parentRect;
}

}  // namespace

UiSystem::ScreenRect UiSystem::ToScreen(const RectTransform::Rect& rect, float scale) const {
    return {rect.min.x * scale, screen_.y - (rect.min.y + rect.size.y) * scale, rect.size.x * scale, rect.size.y * scale};
}

std::optional<UiSystem::ScreenRect> UiSystem::ScreenRectOf(const GameObject& object) const {
    std::vector<const GameObject*> chain;
    const Canvas* canvas = nullptr;
    for (const GameObject* at = &object; at; at = at->parent()) {
        chain.push_back(at);
        if ((canvas = at->GetComponent<Canvas>())) break;
    }
    if (!canvas) return std::nullopt;
    const float scale = canvas->ScaleFor(screen_);
    const bool portrait = canvas->LaysOutPortrait(screen_);
    RectTransform::Rect rect{{0, 0}, {screen_.x / scale, screen_.y / scale}};
    // The canvas itself covers the screen; each level below resolves inside its parent.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) rect = ChildRect(**it, rect, portrait);
    return ToScreen(rect, scale);
}

void UiSystem::CollectUnder(const GameObject& object, const RectTransform::Rect& parentRect, float scale, bool portrait,
                            std::vector<Placed>& out) const {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components())
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get()))
            out.push_back({graphic, ToScreen(parentRect, scale)});
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const GameObject& child = object.child(i);
        CollectUnder(child, ChildRect(child, parentRect, portrait), scale, portrait, out);
    }
}

void UiSystem::FindSurfaces(const GameObject& object) const {
    if (!object.activeInHierarchy()) return;
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        // Kept in drawing order as they are found, after those of the same sort order; a
        // stable sort would borrow a buffer from the heap every frame.
        const auto after = std::upper_bound(surfaces_.begin(), surfaces_.end(), canvas->sortOrder,
                                            [](int order, const Surface& s) { return order < s.canvas->sortOrder; });
        surfaces_.insert(after, {&object, canvas});
        return;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) FindSurfaces(object.child(i));
}

void UiSystem::Collect(std::vector<Placed>& out) const {
    surfaces_.clear();
    for (const auto* roots : {&world_.sceneRoots(), &world_.keptRoots()})
        for (const auto& root : *roots) FindSurfaces(*root);
    for (const Surface& surface : surfaces_) {
        const float scale = surface.canvas->ScaleFor(screen_);
        CollectUnder(*surface.root, {{0, 0}, {screen_.x / scale, screen_.y / scale}}, scale,
                     surface.canvas->LaysOutPortrait(screen_), out);
    }
}

UiSystem::TapResult UiSystem::HitTest(Vector2 screenPoint) const {
    std::vector<Placed> placed;
    Collect(placed);
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->rect.Contains(screenPoint)) continue;
        TapResult result;
        result.target = &it->graphic->gameObject();
        for (GameObject* at = result.target; at && !result.button; at = at->parent()) result.button = at->GetComponent<Button>();
        return result;
    }
    return {};
}

UiSystem::TapResult UiSystem::Tap(Vector2 screenPoint) {
    TapResult result = HitTest(screenPoint);
    if (result.button && result.button->interactable) Press(*result.button);
    return result;
}

void UiSystem::Press(Button& button) {
    SetSelectedObject(&button.gameObject());
    button.Click();
}

}  // namespace ashfront
