#pragma once

#include "input/TouchControls.h"
#include "render/OverlayPainter.h"

namespace ashfront {

// Draws the phone controls where TouchControls has laid them out: the stick with its knob, and
// each round button with its mark, brighter while a finger holds it.
class TouchControlsPainter final : public OverlayPainter {
public:
    explicit TouchControlsPainter(const TouchControls& controls) : controls_(controls) {}

    void Paint(QuadBatch& quads, const ProceduralArt& art) const override;

private:
    const TouchControls& controls_;
};

}  // namespace ashfront
