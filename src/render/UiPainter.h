#pragma once

#include "host/ads/LocalAdService.h"
#include "host/UiSystem.h"
#include "input/UiPointer.h"
#include "platform/ui/Label.h"
#include "render/LabelTextures.h"
#include "render/PictureTextures.h"
#include "render/ProceduralArt.h"
#include "render/QuadBatch.h"
#include "render/TextureAtlas.h"

namespace ashfront {

class Image;
class Slider;

// Draws the UI model as it stands: every visible image and label in drawing order, turned as
// their rotations turn them, buttons in the colour of their state and the focused one framed,
// sliders with their fill and handle, and the advert banner on top.
class UiPainter {
public:
    UiPainter(QuadBatch& quads, PictureTextures& pictures, const ProceduralArt& art, TextureAtlas& atlas,
              TextRasteriser& text)
        : quads_(quads), pictures_(pictures), art_(art), labels_(atlas, text) {}

    // Which of the UI a pass draws. The screen's tints are the images at the bottom of the
    // drawing order that each cover the whole screen (a hit's red flash, the darkened edges of
    // low health over a level): drawn first, into the level, they look as they would over it.
    enum class Part { All, ScreenTints, AllButScreenTints };

    void Paint(const UiSystem& ui, const UiPointer& pointer, const LocalAdService::Banner& banner, Part part = Part::All);

private:
    void PaintImage(const Image& image, const UiSystem::ScreenRect& rect, const UiSystem& ui, const UiPointer& pointer,
                    const GameObject* selected);
    void PaintLabel(const Label& label, const UiSystem::ScreenRect& rect, const UiSystem& ui);
    void PaintSlider(const Slider& slider, const UiSystem::ScreenRect& rect);
    void PaintFocusFrame(const UiSystem::ScreenRect& rect, float scale);
    void PaintBanner(const LocalAdService::Banner& banner, Vector2 screen, const UiSystem::ScreenRect& safe);

    QuadBatch& quads_;
    PictureTextures& pictures_;
    const ProceduralArt& art_;
    LabelTextures labels_;
    Label bannerCaption_;
};

}  // namespace ashfront
