#include "OperationFixture.h"
#include "operations/ThrApply.h"
#include "operations/ThrDuplicates.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A million entries: the operations over them must be linear (a quadratic one would not end).
constexpr int Million = 1000000;

struct ScaleFixture : OperationFixture {
    ScaleFixture() {
        auto folder = std::make_shared<const TText>(T(temp.Path()));
        std::vector<std::pair<int, FileEntry>> entries;
        entries.reserve(Million);
        for (int i = 0; i < Million; ++i) {
            FileEntry entry;
            // Every thousandth name repeats the first of its thousand, in other letter case.
            const int n = i % 1000 == 999 ? i - 999 : i;
            std::string name = "track " + std::to_string(n) + ".mp3";
            if (n != i)
                name[0] = 'T';
            entry.Name = entry.OriginalName = T(name);
            entry.Folder = folder;
            entries.emplace_back(i, std::move(entry));
        }
        list.Reinsert(std::move(entries));
    }
};

TEST_F(ScaleFixture, DuplicatesAndApplyOverAMillionEntries) {
    ASSERT_EQ(list.Count(), Million);
    Run(std::make_unique<ThrDuplicates>(list, undo));
    EXPECT_EQ(U8(list.Report(0)), "Found duplicate, code 001");
    EXPECT_EQ(U8(list.Report(999)), "Found duplicate, code 001");
    EXPECT_EQ(U8(list.Report(1)), "No duplicates found");
    EXPECT_EQ(U8(list.Report(Million - 1000)), "Found duplicate, code 1000");
    EXPECT_EQ(U8(list.Report(Million - 1)), "Found duplicate, code 1000");
    EXPECT_EQ(undo.Newest()->Count(), Million);

    // Nothing to rename: the disk is not touched, every entry is reported.
    Run(std::make_unique<ThrApply>(list, undo));
    EXPECT_EQ(U8(list.Report(Million - 1)), "No changes were made");
    EXPECT_EQ(host.Positions().back(), Million);
    EXPECT_EQ(undo.Count(), 0);
}

} // namespace
