#pragma once

namespace ashfront::shadow_glsl {

// What the level's materials share to receive the sun's shadows, compiled in where SHADOWS is
// 1. The vertex stage finds each vertex in the map, pushed out along its normal a texel or two
// so that a lit face does not shadow itself (the map's depth is linear, so this interpolates
// exactly); the fragment stage asks the map how much sunlight reaches it.
inline constexpr const char* kVertex = R"(
#if SHADOWS
uniform mat4 shadowMatrix;
uniform float shadowNormalOffset;
out highp vec3 shadowAt;
void PlaceInShadowMap(vec3 placed, vec3 facing) {
    shadowAt = (shadowMatrix * vec4(placed + normalize(facing) * shadowNormalOffset, 1.0)).xyz;
}
#else
void PlaceInShadowMap(vec3 placed, vec3 facing) {}
#endif
)";

// Four comparing taps half a texel apart, each itself a blend of a 2 x 2 patch: a 3 x 3 tent
// that softens an edge over a few centimetres. Outside the map nothing casts.
inline constexpr const char* kFragment = R"(
#if SHADOWS
in highp vec3 shadowAt;
uniform highp sampler2DShadow shadowMap;
float Sunlit() {
    const highp float half_texel = 0.5 / SHADOW_MAP_SIZE;
    float lit = texture(shadowMap, vec3(shadowAt.xy + vec2(-half_texel, -half_texel), shadowAt.z)) +
                texture(shadowMap, vec3(shadowAt.xy + vec2(half_texel, -half_texel), shadowAt.z)) +
                texture(shadowMap, vec3(shadowAt.xy + vec2(-half_texel, half_texel), shadowAt.z)) +
                texture(shadowMap, vec3(shadowAt.xy + vec2(half_texel, half_texel), shadowAt.z));
    vec2 outside = step(0.5, abs(shadowAt.xy - 0.5));
    return max(lit * 0.25, max(outside.x, outside.y));
}
#else
float Sunlit() { return 1.0; }
#endif
)";

}  // namespace ashfront::shadow_glsl
