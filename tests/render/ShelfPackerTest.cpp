#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "render/ShelfPacker.h"

namespace ashfront {
namespace {

bool Overlap(const ShelfPacker::Slot& a, const ShelfPacker::Slot& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(ShelfPackerTest, SlotsStayInsideAndApartUntilItIsFull) {
    ShelfPacker packer(100, 40);
    std::vector<ShelfPacker::Slot> slots;
    // Rows of 8 and 16 high, three 30-wide slots to a row, until no row is left for a height.
    for (const int height : {5, 8, 12, 16, 7, 3}) {
        for (int i = 0; i < 3; ++i) {
            const std::optional<ShelfPacker::Slot> slot = packer.Reserve(30, height);
            if (!slot) break;
            EXPECT_EQ(slot->width, 30);
            EXPECT_EQ(slot->height, height);
            EXPECT_TRUE(slot->x >= 0 && slot->y >= 0 && slot->x + 30 <= 100 && slot->y + height <= 40);
            for (const ShelfPacker::Slot& other : slots) EXPECT_FALSE(Overlap(*slot, other));
            slots.push_back(*slot);
        }
    }
    // Rows at 0 and 8 for the first two heights, at 16 (16 high) for the next two, then only the
    // 8-high row at 32 still fits.
    EXPECT_EQ(slots.size(), 12u);
    EXPECT_FALSE(packer.Reserve(11, 3)) << "each row of its height has 10 left and no new row fits";
    EXPECT_TRUE(packer.Reserve(10, 16)) << "the 16-high row has room beside its slots";
    EXPECT_FALSE(packer.Reserve(101, 1)) << "wider than the whole";
}

TEST(ShelfPackerTest, FreedSpaceGoesToTheNextOfItsHeightAndAnEmptyTopRowToAnyHeight) {
    ShelfPacker packer(64, 32);
    const ShelfPacker::Slot a = *packer.Reserve(32, 8);
    const ShelfPacker::Slot b = *packer.Reserve(32, 8);
    const ShelfPacker::Slot c = *packer.Reserve(64, 24);
    EXPECT_FALSE(packer.Reserve(1, 1));
    // Two neighbours freed join, so a wider one fits where they were.
    packer.Free(a);
    packer.Free(b);
    const std::optional<ShelfPacker::Slot> wide = packer.Reserve(60, 6);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->y, a.y);
    // The bottom row freed is the top of the pile: its height is there for a taller row.
    packer.Free(c);
    const std::optional<ShelfPacker::Slot> tall = packer.Reserve(10, 20);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->y, c.y);
}

}  // namespace
}  // namespace ashfront
