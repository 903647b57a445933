#include "operations/UndoPlan.h"

#include "operations/InRanges.h"
#include "operations/UndoDiskLook.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace morwick;
using journal::Outcome;

namespace {

// What became of plan entry i's file after a kill, as its number says.
enum class Fate { Untouched, RecordedRenamed, LostRenamed, LostTemporary, TwoNames };

Fate fateOf(std::size_t i) {
    return static_cast<Fate>(i % 5);
}

void expectSamePlans(const operations::UndoPlan& got, const operations::UndoPlan& expected) {
    EXPECT_EQ(got.moves, expected.moves);
    EXPECT_EQ(got.extraLinks, expected.extraLinks);
    EXPECT_EQ(got.current, expected.current);
}

} // namespace

// A batch cut short, long enough for the disk to be looked at on several threads: the plan is
// the one a single look gives, each file found where the disk has it.
TEST(UndoPlan, ALongBatchCutShortIsLookedAtOnThreadsAsByOne) {
    TempFolder temp;
    const std::size_t count = operations::ParallelFrom + 500;
    journal::Batch batch;
    std::string folder;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 100 == 0)
            folder = temp.makeFolder("d" + std::to_string(i / 100));
        const std::string old = "f" + std::to_string(i);
        const int fd = open((folder + old).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        struct stat st {};
        ASSERT_EQ(fstat(fd, &st), 0);
        close(fd);
        journal::PlanEntry entry{folder, old, "g" + std::to_string(i),
                                 static_cast<std::uint64_t>(st.st_dev),
                                 static_cast<std::uint64_t>(st.st_ino)};
        switch (fateOf(i)) {
        case Fate::Untouched:
            break;
        case Fate::RecordedRenamed:
            batch.outcomes.push_back({Outcome::Type::Renamed, i, 0, {}});
            [[fallthrough]];
        case Fate::LostRenamed:
            ASSERT_EQ(rename((folder + old).c_str(), (folder + entry.newName).c_str()), 0);
            break;
        case Fate::LostTemporary:
            ASSERT_EQ(
                rename((folder + old).c_str(),
                       (folder + old + ".Temp By Morwick 0000" + std::to_string(i % 10)).c_str()),
                0);
            break;
        case Fate::TwoNames:
            ASSERT_EQ(link((folder + old).c_str(), (folder + entry.newName).c_str()), 0);
            break;
        }
        batch.plan.push_back(std::move(entry));
    }
    batch.planComplete = true;

    const operations::DiskLook one = operations::folderDiskLook();
    const operations::UndoPlan byOne = operations::planUndo(batch, one.holds, one.findTemporary);
    const operations::UndoPlan onThreads =
        operations::planUndoOnThreads(batch, operations::folderDiskLook);
    expectSamePlans(onThreads, byOne);

    // Every file that moved comes back: one move each, a temporary name included; a file under
    // two names keeps its old one.
    std::size_t moved = 0;
    std::size_t twoNames = 0;
    for (std::size_t i = 0; i < count; ++i) {
        moved += fateOf(i) == Fate::RecordedRenamed || fateOf(i) == Fate::LostRenamed ||
                 fateOf(i) == Fate::LostTemporary;
        twoNames += fateOf(i) == Fate::TwoNames;
    }
    ASSERT_EQ(onThreads.moves.size(), moved);
    ASSERT_EQ(onThreads.extraLinks.size(), twoNames);
    for (const operations::UndoMove& move : onThreads.moves) {
        EXPECT_EQ(move.from, batch.plan[move.entry].oldName);
        if (fateOf(move.entry) == Fate::LostTemporary)
            EXPECT_TRUE(operations::endsAsTemporary(move.to)) << move.to;
        else
            EXPECT_EQ(move.to, batch.plan[move.entry].newName);
    }
    for (const operations::ExtraLink& link : onThreads.extraLinks) {
        EXPECT_EQ(link.name, batch.plan[link.entry].newName);
        EXPECT_EQ(link.kept, batch.plan[link.entry].oldName);
    }

    // Ended, the batch is what its journal says, whatever the disk shows.
    batch.ended = true;
    const operations::UndoPlan ended =
        operations::planUndoOnThreads(batch, operations::folderDiskLook);
    expectSamePlans(ended, operations::planUndo(batch, {}));
    EXPECT_EQ(ended.moves.size(), count / 5 + (count % 5 > 1 ? 1 : 0));
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(ended.current[i], fateOf(i) == Fate::RecordedRenamed ? batch.plan[i].newName
                                                                       : batch.plan[i].oldName);
}

// An ended batch long enough for its names to be copied out on threads: each recorded move once,
// in the order recorded, from where the file was to where it went.
TEST(UndoPlan, ALongEndedBatchGivesEveryRecordedMoveInOrder) {
    journal::Batch batch;
    const std::size_t count = 40000;
    for (std::size_t i = 0; i < count; ++i)
        batch.plan.push_back({"/d" + std::to_string(i % 3) + "/", "old" + std::to_string(i),
                              "new" + std::to_string(i), 1, i + 1});
    // Every third file through a temporary name; of those, every other one back to its old name.
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 3 == 0)
            batch.outcomes.push_back({Outcome::Type::Temporary, i, 0, "tmp" + std::to_string(i)});
        if (i % 6 == 0)
            batch.outcomes.push_back({Outcome::Type::MovedBack, i, 0, {}});
        else if (i % 7 == 0)
            batch.outcomes.push_back({Outcome::Type::Failed, i, 2, {}});
        else
            batch.outcomes.push_back({Outcome::Type::Renamed, i, 0, {}});
    }
    batch.planComplete = true;
    batch.ended = true;
    std::vector<operations::UndoMove> expected;
    std::vector<std::string> current;
    for (std::size_t i = 0; i < count; ++i) {
        const journal::PlanEntry& entry = batch.plan[i];
        const std::string temporary = "tmp" + std::to_string(i);
        if (i % 3 == 0)
            expected.push_back({i, entry.oldName, temporary});
        if (i % 6 == 0) {
            expected.push_back({i, temporary, entry.oldName});
            current.push_back(entry.oldName);
        } else if (i % 7 == 0) {
            current.push_back(i % 3 == 0 ? temporary : entry.oldName);
        } else {
            expected.push_back({i, i % 3 == 0 ? temporary : entry.oldName, entry.newName});
            current.push_back(entry.newName);
        }
    }
    const operations::UndoPlan plan =
        operations::planUndoOnThreads(batch, operations::folderDiskLook);
    EXPECT_EQ(plan.moves, expected);
    EXPECT_EQ(plan.current, current);
    EXPECT_TRUE(plan.extraLinks.empty());
}
