#pragma once

#include <optional>
#include <vector>

namespace ashfront {

// Rectangles packed into a larger one in rows ("shelves"), each row as high as the rectangles it
// takes, rounded up to kHeightStep. A freed rectangle's span goes back to its row, where the
// next rectangle of that height can have it, so text that changes does not use the space up.
class ShelfPacker {
public:
    struct Slot {
        int x = 0, y = 0, width = 0, height = 0;
    };
    static constexpr int kHeightStep = 8;

    ShelfPacker(int width, int height) : width_(width), height_(height) {}

    // Where a rectangle of that size goes; nothing when it does not fit any more.
    std::optional<Slot> Reserve(int width, int height);
    // Gives back a slot Reserve handed out.
    void Free(const Slot& slot);

private:
    struct Span {
        int x, width;
    };
    struct Shelf {
        int y, height;
        std::vector<Span> free;  // in order along the row, never touching
    };

    int width_, height_;
    int nextShelfY_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace ashfront
