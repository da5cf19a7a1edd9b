/*
 * Lays out the objects under each canvas as rectangles on the screen and finds what a tap lands
 * on. Sizes are worked out from the canvas downwards in canvas units with y up, each child inside
 * its parent's area, and turned into pixels with y down at the end. An area carries two
 * rectangles: the inner one, in which children are placed, and the drawn one, which may run past
 * the safe area to the screen's edge. Hit testing walks the list that Collect fills, from its end.
 */
#include "host/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "host/World.h"
#include "platform/objects/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PortraitRect.h"
#include "platform/ui/WholeScreen.h"

namespace ashfront {

UiSystem::ScreenRect UiSystem::safeRect() const {
    const Insets& in = insets_;
    const bool negative = in.left < 0 || in.top < 0 || in.right < 0 || in.bottom < 0;
    // Insets that are negative, or that leave less than one pixel either way, are dropped all
    // together, so a bad value on one side gives the whole screen.
    if (negative || in.left + in.right > screen_.x - 1.0f || in.top + in.bottom > screen_.y - 1.0f)
        return {0, 0, screen_.x, screen_.y};
    return {in.left, in.top, screen_.x - in.left - in.right, screen_.y - in.top - in.bottom};
}

UiSystem::Layout UiSystem::LayoutOf(const Canvas& canvas) const {
    // The layout follows the screen's shape; its scale fits the safe area.
    const bool portrait = canvas.LaysOutPortrait(screen_);
    const ScreenRect safe = safeRect();
    return {canvas.ScaleFor({safe.w, safe.h}, portrait), portrait};
}

UiSystem::Area UiSystem::CanvasArea(float scale) const {
    const ScreenRect safe = safeRect();
    // Canvas units have y up from the screen's bottom edge.
    const RectTransform::Rect inner{{safe.x / scale, (screen_.y - safe.y - safe.h) / scale}, {safe.w / scale, safe.h / scale}};
    // With a screen 2000 pixels high, insets of 100 at the top and 40 at the bottom and a scale of
    // 2, the inner rectangle starts at (2000 - 100 - 1860) / 2 = 20 units, the bottom inset.
    return {{{0, 0}, {screen_.x / scale, screen_.y / scale}}, inner};
}

UiSystem::Area UiSystem::ChildArea(const GameObject& child, const Area& parent, bool portrait) {
    // In portrait a PortraitRect takes the place of the RectTransform; an object without one keeps
    // its RectTransform in both shapes.
    const auto* upright = portrait ? child.GetComponent<PortraitRect>() : nullptr;
    const auto* rect = upright ? nullptr : child.GetComponent<RectTransform>();
    // An object without a rect transform covers its parent's rectangle.
    const RectTransform::Rect placed =
        upright ? upright->Resolve(parent.inner) : rect ? rect->Resolve(parent.inner) : parent.inner;
    // The children too are then placed against the parent's drawn rectangle, outside the safe area
    // if need be.
    if (child.GetComponent<WholeScreen>()) return {parent.drawn, parent.drawn};
    // What spans the safe area's width or height and reaches its edges, as a header bar or a
    // backdrop does, is drawn on to the screen's edges beyond them; its children keep to where
    // it was placed. A button in a corner of the safe area stays where it is.
    Area area{placed, placed};
    constexpr float kTouching = 0.01f;
    // Only sizes are compared here; a rectangle as wide as the safe area but shifted sideways
    // passes, and the edge tests below then leave its sides alone.
    const bool spans = std::abs(placed.size.x - parent.inner.size.x) < kTouching ||
                       std::abs(placed.size.y - parent.inner.size.y) < kTouching;
    if (!spans) return area;
    const Vector2 placedMax = placed.min + placed.size;
    const Vector2 innerMax = parent.inner.min + parent.inner.size;
    Vector2 drawnMin = placed.min, drawnMax = placedMax;
    const Vector2 drawnEnd = parent.drawn.min + parent.drawn.size;
    const auto reaches = [](float edge, float safeEdge, float screenEdge) {
        return screenEdge != safeEdge && std::abs(edge - safeEdge) < kTouching;
    };
    // Each edge is judged alone. With an inner rectangle from x 20 to 480 inside a drawn one from
    // 0 to 500, a bar 460 wide at 20 is drawn from 0 to 500, and upwards as well if it touches the
    // safe top.
    if (reaches(placed.min.x, parent.inner.min.x, parent.drawn.min.x)) drawnMin.x = parent.drawn.min.x;
    if (reaches(placed.min.y, parent.inner.min.y, parent.drawn.min.y)) drawnMin.y = parent.drawn.min.y;
    if (reaches(placedMax.x, innerMax.x, drawnEnd.x)) drawnMax.x = drawnEnd.x;
    if (reaches(placedMax.y, innerMax.y, drawnEnd.y)) drawnMax.y = drawnEnd.y;
    // The inner rectangle stays as placed, so a child that fills this one meets the same gap and
    // is extended in turn.
    area.drawn = {drawnMin, drawnMax - drawnMin};
    return area;
}

UiSystem::ScreenRect UiSystem::ToScreen(const RectTransform::Rect& rect, float scale) const {
    // The upper edge in canvas units becomes the screen's y: at scale 2 on 2000 pixels, a
    // rectangle from 900 to 1000 units starts at pixel 0.
    return {rect.min.x * scale, screen_.y - (rect.min.y + rect.size.y) * scale, rect.size.x * scale, rect.size.y * scale};
}

float UiSystem::ScaleOf(const GameObject& object) const {
    for (const GameObject* at = &object; at; at = at->parent())
        if (const auto* canvas = at->GetComponent<Canvas>()) return LayoutOf(*canvas).scale;
    return 1.0f;
}

// Unlike Collect, this doesn't look at whether the object is active, so a hidden one has a
// rectangle too.
std::optional<UiSystem::ScreenRect> UiSystem::ScreenRectOf(const GameObject& object) const {
    std::vector<const GameObject*> chain;
    const Canvas* canvas = nullptr;
    for (const GameObject* at = &object; at; at = at->parent()) {
        chain.push_back(at);
        if ((canvas = at->GetComponent<Canvas>())) break;
    }
    if (!canvas) return std::nullopt;
    const Layout layout = LayoutOf(*canvas);
    Area area = CanvasArea(layout.scale);
    // The canvas itself covers the screen; each level below resolves inside its parent.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) area = ChildArea(**it, area, layout.portrait);
    return ToScreen(area.drawn, layout.scale);
}

// Leads from the centre of the second object to that of the first, in the second one's canvas
// units: 100 pixels right and 50 up at scale 2 gives (50, 25).
std::optional<Vector2> UiSystem::OffsetBetween(const GameObject& from, const GameObject& to) const {
    const auto start = ScreenRectOf(from), end = ScreenRectOf(to);
    if (!start || !end) return std::nullopt;
    const Vector2 pixels = start->centre() - end->centre();
    const float scale = ScaleOf(to);
    // Screen pixels run down, canvas units up.
    return Vector2{pixels.x / scale, -pixels.y / scale};
}

void UiSystem::CollectUnder(const GameObject& object, const Area& area, const Layout& layout,
                            std::vector<Placed>& out) const {
    // An inactive object hides its whole branch. Parents go in before their children and siblings
    // in order, so a later entry lies over an earlier one.
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components())
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get()))
            out.push_back({graphic, ToScreen(area.drawn, layout.scale)});
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const GameObject& child = object.child(i);
        CollectUnder(child, ChildArea(child, area, layout.portrait), layout, out);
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
        // The search stops here: a canvas nested in this one gets no surface of its own and is
        // placed as an ordinary child.
        return;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) FindSurfaces(object.child(i));
}

