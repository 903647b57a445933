#include "OperationFixture.h"
#include "journal/BatchReader.h"
#include "journal/BatchWriter.h"
#include "journal/JournalFolder.h"
#include "journal/JournalFormat.h"
#include "operations/ApplyWorker.h"
#include "operations/JournalPlan.h"
#include "support/ConfinedChild.h"
#include "support/RenameFaults.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace morwick;
using journal::Outcome;
using testing_support::RenameWays;
using testing_support::TestedWay;

namespace {

struct JournalledApply : OperationFixture, ::testing::WithParamInterface<TestedWay> {
    std::string journalFolder() const { return temp / "state/journal/"; }

    std::unique_ptr<operations::ApplyWorker> journalledWorker(std::string& path) {
        auto writer = std::make_unique<journal::BatchWriter>();
        journal::BatchHeader header;
        header.program = "test";
        EXPECT_TRUE(writer->open(journalFolder(), header)) << writer->error();
        path = writer->path();
        auto worker = std::make_unique<operations::ApplyWorker>(list, undo);
        worker->setJournal(std::move(writer));
        return worker;
    }

    journal::PlanEntry planned(const std::string& oldName, const std::string& newName) const {
        struct stat st {};
        lstat((temp / "files/" + oldName).c_str(), &st);
        return {temp / "files/", oldName, newName, static_cast<std::uint64_t>(st.st_dev),
                static_cast<std::uint64_t>(st.st_ino)};
    }
};

} // namespace

// Renamed, refused, failed, unchanged and invalid entries, and a case-only change that passes
// through a temporary name where the file system ignores case: the journal holds what will be
// renamed, and what came of each, as the reports tell it.
TEST_P(JournalledApply, ReadsBackAsTheRunWent) {
    testing_support::ScopedWay scopedWay(GetParam(), true);
    const std::string odd = "odd\n\xff\tname";
    for (const char* name : {"a.txt", "taken.txt", "in the way.txt", "same.txt", "Song.mp3"})
        temp.write(std::string("files/") + name, name);
    temp.write("files/" + odd, "odd");
    // The case-only change first: the stand-ins of the checked way fail it after another
    // rename in the same folder.
    addEntry("files/Song.mp3", "song.MP3");
    addEntry("files/a.txt", "b.txt");
    addEntry("files/taken.txt", "in the way.txt");
    addEntry("files/same.txt", "same.txt");
    addEntry("files/missing.txt", "found.txt");
    addEntry("files/a.txt", "bad/name");
    addEntry("files/" + odd, "even\xfe");
    const std::vector<journal::PlanEntry> plan = {
        planned("Song.mp3", "song.MP3"), planned("a.txt", "b.txt"),
        planned("taken.txt", "in the way.txt"), planned("missing.txt", "found.txt"),
        planned(odd, "even\xfe")};
    std::string path;
    run(journalledWorker(path));
    ASSERT_EQ(reports(), (std::vector<std::string>{"Renamed successfully", "Renamed successfully",
                                                   "File allready exists", "No changes were made",
                                                   "Error while renaming", "Unallowed characters",
                                                   "Renamed successfully"}));

    std::string error;
    const std::optional<journal::Batch> batch = journal::readBatch(path, &error);
    ASSERT_TRUE(batch) << error;
    EXPECT_EQ(batch->header.kind, journal::BatchKind::Apply);
    EXPECT_EQ(batch->header.program, "test");
    EXPECT_EQ(batch->plan, plan);
    EXPECT_EQ(plan[3].inode, 0u); // nothing there to stat
    EXPECT_NE(plan[4].inode, 0u);
    EXPECT_TRUE(batch->ended);
    ASSERT_EQ(batch->outcomes.size(), 6u);
    EXPECT_EQ(batch->outcomes[0].type, Outcome::Type::Temporary);
    EXPECT_EQ(batch->outcomes[0].index, 0u);
    EXPECT_TRUE(batch->outcomes[0].name.starts_with("Song.mp3.Temp By Morwick "))
        << batch->outcomes[0].name;
    EXPECT_EQ(batch->outcomes[1], (Outcome{Outcome::Type::Renamed, 0, 0, {}}));
    EXPECT_EQ(batch->outcomes[2], (Outcome{Outcome::Type::Renamed, 1, 0, {}}));
    EXPECT_EQ(batch->outcomes[3], (Outcome{Outcome::Type::Failed, 2, 0, {}}));
    EXPECT_EQ(batch->outcomes[4], (Outcome{Outcome::Type::Failed, 3, ENOENT, {}}));
    EXPECT_EQ(batch->outcomes[5], (Outcome{Outcome::Type::Renamed, 4, 0, {}}));
}

