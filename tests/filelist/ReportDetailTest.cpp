#include "filelist/ReportDetail.h"

#include "filelist/FileEntry.h"

#include <cerrno>
#include <cstdint>
#include <gtest/gtest.h>

using namespace morwick::filelist;

namespace {

TEST(ReportDetail, TellsAnErrnoFromARow) {
    struct {
        std::int32_t detail;
        int row;
        const char* text;
    } const cases[] = {
        {0, 0, ""},
        {ENAMETOOLONG, 0, "File name too long"},
        {EROFS, 0, "Read-only file system"},
        {rowDetail(1), 1, "Row 1 has the same new name"},
        {rowDetail(12), 12, "Row 12 has the same new name"},
        {rowDetail(2147483647), 2147483647, "Row 2147483647 has the same new name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(detailRow(c.detail), c.row);
        EXPECT_EQ(detailText(c.detail), c.text);
    }
}

// The detail shares the entry's word with the small fields: a million entries pay nothing
// for it.
TEST(ReportDetail, KeepsTheEntryAtItsSize) {
    if constexpr (sizeof(void*) == 8) {
        EXPECT_EQ(sizeof(FileEntry), 120u);
    }
}

} // namespace
