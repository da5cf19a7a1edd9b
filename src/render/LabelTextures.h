#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "render/GpuTexture.h"
#include "render/TextLayout.h"
#include "render/TextRasteriser.h"
#include "render/TextureAtlas.h"

namespace ashfront {

// Each visible label's text as a white picture in the atlas, tinted with the label's colour when
// drawn. A label's picture is kept until its text, size or box changes, so a steady frame renders
// no glyphs; labels unseen for a while give theirs back.
class LabelTextures {
public:
    struct Placed {
        const GpuTexture* texture = nullptr;
        float x = 0, y = 0;  // the text block's top-left corner on screen
    };

    LabelTextures(TextureAtlas& atlas, TextRasteriser& text) : atlas_(atlas), text_(text), layout_(text) {}

    // The label drawn in its screen box, fontSize scaled by the canvas scale.
    Placed Find(const Label& label, float boxX, float boxY, float boxWidth, float boxHeight, float scale);
    // Forgets the textures of labels not drawn in the last kForgetAfterFrames frames.
    void EndFrame();

    static constexpr int kForgetAfterFrames = 600;

private:
    struct Entry {
        std::string text;
        int pixelSize = 0;
        int boxWidth = 0;
        int boxHeight = 0;
        bool bestFit = false;
        Label::Alignment alignment = Label::Alignment::MiddleCenter;
        std::unique_ptr<GpuTexture> texture;
        std::uint64_t lastFrame = 0;
    };
    void Render(Entry& entry);

    TextureAtlas& atlas_;
    TextRasteriser& text_;
    TextLayout layout_;
    TextLayout::Lines lines_;
    std::vector<std::uint8_t> pixels_;
    // Keyed by the label; a new label at an old address is caught by comparing what it shows.
    std::map<const Label*, Entry> entries_;
    std::uint64_t frame_ = 1;
};

}  // namespace ashfront