// A case-only change whose move from the temporary name is refused: the journal tells whether
// the file went back to its old name or stays under the temporary one.
TEST_P(JournalledApply, ATemporaryNameIsJournalledUntilTheFileLeavesIt) {
    for (const bool blockOld : {false, true}) {
        SCOPED_TRACE(blockOld);
        TempFolder folder;
        filelist::FileList theList;
        filelist::UndoHistory theUndo;
        testing_support::ScopedWay scopedWay(GetParam(), true);
        folder.write("song", "mine");
        operations::addFileEntry(theList, T(folder / "song"), 0, 0);
        theList.setName(0, T("SONG"));
        auto writer = std::make_unique<journal::BatchWriter>();
        ASSERT_TRUE(writer->open(folder / "journal", {}));
        const std::string path = writer->path();
        auto worker = std::make_unique<operations::ApplyWorker>(theList, theUndo);
        worker->setJournal(std::move(writer));
        int calls = 0;
        worker->setBeforeRename([&](const std::string&, const std::string& to) {
            if (++calls - testing_support::TriesBeforeTemporary == 2) {
                std::ofstream(to, std::ios::binary) << "new blocker";
                if (blockOld)
                    std::ofstream(folder / "song", std::ios::binary) << "old blocker";
            }
        });
        run(std::move(worker));
        const std::optional<journal::Batch> batch = journal::readBatch(path);
        ASSERT_TRUE(batch);
        ASSERT_EQ(batch->outcomes.size(), blockOld ? 2u : 3u);
        EXPECT_EQ(batch->outcomes[0].type, Outcome::Type::Temporary);
        const std::string temporary = batch->outcomes[0].name;
        EXPECT_EQ(U8(theList.originalName(0)), blockOld ? temporary : "song");
        if (blockOld) {
            EXPECT_EQ(batch->outcomes[1], (Outcome{Outcome::Type::Failed, 0, EEXIST, {}}));
            EXPECT_EQ(folder.read(temporary), "mine");
        } else {
            EXPECT_EQ(batch->outcomes[1], (Outcome{Outcome::Type::MovedBack, 0, 0, {}}));
            EXPECT_EQ(batch->outcomes[2], (Outcome{Outcome::Type::Failed, 0, 0, {}}));
        }
    }
}

TEST_P(JournalledApply, NothingToRenameLeavesNoBatch) {
    testing_support::ScopedWay scopedWay(GetParam());
    temp.write("files/a.txt");
    addEntry("files/a.txt");
    addEntry("files/a.txt", "a/b");
    std::string path;
    run(journalledWorker(path));
    EXPECT_TRUE(journal::batchIds(journalFolder()).empty());
}

// Without a journal the run is as it always was, and writes none.
TEST_P(JournalledApply, AWorkerWithoutAJournalWritesNone) {
    testing_support::ScopedWay scopedWay(GetParam());
    temp.write("files/a.txt");
    addEntry("files/a.txt", "b.txt");
    run(std::make_unique<operations::ApplyWorker>(list, undo));
    EXPECT_EQ(reports(), std::vector<std::string>{"Renamed successfully"});
    struct stat st;
    EXPECT_NE(stat(journalFolder().c_str(), &st), 0);
}

INSTANTIATE_TEST_SUITE_P(apply, JournalledApply, ::testing::ValuesIn(RenameWays),
                         [](const auto& info) { return std::string(info.param.name); });

