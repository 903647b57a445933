#include "filelist/SelectionIndex.h"

#include <gtest/gtest.h>
#include <vector>

using namespace morwick;
using namespace morwick::filelist;

namespace {

// The first selected entry and the count, against the flags themselves, around block edges
// and after entries were appended past the last block.
TEST(SelectionIndex, FindsTheFirstSelectedAcrossBlocks) {
    constexpr std::size_t B = SelectionIndex::block;
    const struct {
        std::size_t entries;
        std::vector<std::size_t> selected;
        int first;
    } cases[] = {
        {0, {}, -1},
        {1, {0}, 0},
        {B, {B - 1}, static_cast<int>(B - 1)},
        {B + 1, {B}, static_cast<int>(B)},
        {3 * B + 5, {3 * B + 4, 2 * B}, static_cast<int>(2 * B)},
        {3 * B + 5, {}, -1},
    };
    for (const auto& c : cases) {
        std::vector<bool> flags(c.entries, false);
        SelectionIndex index;
        index.reset(1); // then grown as by appending one entry after the other
        index.grow(c.entries);
        for (std::size_t i : c.selected) {
            flags[i] = true;
            index.changed(i, true);
        }
        const auto selected = [&](std::size_t i) { return static_cast<bool>(flags[i]); };
        EXPECT_EQ(index.first(c.entries, selected), c.first) << c.entries;
        EXPECT_EQ(index.count(), c.selected.size());
        for (std::size_t i : c.selected) {
            flags[i] = false;
            index.changed(i, false);
        }
        EXPECT_EQ(index.first(c.entries, selected), -1);
        EXPECT_EQ(index.count(), 0u);
    }
}

} // namespace
