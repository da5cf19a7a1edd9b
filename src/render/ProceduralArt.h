#pragma once

#include <memory>

#include "render/GpuTexture.h"

namespace ashfront {

// The renderer's own sprites, drawn in code: the touch controls' discs and rings, the soft glow
// of muzzle flashes and blasts, the smoke a blast leaves, bullet holes and the chips strikes
// throw. White, so that each use tints them.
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
    // A ragged-edged hole, solid to its rim.
    const GpuTexture& hole() const { return *hole_; }
    // An angular chip of stone, wood or metal.
    const GpuTexture& shard() const { return *shard_; }

private:
    std::unique_ptr<GpuTexture> disc_;
    std::unique_ptr<GpuTexture> ring_;
    std::unique_ptr<GpuTexture> glow_;
    std::unique_ptr<GpuTexture> flash_;
    std::unique_ptr<GpuTexture> smoke_;
    std::unique_ptr<GpuTexture> hole_;
    std::unique_ptr<GpuTexture> shard_;
};

}  // namespace ashfront
