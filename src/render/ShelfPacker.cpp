/*
 * Reserve takes the first free span wide enough in a shelf of exactly the rounded height, and
 * opens a new shelf after the last when there is none. Free puts the span back, joins it with its
 * neighbours and drops empty shelves from the end. Shelves are stacked without gaps, so
 * nextShelfY_ is where the last one ends.
 */
#include "render/ShelfPacker.h"

#include <algorithm>

namespace ashfront {

std::optional<ShelfPacker::Slot> ShelfPacker::Reserve(int width, int height) {
    if (width <= 0 || height <= 0 || width > width_) return std::nullopt;
    // Heights from 9 to 16 share shelves 16 high; 17 needs one of 24.
    const int shelfHeight = (height + kHeightStep - 1) / kHeightStep * kHeightStep;
    for (Shelf& shelf : shelves_) {
        if (shelf.height != shelfHeight) continue;
        for (Span& span : shelf.free) {
            if (span.width < width) continue;
            const Slot slot{span.x, shelf.y, width, height};
            span.x += width;
            span.width -= width;
            // This can invalidate span, but slot is already a copy and the search ends here.
            std::erase_if(shelf.free, [](const Span& left) { return left.width == 0; });
            return slot;
        }
    }
    if (nextShelfY_ + shelfHeight > height_) return std::nullopt;
    shelves_.push_back({nextShelfY_, shelfHeight, {{width, width_ - width}}});
    std::erase_if(shelves_.back().free, [](const Span& left) { return left.width == 0; });
    nextShelfY_ += shelfHeight;
    return Slot{0, shelves_.back().y, width, height};
}

void ShelfPacker::Free(const Slot& slot) {
    const auto shelf = std::find_if(shelves_.begin(), shelves_.end(), [&](const Shelf& row) { return row.y == slot.y; });
    if (shelf == shelves_.end()) return;
    std::vector<Span>& free = shelf->free;
    auto after = std::find_if(free.begin(), free.end(), [&](const Span& span) { return span.x > slot.x; });
    // Going in before the first span further right keeps the list in order, which the joining
    // below relies on.
    after = free.insert(after, {slot.x, slot.width});
    // Joined with the spans it touches on either side.
    if (const auto next = after + 1; next != free.end() && after->x + after->width == next->x) {
        after->width += next->width;
        free.erase(next);
    }
    if (after != free.begin()) {
        const auto before = after - 1;
        if (before->x + before->width == after->x) {
            before->width += after->width;
            free.erase(after);
        }
    }
    // An empty top row gives its height back to rows of any height.
    while (!shelves_.empty() && shelves_.back().free.size() == 1 && shelves_.back().free.front().width == width_) {
        // The loop goes on to shelves that emptied earlier but had a used one after them.
        nextShelfY_ = shelves_.back().y;
        shelves_.pop_back();
    }
}

}  // namespace ashfront
