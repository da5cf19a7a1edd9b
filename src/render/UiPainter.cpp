#include "render/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "render/UiTurn.h"

namespace ashfront {

namespace {

constexpr Color kSliderFill{0.95f, 0.55f, 0.2f, 1.0f};
constexpr Color kBannerBack{0.1f, 0.1f, 0.12f, 0.96f};
constexpr Color kBannerEdge{0.95f, 0.55f, 0.2f, 1.0f};
// The keyboard and gamepad focus: a bright frame round the button, plain at a glance on every
// screen, whatever the button's own colours.
constexpr Color kFocusFrame{1.0f, 0.97f, 0.88f, 1.0f};
// In canvas units; PaintFocusFrame scales it to pixels.
constexpr float kFocusFrameWidth = 4.0f;

Color Times(Color a, Color b, float multiplier) {
    return {std::min(a.r * b.r * multiplier, 1.0f), std::min(a.g * b.g * multiplier, 1.0f),
            std::min(a.b * b.b * multiplier, 1.0f), std::min(a.a * b.a * multiplier, 1.0f)};
}

// The button whose colour this image shows, if any: its own object's button, unless that one
// names another graphic as its target.
const Button* TintingButton(const Image& image) {
    const Button* button = image.gameObject().GetComponent<Button>();
    if (!button) return nullptr;
    const Image* target = button->targetGraphic.get();
    // A button with no target set tints the image on its own object.
    return target == nullptr || target == &image ? button : nullptr;
}

// The order of the tests is the priority. A pressed button is usually hovered as well, so pressed
// has to be tested before hovered, and a disabled button shows neither. The selection lights a
// button only while showSelection is set.
Color StateColor(const Button& button, const UiPointer& pointer, const GameObject* selected) {
    const GameObject* object = &button.gameObject();
    if (!button.interactable) return button.colors.disabledColor;
    if (pointer.pressed == object) return button.colors.pressedColor;
    if (pointer.hovered == object || (pointer.showSelection && selected == object)) return button.colors.highlightedColor;
    return button.colors.normalColor;
}

// Takes and returns density-independent pixels. Both limits belong to the smaller size: 400 gives
// 32 and 720 gives 50.
float SmartBannerHeight(float screenHeight) {
    if (screenHeight <= 400.0f) return 32.0f;
    return screenHeight <= 720.0f ? 50.0f : 90.0f;
}

QuadBatch::Rect ToQuad(const UiSystem::ScreenRect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }

// A plain or pictured image over the whole screen that takes no part in the UI's workings.
bool TintsTheScreen(const Graphic& graphic, const UiSystem::ScreenRect& rect, const UiSystem& ui) {
    const auto* image = dynamic_cast<const Image*>(&graphic);
    if (!image || image->kind == Image::Kind::Filled || TintingButton(*image) ||
        image->gameObject().GetComponent<Slider>() || UiTurn::Of(image->gameObject(), rect, ui))
        return false;
    const Vector2 screen = ui.screenSize();
    return rect.x <= 0.0f && rect.y <= 0.0f && rect.x + rect.w >= screen.x && rect.y + rect.h >= screen.y;
}

}  // namespace

void UiPainter::Paint(const UiSystem& ui, const UiPointer& pointer, const LocalAdService::Banner& banner, Part part) {
    const Vector2 screen = ui.screenSize();
    const GameObject* selected = ui.selectedObject();
    bool amongTints = true;  // every graphic so far has tinted the whole screen
    ui.ForEachGraphic([&](const Graphic& graphic, const UiSystem::ScreenRect& rect) {
        if (part != Part::All) {
            amongTints = amongTints && TintsTheScreen(graphic, rect, ui);
            if (amongTints != (part == Part::ScreenTints)) return;
        }
        if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
            PaintImage(*image, rect, ui, pointer, selected);
            if (const auto* slider = image->gameObject().GetComponent<Slider>()) PaintSlider(*slider, rect);
        } else if (const auto* label = dynamic_cast<const Label*>(&graphic)) {
            PaintLabel(*label, rect, ui);
        }
    });
    if (part != Part::ScreenTints) PaintBanner(banner, screen, ui.safeRect());
    labels_.EndFrame();
    pictures_.Sweep();
}

