#include "OperationFixture.h"
#include "operations/ApplyWorker.h"
#include "operations/DuplicatesWorker.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace morwick;
using namespace morwick::filelist;
using namespace morwick::operations;

namespace {

// A million entries: the operations over them must be linear (a quadratic one would not end).
constexpr int Million = 1000000;

struct ScaleFixture : OperationFixture {
    ScaleFixture() {
        auto folder = std::make_shared<const Text>(T(temp.path()));
        std::vector<std::pair<int, FileEntry>> entries;
        entries.reserve(Million);
        for (int i = 0; i < Million; ++i) {
            FileEntry entry;
            // Every thousandth name repeats the first of its thousand, in other letter case.
            const int n = i % 1000 == 999 ? i - 999 : i;
            std::string name = "track " + std::to_string(n) + ".mp3";
            if (n != i)
                name[0] = 'T';
            entry.name = entry.originalName = T(name);
            entry.folder = folder;
            entries.emplace_back(i, std::move(entry));
        }
        list.reinsert(std::move(entries));
    }
};

TEST_F(ScaleFixture, DuplicatesAndApplyOverAMillionEntries) {
    ASSERT_EQ(list.count(), Million);
    run(std::make_unique<DuplicatesWorker>(list, undo));
    EXPECT_EQ(U8(list.report(0)), "Found duplicate, code 001");
    EXPECT_EQ(U8(list.report(999)), "Found duplicate, code 001");
    EXPECT_EQ(U8(list.report(1)), "No duplicates found");
    EXPECT_EQ(U8(list.report(Million - 1000)), "Found duplicate, code 1000");
    EXPECT_EQ(U8(list.report(Million - 1)), "Found duplicate, code 1000");
    EXPECT_EQ(undo.newest()->count(), Million);

    // Nothing to rename: the disk is not touched, every entry is reported.
    run(std::make_unique<ApplyWorker>(list, undo));
    EXPECT_EQ(U8(list.report(Million - 1)), "No changes were made");
    EXPECT_EQ(host.positions().back(), Million);
    EXPECT_EQ(undo.count(), 0);
}

} // namespace
