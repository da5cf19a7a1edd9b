#pragma once

#include <optional>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/objects/Ref.h"
#include "platform/services/UiEvents.h"
#include "platform/ui/RectTransform.h"

namespace ashfront {

class Button;
class Canvas;
class GameObject;
class Graphic;
class World;

// Lays out the canvases on the screen, finds what a tap lands on and delivers it, and keeps
// the selected UI object. Screen pixels have their origin at the top left, y down.
// A phone's notch, rounded corners and home bar leave a safe area inside the screen: canvases
// are scaled to it and place their children inside it, but an element that reaches an edge of
// the safe area (a backdrop, a panel's background, a header bar) is drawn on to the screen's
// edge, while its own children keep inside.
class UiSystem final : public UiEvents {
public:
    struct ScreenRect {
        float x = 0, y = 0, w = 0, h = 0;
        Vector2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
        bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
    };
    // The screen's edges a phone keeps for itself, in screen pixels.
    struct Insets {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Insets&) const = default;
    };
    struct TapResult {
        GameObject* target = nullptr;  // the element that took the tap, if any
        Button* button = nullptr;      // the button it reached, if any
    };

    explicit UiSystem(const World& world) : world_(world) {}

    void SetScreenSize(Vector2 size) { screen_ = size; }
    Vector2 screenSize() const { return screen_; }
    void SetSafeArea(Insets insets) { insets_ = insets; }
    Insets safeArea() const { return insets_; }
    // The safe area on screen; insets that leave less than a pixel of it count as none.
    ScreenRect safeRect() const;

    // Screen pixels per unit of the canvas the object lies under; 1 under none.
    float ScaleOf(const GameObject& object) const;

    // Where the object sits on screen; none when it lies under no canvas.
    std::optional<ScreenRect> ScreenRectOf(const GameObject& object) const;
    // The topmost visible element that takes taps at that point.
    TapResult HitTest(Vector2 screenPoint) const;
    // Delivers a tap: the button reached, if pressable, runs its handlers and becomes selected.
    TapResult Tap(Vector2 screenPoint);
    // Selects the button's object and runs its handlers, as a tap on it would.
    void Press(Button& button);

    // Calls visit(graphic, rect) for every visible graphic in drawing order, bottom first. The
    // drawing pass runs every frame, so it reuses one buffer; visit must not walk them again.
    template <class Visit>
    void ForEachGraphic(Visit&& visit) const;

    GameObject* selectedObject() const override { return selected_.get(); }
    void SetSelectedObject(GameObject* object) override { selected_ = Ref<GameObject>(object); }
    std::optional<Vector2> OffsetBetween(const GameObject& from, const GameObject& to) const override;

private:
    struct Placed {
        const Graphic* graphic;
        ScreenRect rect;
    };
    struct Surface {
        const GameObject* root;
        const Canvas* canvas;
    };
    // Where an object is drawn and where its children are laid out, in canvas units: the two
    // differ only for what covers the whole screen, whose children keep to the safe area.
    struct Area {
        RectTransform::Rect drawn;
        RectTransform::Rect inner;
    };
    struct Layout {
        float scale;
        bool portrait;
    };
    Layout LayoutOf(const Canvas& canvas) const;
    Area CanvasArea(float scale) const;
    static Area ChildArea(const GameObject& child, const Area& parent, bool portrait);
    void Collect(std::vector<Placed>& out) const;
    void FindSurfaces(const GameObject& object) const;
    void CollectUnder(const GameObject& object, const Area& area, const Layout& layout, std::vector<Placed>& out) const;
    ScreenRect ToScreen(const RectTransform::Rect& rect, float scale) const;

    const World& world_;
    Vector2 screen_{1280.0f, 720.0f};
    Insets insets_;
    Ref<GameObject> selected_;
    // Scratch space of the walks, kept between frames so that a steady frame allocates nothing.
    mutable std::vector<Surface> surfaces_;
    mutable std::vector<Placed> drawList_;
};

template <class Visit>
void UiSystem::ForEachGraphic(Visit&& visit) const {
    drawList_.clear();
    Collect(drawList_);
    for (const Placed& placed : drawList_) visit(*placed.graphic, placed.rect);
}

}  // namespace ashfront
