/*
 * Finds the keys around a moment for each channel of a clip, blends them, and writes the result
 * into the node's translation, rotation or scale. A channel needs at least one key, its times
 * ascending, and width values for each key.
 */
#include "model/ClipSampler.h"

#include <algorithm>

namespace ashfront {

namespace {

// The channel's value at `time` into out (3 or 4 numbers).
void ValueAt(const Model::Channel& channel, float time, std::size_t width, float* out) {
    const std::vector<float>& times = channel.times;
    // The first key strictly after time: with keys at 0, 0.5 and 1, a time of 0.75 gives next 2,
    // so key 1 and a weight of 0.5. A time of 1 gives 3, the end, and holds the last key.
    const auto after = std::upper_bound(times.begin(), times.end(), time);
    std::size_t next = static_cast<std::size_t>(after - times.begin());
    const float* values = channel.values.data();
    if (next == 0 || next == times.size() || channel.interpolation == Model::Interpolation::Step) {
        const std::size_t key = next == 0 ? 0 : next - 1;
        std::copy_n(values + key * width, width, out);
        return;
    }
    const std::size_t key = next - 1;
    const float span = times[next] - times[key];
    const float weight = span > 0.0f ? (time - times[key]) / span : 0.0f;
    const float* a = values + key * width;
    const float* b = values + next * width;
    // Rotations take the shorter way round, as NodePose::Mix does.
    float side = 1.0f;
    // q and -q are the same rotation, so a negative dot product means flipping b brings it nearer
    // to a.
    if (width == 4 && a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3] < 0.0f) side = -1.0f;
    for (std::size_t i = 0; i < width; ++i) out[i] = a[i] + (b[i] * side - a[i]) * weight;
}

}  // namespace

void ClipSampler::Sample(const Model::Clip& clip, float time, std::span<NodePose> pose) {
    float value[4];
    for (const Model::Channel& channel : clip.channels) {
        NodePose& node = pose[static_cast<std::size_t>(channel.node)];
        switch (channel.path) {
            case Model::Path::Translation:
                ValueAt(channel, time, 3, value);
                node.translation = {value[0], value[1], value[2]};
                break;
            case Model::Path::Scale:
                ValueAt(channel, time, 3, value);
                node.scale = {value[0], value[1], value[2]};
                break;
            case Model::Path::Rotation:
                ValueAt(channel, time, 4, value);
                // Blending two unit quaternions number by number shortens the result, so it is
                // brought back to length 1.
                node.rotation = Quaternion{value[0], value[1], value[2], value[3]}.Normalized();
                break;
        }
    }
}

}  // namespace ashfront
