#pragma once

#include "platform/services/Picture.h"
#include "platform/services/PictureDecoder.h"

namespace ashfront {

// Shrinks decoded pictures to the size they are shown at.
class PictureScaler {
public:
    // `picture` when it already fits; otherwise a copy scaled down to fit, keeping its shape,
    // each pixel the average of the ones it covers (weighted by their opacity, so transparent
    // pixels lend no colour to the edges).
    static Picture ScaledToFit(const Picture& picture, PictureDecoder::Fit fit);
};

}  // namespace ashfront
