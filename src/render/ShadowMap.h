#pragma once

namespace ashfront {

// The sun's depth picture of the fight: a depth texture and the framebuffer that draws into it.
// Read through a comparing sampler, each lookup answers how much of a 2 x 2 texel patch is lit.
class ShadowMap {
public:
    // Throws std::runtime_error when the driver cannot draw into a depth texture of that size.
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes it the drawing target, cleared to nothing in the sun's way.
    void BindForDrawing() const;
    // Binds its depth to a texture unit, for the lit pass.
    void BindForSampling(int unit) const;
    static void UnbindFromSampling(int unit);

    int size() const { return size_; }

private:
    int size_;
    unsigned depth_ = 0;
    unsigned framebuffer_ = 0;
};

}  // namespace ashfront
