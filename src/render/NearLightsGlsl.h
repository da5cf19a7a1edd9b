#pragma once

namespace ashfront::near_lights_glsl {

// The lights near what the level's materials shade, beside the sun and the sky: a fire (the
// flare stack's flame), and at High the brief flash of a shot leaving the muzzle. Each answers
// the light it gives a point facing n, to be multiplied by the surface's colour.
inline constexpr const char* kFragment = R"(
uniform vec3 glowAt;
uniform vec3 glowColor;
uniform float glowReach;
uniform vec3 flashAt;
uniform vec3 flashColor;

// A fire's light on what stands near it: fading to nothing at glowReach, strongest on what faces
// it, some of it on what does not (it is a big, flickering source, not a point).
vec3 Glow(vec3 p, vec3 n) {
    vec3 towards = glowAt - p;
    float distance = length(towards);
    float near = max(1.0 - distance / glowReach, 0.0);
    return glowColor * (near * near) * (0.35 + 0.65 * max(dot(n, towards / max(distance, 0.001)), 0.0));
}

// The muzzle's light, falling off with the square of the distance as a lamp's does; none at Low.
vec3 MuzzleFlash(vec3 p, vec3 n) {
#if SHADOWS
    vec3 toFlash = flashAt - p;
    float flashDistance = dot(toFlash, toFlash);
    return flashColor * (max(dot(n, toFlash * inversesqrt(flashDistance + 1e-4)), 0.0) / (1.0 + flashDistance * 0.4));
#else
    return vec3(0.0);
#endif
}
)";

}  // namespace ashfront::near_lights_glsl
