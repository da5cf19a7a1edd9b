#pragma once

namespace ashfront {

// The vertical field of view a level is drawn with. The authored figure (the camera's, or the
// zoom of the weapon in hand) is vertical on a screen held sideways. A phone held upright keeps
// the horizontal view a 16:9 landscape screen gives, so the player sees as much of the level
// across as before rather than a narrow slot of ground and sky; the vertical view is derived
// from it, up to a limit past which the picture would bend at its top and bottom.
class FieldOfView {
public:
    static constexpr float kLandscapeAspect = 16.0f / 9.0f;
    static constexpr float kWidestVertical = 110.0f;

    // Degrees, for a screen of that width over height.
    static float VerticalFor(float authoredDegrees, float aspect);
};

}  // namespace ashfront
