#pragma once

namespace ashfront {

class ProceduralArt;
class QuadBatch;

// Something drawn over the whole frame, UI included, that is not part of the UI model: the
// touch controls.
class OverlayPainter {
public:
    virtual ~OverlayPainter() = default;
    virtual void Paint(QuadBatch& quads, const ProceduralArt& art) const = 0;
};

}  // namespace ashfront
