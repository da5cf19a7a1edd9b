#pragma once

#include "platform/services/Picture.h"

namespace ashfront {

// One picture being decoded beside the game, as game code waits on it. The decoder fills it in
// on the main thread, inside a frame, once the work is done; until then it reads as not done
// and empty. A file that is no picture finishes with the empty Picture, and so does one whose
// header or compressed pixels went past the decoder's caps, which it also says.
class PictureDecoding {
public:
    bool done() const { return done_; }
    const Picture& picture() const { return picture_; }
    bool overTheCaps() const { return overTheCaps_; }

    // The decoder's side: called once, on the main thread.
    void Finish(Picture picture, bool overTheCaps = false) {
        picture_ = std::move(picture);
        overTheCaps_ = overTheCaps;
        done_ = true;
    }

private:
    Picture picture_;
    bool overTheCaps_ = false;
    bool done_ = false;
};

}  // namespace ashfront
