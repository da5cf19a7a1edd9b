#pragma once

#include <span>
#include <vector>

#include "model/ModelPose.h"
#include "model/NodePose.h"
#include "platform/services/Model.h"

namespace ashfront {

// Plays a model's clips one after another, fading each new one in over the last: what plays,
// how far it has got, and the pose that gives. Its buffers are sized for its model once, so
// playing, advancing and posing allocate nothing.
class ClipPlayer {
public:
    explicit ClipPlayer(const Model& model);

    // Starts `clip` (-1 for the model's rest pose) from its beginning, fading from the pose
    // that shows now over fadeSeconds (0: at once). A looping clip starts again at its end; one
    // that does not stands on its last frame.
    void Play(int clip, bool loop, float fadeSeconds);
    // How fast the clip playing now moves on: 1 its own pace, 0 stands still, less than 0
    // backwards. A new clip starts at its own pace.
    void SetRate(float rate) { current_.rate = rate; }
    void Advance(float seconds);
    // The nodes' local poses as they show now, for a caller to adjust before solving them.
    std::span<NodePose> Sample();
    // The nodes' local poses as they show now, solved into pose.
    void Pose(ModelPose& pose);

    int clip() const { return current_.clip; }
    float time() const { return current_.time; }
    float rate() const { return current_.rate; }
    bool looping() const { return current_.loop; }
    // A clip that does not loop has reached its last frame.
    bool finished() const;
    bool fading() const { return fadeLeft_ > 0.0f; }

private:
    struct Playing {
        int clip = -1;
        float time = 0.0f;
        bool loop = false;
        float rate = 1.0f;
    };
    void SampleInto(const Playing& playing, std::vector<NodePose>& out) const;
    float Duration(const Playing& playing) const;

    const Model* model_;
    std::vector<NodePose> rest_;
    Playing current_;
    // The clip fading out, as it stood when the fade began, moving on under the new one.
    Playing previous_;
    float fadeLeft_ = 0.0f;
    float fadeLength_ = 0.0f;
    std::vector<NodePose> from_;
    std::vector<NodePose> to_;
};

}  // namespace ashfront