// The plan no longer fits on the disk: the run renames nothing and says why.
TEST(JournalledApplyRefused, APlanThatCannotBeWrittenRenamesNothing) {
    TempFolder temp;
    temp.write("files/a.txt");
    temp.makeFolder("state");
    const testing_support::ChildOutcome child = testing_support::runInChild([&] {
        testing_support::privateMounts();
        testing_support::mountTmpfs(temp / "state", 8192);
        filelist::FileList list;
        filelist::UndoHistory undo;
        RecordingHost host;
        operations::RunningOperation registry{host};
        host.registry = &registry;
        // Long names, so that the plan is far larger than the disk.
        for (int i = 0; i < 200; ++i) {
            operations::addFileEntry(list, T(temp / "files/a.txt"), 0, 0);
            list.setName(i, T(std::string(200, 'n') + std::to_string(i)));
        }
        auto writer = std::make_unique<journal::BatchWriter>();
        if (!writer->open(temp / "state/journal/", {}))
            throw testing_support::ChildSkip{"the header did not fit: " + writer->error()};
        auto worker = std::make_unique<operations::ApplyWorker>(list, undo);
        worker->setJournal(std::move(writer));
        registry.start(std::move(worker));
        registry.wait();
        std::string failure;
        for (const std::string& call : host.calls())
            if (call.starts_with("failed: "))
                failure = call.substr(8);
        return failure + "\n" + U8(list.report(0));
    });
    if (child.kind == testing_support::ChildOutcome::Skipped)
        GTEST_SKIP() << child.text;
    ASSERT_EQ(child.kind, testing_support::ChildOutcome::Done) << child.text;
    EXPECT_TRUE(child.text.starts_with("cannot write the journal: " + temp / "state/journal/"))
        << child.text;
    EXPECT_NE(child.text.find(": No space left on device\n"), std::string::npos) << child.text;
    EXPECT_TRUE(child.text.ends_with("\n")) << child.text; // no report: nothing was tried
    struct stat st;
    EXPECT_EQ(stat((temp / "files/a.txt").c_str(), &st), 0);
}

// A plan large enough to be made by several threads: every entry to rename is planned once, in
// list order across the folders and the threads' ranges, with its old name's device and inode;
// a name with no file has none, and an entry that keeps its name is not planned.
TEST(JournalPlanOfManyEntries, HoldsEveryOldNamesIdentity) {
    TempFolder temp;
    filelist::FileList list;
    const int count = 9000;
    const auto keepsName = [](int i) { return i % 5 == 0 || (i >= 2000 && i < 3300); };
    for (int i = 0; i < count; ++i) {
        const std::string name = "d" + std::to_string(i % 7) + "/f" + std::to_string(i);
        if (i % 1000 != 999)
            temp.write(name, "x");
        operations::addFileEntry(list, T(temp / name), 0, 0);
        if (!keepsName(i))
            list.setName(i, T("g" + std::to_string(i)));
    }
    const operations::JournalPlan plan = operations::planApply(list);
    // The plan is its encoded lines, one entry record each, in plan order.
    std::string lines;
    for (const std::string& block : plan.lines)
        lines += block;
    std::vector<journal::PlanEntry> entries;
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = lines.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        const std::optional<journal::Record> record =
            journal::decodeRecord(std::string_view(lines).substr(at, end - at));
        ASSERT_TRUE(record && record->type == journal::RecordType::Entry) << entries.size();
        entries.push_back(record->entry);
        at = end + 1;
    }
    ASSERT_EQ(entries.size(), plan.planned);
    std::size_t next = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t place = plan.place[static_cast<std::size_t>(i)];
        if (keepsName(i)) {
            ASSERT_EQ(place, operations::JournalPlan::NotPlanned) << i;
            continue;
        }
        ASSERT_EQ(place, next++) << i;
        const journal::PlanEntry& entry = entries[place];
        ASSERT_EQ(entry.folder, temp / ("d" + std::to_string(i % 7)) + "/") << i;
        ASSERT_EQ(entry.oldName, "f" + std::to_string(i));
        ASSERT_EQ(entry.newName, "g" + std::to_string(i));
        struct stat st {};
        const bool there = lstat((entry.folder + entry.oldName).c_str(), &st) == 0;
        ASSERT_EQ(there, i % 1000 != 999) << i;
        EXPECT_EQ(entry.device, there ? static_cast<std::uint64_t>(st.st_dev) : 0u) << i;
        EXPECT_EQ(entry.inode, there ? static_cast<std::uint64_t>(st.st_ino) : 0u) << i;
    }
    EXPECT_EQ(entries.size(), next);
}
