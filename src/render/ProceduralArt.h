#pragma once

#include <memory>

#include "render/GpuTexture.h"

namespace ashfront {

// The renderer's own sprites, drawn in code: the touch controls' discs and rings, the soft glow
// of muzzle flashes and blasts, and the smoke a blast leaves. White, so that each use tints them.
class ProceduralArt {
public:
    ProceduralArt();

    const GpuTexture& disc() const { return *disc_; }
    const GpuTexture& ring() const { return *ring_; }
    const GpuTexture& glow() const { return *glow_; }
    // A four-pointed star burst with a hot core.
    const GpuTexture& flash() const { return *flash_; }
    // A lumpy, soft-edged puff.
    const GpuTexture& smoke() const { return *smoke_; }

private:
    std::unique_ptr<GpuTexture> disc_;
    std::unique_ptr<GpuTexture> ring_;
    std::unique_ptr<GpuTexture> glow_;
    std::unique_ptr<GpuTexture> flash_;
    std::unique_ptr<GpuTexture> smoke_;
};

}  // namespace ashfront