void UiPainter::PaintImage(const Image& image, const UiSystem::ScreenRect& rect, const UiSystem& ui, const UiPointer& pointer,
                           const GameObject* selected) {
    Color color = image.color;
    const Button* button = TintingButton(image);
    if (button) color = Times(color, StateColor(*button, pointer, selected), button->colors.colorMultiplier);
    const GpuTexture* texture = pictures_.Find(image.picture);
    QuadBatch::Rect quad = ToQuad(rect);
    if (texture && image.preserveAspect && texture->height() > 0 && rect.h > 0.0f) {
        const float pictureAspect = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
        if (pictureAspect > rect.w / rect.h) {
            quad.h = rect.w / pictureAspect;
            quad.y += (rect.h - quad.h) * 0.5f;
        } else {
            quad.w = rect.h * pictureAspect;
            quad.x += (rect.w - quad.w) * 0.5f;
        }
    }
    QuadBatch::Uv uv;
    if (image.kind == Image::Kind::Filled) {
        // Filled images empty from the right, as health and loading bars do.
        quad.w *= image.fillAmount();
        uv.u1 = image.fillAmount();
    }
    if (const std::optional<UiTurn> turn = UiTurn::Of(image.gameObject(), rect, ui))
        quads_.AddTurned(texture, quad, turn->Corners({quad.x, quad.y, quad.w, quad.h}), color, uv);
    else
        quads_.Add(texture, quad, color, uv);
    if (button && button->interactable && pointer.showSelection && selected == &button->gameObject())
        PaintFocusFrame(rect, ui.ScaleOf(image.gameObject()));
}

void UiPainter::PaintFocusFrame(const UiSystem::ScreenRect& rect, float scale) {
    // Whole pixels, and at least 2 of them: scale 1.5 gives 6, while scale 0.3 rounds to 1 and is
    // raised to 2.
    const float width = std::max(2.0f, std::round(kFocusFrameWidth * scale));
    // The frame lies wholly outside the rectangle. The top and bottom strips take in the corners
    // and the side strips are only as high as the rectangle, so no two strips overlap.
    const float left = rect.x - width, top = rect.y - width, outerWidth = rect.w + 2.0f * width;
    quads_.Add(nullptr, {left, top, outerWidth, width}, kFocusFrame);
    quads_.Add(nullptr, {left, rect.y + rect.h, outerWidth, width}, kFocusFrame);
    quads_.Add(nullptr, {left, rect.y, width, rect.h}, kFocusFrame);
    quads_.Add(nullptr, {rect.x + rect.w, rect.y, width, rect.h}, kFocusFrame);
}

void UiPainter::PaintLabel(const Label& label, const UiSystem::ScreenRect& rect, const UiSystem& ui) {
    const float scale = ui.ScaleOf(label.gameObject());
    const LabelTextures::Placed placed = labels_.Find(label, rect.x, rect.y, rect.w, rect.h, scale);
    if (!placed.texture) return;
    const QuadBatch::Rect quad{placed.x, placed.y, static_cast<float>(placed.texture->width()),
                               static_cast<float>(placed.texture->height())};
    if (const std::optional<UiTurn> turn = UiTurn::Of(label.gameObject(), rect, ui))
        quads_.AddTurned(placed.texture, quad, turn->Corners({quad.x, quad.y, quad.w, quad.h}), label.color, {});
    else
        quads_.Add(placed.texture, quad, label.color);
}