void UiSystem::Collect(std::vector<Placed>& out) const {
    // A scratch list that keeps its capacity between calls; its pointers are only good for the
    // objects as they stand during this call.
    surfaces_.clear();
    // Kept roots come second, so at equal sort order their canvases follow those of the scene.
    for (const auto* roots : {&world_.sceneRoots(), &world_.keptRoots()})
        for (const auto& root : *roots) FindSurfaces(*root);
    for (const Surface& surface : surfaces_) {
        const Layout layout = LayoutOf(*surface.canvas);
        CollectUnder(*surface.root, CanvasArea(layout.scale), layout, out);
    }
}

UiSystem::TapResult UiSystem::HitTest(Vector2 screenPoint) const {
    std::vector<Placed> placed;
    Collect(placed);
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        // The topmost raycast target under the point ends the search, even with no button above it
        // in the tree, and so shields what lies beneath.
        if (!it->graphic->raycastTarget || !it->rect.Contains(screenPoint)) continue;
        TapResult result;
        result.target = &it->graphic->gameObject();
        // Climbing from the graphic lets a label inside a button count as the button.
        for (GameObject* at = result.target; at && !result.button; at = at->parent()) result.button = at->GetComponent<Button>();
        return result;
    }
    return {};
}

UiSystem::TapResult UiSystem::Tap(Vector2 screenPoint) {
    TapResult result = HitTest(screenPoint);
    // A button that isn't interactable still takes the tap and is reported, but not pressed.
    if (result.button && result.button->interactable) Press(*result.button);
    return result;
}

void UiSystem::Press(Button& button) {
    // Selected first, so that whatever the click runs already finds this button selected.
    SetSelectedObject(&button.gameObject());
    button.Click();
}

}  // namespace ashfront