void UiPainter::PaintSlider(const Slider& slider, const UiSystem::ScreenRect& rect) {
    const float span = slider.maxValue - slider.minValue;
    // An empty or reversed range counts as share 0, which also avoids dividing by zero. With a
    // range of 10 to 20, the value 15 gives 0.5.
    const float share = span > 0.0f ? std::clamp((slider.value() - slider.minValue) / span, 0.0f, 1.0f) : 0.0f;
    // A bar along the longer side, filled up to the value, with a round handle at the value.
    const bool vertical = rect.h > rect.w;
    const float thickness = (vertical ? rect.w : rect.h) * 0.3f;
    const float knob = (vertical ? rect.w : rect.h) * 0.9f;
    const float alpha = slider.interactable ? 1.0f : 0.5f;
    const Color fill{kSliderFill.r, kSliderFill.g, kSliderFill.b, alpha};
    if (vertical) {
        // Screen y runs downwards, so the bar's top is found from the bottom edge: with y 100,
        // height 200 and share 0.25 the bar is 50 long and starts at y 250. The handle is centred
        // on that end, and at either limit half of it sticks out past the rectangle.
        const float length = rect.h * share;
        const float x = rect.x + (rect.w - thickness) * 0.5f;
        quads_.Add(nullptr, {x, rect.y + rect.h - length, thickness, length}, fill);
        quads_.Add(&art_.disc(), {rect.x + (rect.w - knob) * 0.5f, rect.y + rect.h - length - knob * 0.5f, knob, knob},
                   {1, 1, 1, alpha});
    } else {
        const float length = rect.w * share;
        const float y = rect.y + (rect.h - thickness) * 0.5f;
        quads_.Add(nullptr, {rect.x, y, length, thickness}, fill);
        quads_.Add(&art_.disc(), {rect.x + length - knob * 0.5f, rect.y + (rect.h - knob) * 0.5f, knob, knob},
                   {1, 1, 1, alpha});
    }
}

void UiPainter::PaintBanner(const LocalAdService::Banner& banner, Vector2 screen, const UiSystem::ScreenRect& safe) {
    if (!banner.shown) return;
    // In density-independent pixels, 360 to the screen's short side: a standard banner is 320 by
    // 50; a smart one takes the whole width and, as on the phones, is 32 high on a screen at most
    // 400 high (a phone held sideways), 50 up to 720 and 90 above, so it never buries the menu.
    const float unit = std::min(screen.x, screen.y) / 360.0f;
    const bool smart = banner.kind == AdService::BannerKind::Smart;
    const float height = (smart ? SmartBannerHeight(screen.y / unit) : 50.0f) * unit;
    // It keeps inside the safe area, clear of a notch or a home bar, as the menus lay out.
    const float width = smart ? safe.w : std::min(320.0f * unit, safe.w);
    const float x = safe.x + (safe.w - width) * 0.5f;
    const float y = banner.position == AdService::BannerPosition::Top ? safe.y : safe.y + safe.h - height;
    quads_.Add(nullptr, {x, y, width, height}, kBannerBack);
    const float edge = std::max(1.0f, unit);
    quads_.Add(nullptr, {x, banner.position == AdService::BannerPosition::Top ? y + height - edge : y, width, edge}, kBannerEdge);
    bannerCaption_.SetText("Advertisement  -  Velmarin games");
    // Sized by the banner's height, but never wider than a narrow screen held upright allows.
    bannerCaption_.fontSize = static_cast<int>(std::lround(std::min(height * 0.42f, width * 0.045f) / unit));
    bannerCaption_.color = {0.85f, 0.85f, 0.85f, 1.0f};
    bannerCaption_.bestFit = true;
    const LabelTextures::Placed caption = labels_.Find(bannerCaption_, x, y, width, height, unit);
    if (caption.texture)
        quads_.Add(caption.texture,
                   {caption.x, caption.y, static_cast<float>(caption.texture->width()), static_cast<float>(caption.texture->height())},
                   bannerCaption_.color);
}

}  // namespace ashfront
