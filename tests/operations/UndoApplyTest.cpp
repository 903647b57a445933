#include "OperationFixture.h"
#include "journal/BatchReader.h"
#include "journal/BatchWriter.h"
#include "operations/ApplyWorker.h"
#include "operations/ResolvedApplyWorker.h"
#include "operations/UndoApplyWorker.h"
#include "support/FolderSnapshot.h"

#include <cerrno>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace morwick;
using journal::Outcome;

namespace {

using Inodes = std::map<std::string, ino_t>;

// One step of a batch made by hand: the rename on disk and the outcome the journal records.
struct Step {
    Outcome::Type type;
    std::size_t index;
    std::string temporary; // Temporary
};

struct UndoApply : OperationFixture {
    std::string files() const { return temp / "files/"; }
    std::string journalFolder() const { return temp / "journal/"; }

    Inodes inodes() const {
        Inodes found;
        for (const auto& [name, kind] : testing_support::snapshot(files())) {
            struct stat st {};
            lstat((files() + name).c_str(), &st);
            found[name] = st.st_ino;
        }
        return found;
    }

    journal::PlanEntry planned(const std::string& oldName, const std::string& newName) const {
        struct stat st {};
        lstat((files() + oldName).c_str(), &st);
        return {files(), oldName, newName, static_cast<std::uint64_t>(st.st_dev),
                static_cast<std::uint64_t>(st.st_ino)};
    }

    // Applies the list's names for real, journalled; returns the batch's path.
    std::string applyForReal() {
        auto writer = std::make_unique<journal::BatchWriter>();
        EXPECT_TRUE(writer->open(journalFolder(), {})) << writer->error();
        std::string path = writer->path();
        auto worker = std::make_unique<operations::ApplyWorker>(list, undo);
        worker->setJournal(std::move(writer));
        run(std::move(worker));
        return path;
    }

    // The same with the batch's chains and cycles resolved.
    std::string applyResolvedForReal() {
        auto writer = std::make_unique<journal::BatchWriter>();
        journal::BatchHeader header;
        header.kind = journal::BatchKind::Resolved;
        EXPECT_TRUE(writer->open(journalFolder(), header)) << writer->error();
        std::string path = writer->path();
        auto worker = std::make_unique<operations::ResolvedApplyWorker>(list, undo);
        worker->setJournal(std::move(writer));
        run(std::move(worker));
        return path;
    }

    // Makes the steps on disk, each journalled after its rename as the renamer would. Without
    // ended the batch is left as a kill leaves it: no end record, and only the first recorded
    // outcomes.
    std::string batchByHand(const std::vector<journal::PlanEntry>& plan,
                            const std::vector<Step>& steps, bool ended = true,
                            std::size_t recorded = static_cast<std::size_t>(-1)) {
        journal::BatchWriter writer;
        EXPECT_TRUE(writer.open(journalFolder(), {})) << writer.error();
        EXPECT_TRUE(writer.begin(plan)) << writer.error();
        std::map<std::size_t, std::string> at;
        for (std::size_t i = 0; i < plan.size(); ++i)
            at[i] = plan[i].oldName;
        for (std::size_t n = 0; n < steps.size(); ++n) {
            const Step& step = steps[n];
            const journal::PlanEntry& entry = plan[step.index];
            const std::string to = step.type == Outcome::Type::Temporary ? step.temporary
                                   : step.type == Outcome::Type::Renamed ? entry.newName
                                                                         : entry.oldName;
            EXPECT_EQ(std::rename((files() + at[step.index]).c_str(), (files() + to).c_str()), 0)
                << at[step.index] << " -> " << to;
            at[step.index] = to;
            if (n >= recorded)
                continue;
            if (step.type == Outcome::Type::Temporary)
                writer.temporary(step.index, step.temporary);
            else if (step.type == Outcome::Type::Renamed)
                writer.renamed(step.index);
            else
                writer.movedBack(step.index);
        }
        if (ended) {
            EXPECT_TRUE(writer.end());
        }
        return writer.path();
    }

    // Undoes the batch at path; returns the undo's own batch path.
    std::string undoBatch(const std::string& path, operations::UndoResult& result,
                          bool stopAtFirstMove = false) {
        std::string error;
        std::optional<journal::Batch> batch = journal::readBatch(path, &error);
        EXPECT_TRUE(batch) << error;
        if (!batch)
            return {};
        auto writer = std::make_unique<journal::BatchWriter>();
        journal::BatchHeader header;
        header.kind = journal::BatchKind::Undo;
        header.undoes = batch->header.id;
        EXPECT_TRUE(writer->open(journalFolder(), header)) << writer->error();
        std::string undoPath = writer->path();
        auto shared = std::make_shared<operations::UndoResult>();
        auto worker = std::make_unique<operations::UndoApplyWorker>(list, undo, std::move(*batch),
                                                                    std::move(writer), shared);
        if (stopAtFirstMove) {
            auto* raw = worker.get();
            worker->setBeforeRename(
                [raw](const std::string&, const std::string&) { raw->terminate(); });
        }
        run(std::move(worker));
        result = *shared;
        return undoPath;
    }
};

} // namespace

// Renamed, refused and unchanged entries applied for real: the undo gives the folder back as it
// was, every name with its own file, and the list's entries follow their files back.
TEST_F(UndoApply, APlainBatchUndoneGivesTheFolderBackExactly) {
    for (const char* name : {"a.txt", "b.txt", "taken.txt", "same.txt"})
        temp.write(std::string("files/") + name, name);
    addEntry("files/a.txt", "x.txt");
    addEntry("files/b.txt", "a.txt.old");
    addEntry("files/same.txt", "taken.txt");
    addEntry("files/taken.txt");
    const testing_support::Snapshot before = testing_support::snapshot(files());
    const Inodes inodesBefore = inodes();
    const std::string path = applyForReal();
    ASSERT_EQ(reports(),
              (std::vector<std::string>{"Renamed successfully", "Renamed successfully",
                                        "File allready exists", "No changes were made"}));
    ASSERT_NE(testing_support::snapshot(files()), before);

    operations::UndoResult result;
    undoBatch(path, result);
    EXPECT_EQ(testing_support::snapshot(files()), before);
    EXPECT_EQ(inodes(), inodesBefore);
    EXPECT_EQ(result.renamedBack, 2u);
    EXPECT_EQ(result.leftAlone, 0u);
    ASSERT_EQ(result.entries.size(), 2u);
    EXPECT_EQ(result.entries[1].before, "a.txt.old");
    EXPECT_EQ(result.entries[1].after, "b.txt");
    EXPECT_EQ(reports(),
              (std::vector<std::string>{"Renamed back", "Renamed back", "File allready exists",
                                        "No changes were made"}));
    EXPECT_EQ(images(), (std::vector<int>{0, 0, 2, 1}));
    EXPECT_EQ(names(), (std::vector<std::string>{"a.txt", "b.txt", "taken.txt", "taken.txt"}));
    EXPECT_EQ(U8(list.originalName(1)), "b.txt");
    const std::vector<std::string> calls = host.calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "renamed back 2 0"), calls.end());
}

// Stop during an undo: the files already on their way back and the list's entries agree, so that
// no entry is left naming a file that is no longer there.
TEST_F(UndoApply, AStoppedUndoLeavesTheListNamingTheFilesWhereTheyAre) {
    temp.write("files/a.txt", "a");
    temp.write("files/b.txt", "b");
    addEntry("files/a.txt", "x.txt");
    addEntry("files/b.txt", "y.txt");
    const std::string path = applyForReal();

    operations::UndoResult result;
    undoBatch(path, result, true);
    for (int i = 0; i < list.count(); ++i) {
        const std::string original = U8(list.originalName(i));
        EXPECT_TRUE(std::filesystem::exists(files() + original)) << original;
        EXPECT_EQ(reports()[i],
                  result.entries[i].renamedBack ? "Renamed back" : "Not renamed back");
    }
    EXPECT_EQ(result.renamedBack + result.leftAlone, 2u);
}

// Swaps and cycles go through a temporary name; each is undone exactly, ended or cut short after
// its last outcome was written.
TEST_F(UndoApply, SwapsAndCyclesThroughTemporaryNamesAreUndoneExactly) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> renames;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"swap",
         {{"a", "b"}, {"b", "a"}},
         {{Outcome::Type::Temporary, 0, "a.tmp"},
          {Outcome::Type::Renamed, 1, {}},
          {Outcome::Type::Renamed, 0, {}}}},
        {"3-cycle",
         {{"a", "b"}, {"b", "c"}, {"c", "a"}},
         {{Outcome::Type::Temporary, 0, "a.tmp"},
          {Outcome::Type::Renamed, 2, {}},
          {Outcome::Type::Renamed, 1, {}},
          {Outcome::Type::Renamed, 0, {}}}},
        {"back and again",
         {{"a", "b"}, {"b", "c"}},
         {{Outcome::Type::Temporary, 0, "a.tmp"},
          {Outcome::Type::MovedBack, 0, {}},
          {Outcome::Type::Renamed, 1, {}},
          {Outcome::Type::Renamed, 0, {}}}},
    };
    for (const Case& theCase : cases) {
        for (const bool ended : {true, false}) {
            SCOPED_TRACE(std::string(theCase.what) + (ended ? " ended" : " cut short"));
            std::filesystem::remove_all(files());
            std::vector<journal::PlanEntry> plan;
            for (const auto& [from, to] : theCase.renames)
                temp.write("files/" + from, "content of " + from);
            for (const auto& [from, to] : theCase.renames)
                plan.push_back(planned(from, to));
            const testing_support::Snapshot before = testing_support::snapshot(files());
            const Inodes inodesBefore = inodes();
            const std::string path = batchByHand(plan, theCase.steps, ended);
            ASSERT_NE(testing_support::snapshot(files()), before);

            operations::UndoResult result;
            undoBatch(path, result);
            EXPECT_EQ(testing_support::snapshot(files()), before);
            EXPECT_EQ(inodes(), inodesBefore);
            EXPECT_EQ(result.renamedBack, theCase.renames.size());
            EXPECT_EQ(result.leftAlone, 0u);
        }
    }
}

// A 3-cycle and a chain applied for real by the resolved apply: its journal holds the plan in
// the order of renaming and every move, and the undo turns the cycle back through the same
// temporary name's place and gives the folder back exactly.
TEST_F(UndoApply, AResolvedBatchIsUndoneExactly) {
    for (const char* name : {"a", "b", "c", "p", "q"})
        temp.write(std::string("files/") + name, std::string("content of ") + name);
    const std::vector<std::pair<std::string, std::string>> renames = {
        {"a", "b"}, {"b", "c"}, {"c", "a"}, {"p", "q"}, {"q", "r"}};
    for (const auto& [from, to] : renames)
        addEntry("files/" + from, to);
    // The cycle's first entry turns through its temporary name; a chain goes from its free end.
    const std::vector<journal::PlanEntry> plan = {planned("a", "b"), planned("c", "a"),
                                                  planned("b", "c"), planned("q", "r"),
                                                  planned("p", "q")};
    const testing_support::Snapshot before = testing_support::snapshot(files());
    const Inodes inodesBefore = inodes();
    const std::string path = applyResolvedForReal();
    ASSERT_EQ(reports(), std::vector<std::string>(5, "Renamed successfully"));
    EXPECT_EQ(temp.read("files/b"), "content of a");
    EXPECT_EQ(temp.read("files/r"), "content of q");

    const std::optional<journal::Batch> batch = journal::readBatch(path);
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->header.kind, journal::BatchKind::Resolved);
    EXPECT_EQ(batch->plan, plan);
    EXPECT_TRUE(batch->ended);
    ASSERT_EQ(batch->outcomes.size(), 6u);
    EXPECT_EQ(batch->outcomes[0].type, Outcome::Type::Temporary);
    EXPECT_EQ(batch->outcomes[0].index, 0u);
    EXPECT_TRUE(batch->outcomes[0].name.starts_with("a.Temp By Morwick "))
        << batch->outcomes[0].name;
    // Round the cycle, out of the temporary name, then the chain.
    const std::vector<std::size_t> renamedInTurn = {1, 2, 0, 3, 4};
    for (std::size_t n = 0; n < renamedInTurn.size(); ++n)
        EXPECT_EQ(batch->outcomes[n + 1],
                  (Outcome{Outcome::Type::Renamed, renamedInTurn[n], 0, {}}))
            << n;

    operations::UndoResult result;
    undoBatch(path, result);
    EXPECT_EQ(testing_support::snapshot(files()), before);
    EXPECT_EQ(inodes(), inodesBefore);
    EXPECT_EQ(result.renamedBack, 5u);
    EXPECT_EQ(result.leftAlone, 0u);
    EXPECT_EQ(reports(), std::vector<std::string>(5, "Renamed back"));
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(U8(list.originalName(i)), renames[static_cast<std::size_t>(i)].first) << i;
}

// Another file took an old name meanwhile, or the file at a new name is another one now: that
// entry is left as it is and reported, no file is replaced, and the rest is undone.
TEST_F(UndoApply, AFileThatIsNoLongerTheBatchsIsLeftAlone) {
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> meanwhile;
        int error;
        std::map<std::string, std::string> after; // the names holding the batch's first file
    };
    const std::vector<Case> cases = {
        {"old name taken",
         [](const TempFolder& t) { t.write("files/a", "intruder"); },
         EEXIST,
         {{"a", "file: intruder"}, {"x", "file: a"}}},
        {"new name holds another file",
         [](const TempFolder& t) {
             // Made while x still exists, so that it cannot get x's inode number again.
             t.write("files/x.new", "replaced");
             std::rename((t / "files/x.new").c_str(), (t / "files/x").c_str());
         },
         0,
         {{"a", "<missing>"}, {"x", "file: replaced"}}},
        {"file gone",
         [](const TempFolder& t) { std::remove((t / "files/x").c_str()); },
         ENOENT,
         {{"a", "<missing>"}, {"x", "<missing>"}}},
    };
    for (const Case& theCase : cases) {
        SCOPED_TRACE(theCase.what);
        std::filesystem::remove_all(files());
        list.clear();
        temp.write("files/a", "a");
        temp.write("files/b", "b");
        addEntry("files/a", "x");
        addEntry("files/b", "y");
        const std::string path = applyForReal();
        theCase.meanwhile(temp);

        operations::UndoResult result;
        undoBatch(path, result);
        for (const auto& [name, what] : theCase.after)
            EXPECT_EQ(testing_support::describe(files() + name), what) << name;
        EXPECT_EQ(temp.read("files/b"), "b");
        EXPECT_EQ(testing_support::describe(files() + "y"), "<missing>");
        EXPECT_EQ(result.renamedBack, 1u);
        EXPECT_EQ(result.leftAlone, 1u);
        ASSERT_EQ(result.entries.size(), 2u);
        EXPECT_FALSE(result.entries[0].renamedBack);
        EXPECT_EQ(result.entries[0].error, theCase.error);
        EXPECT_EQ(result.entries[0].after, "x");
        EXPECT_EQ(reports(), (std::vector<std::string>{"Not renamed back", "Renamed back"}));
        EXPECT_EQ(images(), (std::vector<int>{2, 0}));
        EXPECT_EQ(list.reportError(0), theCase.error);
        EXPECT_EQ(U8(list.originalName(0)), "x");
    }
}

// A kill mid-batch: the journal lacks its end and its last outcomes. What the disk shows of each
// file decides; a chain comes back whole, a file under its temporary name too, and an entry the
// run never reached is not touched.
TEST_F(UndoApply, ABatchCutShortIsUndoneByWhatTheDiskShows) {
    for (const char* name : {"a", "b", "f", "h"})
        temp.write(std::string("files/") + name, name);
    const std::vector<journal::PlanEntry> plan = {planned("b", "c"), planned("a", "b"),
                                                  planned("f", "g"), planned("h", "i")};
    const testing_support::Snapshot before = testing_support::snapshot(files());
    const Inodes inodesBefore = inodes();
    // Recorded: the first rename and the temporary name; lost: the rest.
    const std::string path = batchByHand(plan,
                                         {{Outcome::Type::Renamed, 0, {}},
                                          {Outcome::Type::Temporary, 2, "f.tmp"},
                                          {Outcome::Type::Renamed, 1, {}},
                                          {Outcome::Type::Renamed, 2, {}}},
                                         false, 2);
    std::optional<journal::Batch> batch = journal::readBatch(path);
    ASSERT_TRUE(batch);
    ASSERT_FALSE(batch->ended);
    ASSERT_EQ(batch->outcomes.size(), 2u);

    operations::UndoResult result;
    undoBatch(path, result);
    EXPECT_EQ(testing_support::snapshot(files()), before);
    EXPECT_EQ(inodes(), inodesBefore);
    EXPECT_EQ(result.renamedBack, 3u);
    EXPECT_EQ(result.leftAlone, 0u);
}

// A kill between the link and the unlink of a rename leaves the file under both names: the undo
// removes the new one. Where only one name holds the file, nothing is unlinked.
TEST_F(UndoApply, AFileLeftUnderTwoNamesKeepsItsOldOne) {
    temp.write("files/a", "a");
    temp.write("files/c", "c");
    const std::vector<journal::PlanEntry> plan = {planned("a", "b"), planned("c", "d")};
    ASSERT_EQ(link((files() + "a").c_str(), (files() + "b").c_str()), 0);
    temp.write("files/d", "someone else's"); // the same name, another file
    const std::string path = batchByHand(plan, {}, false);

    operations::UndoResult result;
    undoBatch(path, result);
    EXPECT_EQ(testing_support::snapshot(files()),
              (testing_support::Snapshot{
                  {"a", "file: a"}, {"c", "file: c"}, {"d", "file: someone else's"}}));
    EXPECT_EQ(inodes().at("a"), plan[0].inode);
    EXPECT_EQ(result.renamedBack, 1u);
    EXPECT_EQ(result.leftAlone, 0u);
    ASSERT_EQ(result.entries.size(), 1u);
    EXPECT_EQ(result.entries[0].after, "a");
}

// An undo is a batch like any: undone, it gives the applied state again, for a plain batch and a
// cycle through a temporary name alike.
TEST_F(UndoApply, AnUndoUndoneGivesTheAppliedStateAgain) {
    for (const bool cycle : {false, true}) {
        SCOPED_TRACE(cycle ? "cycle" : "plain");
        std::filesystem::remove_all(files());
        list.clear();
        std::string path;
        if (cycle) {
            for (const char* name : {"a", "b", "c"})
                temp.write(std::string("files/") + name, name);
            path = batchByHand({planned("a", "b"), planned("b", "c"), planned("c", "a")},
                               {{Outcome::Type::Temporary, 0, "a.tmp"},
                                {Outcome::Type::Renamed, 2, {}},
                                {Outcome::Type::Renamed, 1, {}},
                                {Outcome::Type::Renamed, 0, {}}});
        } else {
            temp.write("files/a", "a");
            temp.write("files/b", "b");
            addEntry("files/a", "b2");
            addEntry("files/b", "a");
            path = applyForReal();
        }
        const testing_support::Snapshot applied = testing_support::snapshot(files());
        const Inodes inodesApplied = inodes();

        operations::UndoResult first;
        const std::string undoPath = undoBatch(path, first);
        ASSERT_NE(testing_support::snapshot(files()), applied);
        std::optional<journal::Batch> undoBatchRead = journal::readBatch(undoPath);
        ASSERT_TRUE(undoBatchRead);
        EXPECT_EQ(undoBatchRead->header.kind, journal::BatchKind::Undo);
        EXPECT_TRUE(undoBatchRead->ended);

        operations::UndoResult second;
        undoBatch(undoPath, second);
        EXPECT_EQ(testing_support::snapshot(files()), applied);
        EXPECT_EQ(inodes(), inodesApplied);
        EXPECT_EQ(second.leftAlone, 0u);
    }
}

// A batch cut short before it recorded its last moves, the disk ahead of the journal: swaps and
// cycles whose files all reached their new names need one of them to step aside on the way
// back, and a file under a temporary name the journal never heard of is found by its inode.
TEST_F(UndoApply, MovesTheJournalLostAreUndoneByTheDiskAlone) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> renames; // in the plan's order
        std::vector<Step> steps;
        std::size_t recorded;
    };
    const std::string t = "a.Temp By Morwick 12345";
    const std::vector<Case> cases = {
        {"swap, none recorded",
         {{"a", "b"}, {"b", "a"}},
         {{Outcome::Type::Temporary, 0, t},
          {Outcome::Type::Renamed, 1, {}},
          {Outcome::Type::Renamed, 0, {}}},
         0},
        {"3-cycle, none recorded",
         {{"a", "b"}, {"c", "a"}, {"b", "c"}},
         {{Outcome::Type::Temporary, 0, t},
          {Outcome::Type::Renamed, 1, {}},
          {Outcome::Type::Renamed, 2, {}},
          {Outcome::Type::Renamed, 0, {}}},
         0},
        {"3-cycle half way, the temporary name not recorded",
         {{"a", "b"}, {"c", "a"}, {"b", "c"}},
         {{Outcome::Type::Temporary, 0, t}, {Outcome::Type::Renamed, 1, {}}},
         0},
        {"3-cycle, the temporary name recorded",
         {{"a", "b"}, {"c", "a"}, {"b", "c"}},
         {{Outcome::Type::Temporary, 0, t},
          {Outcome::Type::Renamed, 1, {}},
          {Outcome::Type::Renamed, 2, {}},
          {Outcome::Type::Renamed, 0, {}}},
         1},
        {"chain, none recorded",
         {{"q", "r"}, {"p", "q"}},
         {{Outcome::Type::Renamed, 0, {}}, {Outcome::Type::Renamed, 1, {}}},
         0},
        // The second swap waits while the first one's file is under its new temporary name.
        {"two swaps, none recorded",
         {{"a", "b"}, {"b", "a"}, {"c", "d"}, {"d", "c"}},
         {{Outcome::Type::Temporary, 0, t},
          {Outcome::Type::Renamed, 1, {}},
          {Outcome::Type::Renamed, 0, {}},
          {Outcome::Type::Temporary, 2, "c.Temp By Morwick 54321"},
          {Outcome::Type::Renamed, 3, {}},
          {Outcome::Type::Renamed, 2, {}}},
         0},
        {"a swap done and one half way, none recorded",
         {{"a", "b"}, {"b", "a"}, {"c", "d"}, {"d", "c"}},
         {{Outcome::Type::Temporary, 0, t},
          {Outcome::Type::Renamed, 1, {}},
          {Outcome::Type::Renamed, 0, {}},
          {Outcome::Type::Temporary, 2, "c.Temp By Morwick 54321"},
          {Outcome::Type::Renamed, 3, {}}},
         0},
    };
    for (const Case& theCase : cases) {
        SCOPED_TRACE(theCase.what);
        std::filesystem::remove_all(files());
        std::filesystem::remove_all(journalFolder());
        std::vector<journal::PlanEntry> plan;
        for (const auto& [from, to] : theCase.renames)
            temp.write("files/" + from, "content of " + from);
        for (const auto& [from, to] : theCase.renames)
            plan.push_back(planned(from, to));
        const testing_support::Snapshot before = testing_support::snapshot(files());
        const Inodes inodesBefore = inodes();
        const std::string path = batchByHand(plan, theCase.steps, false, theCase.recorded);
        ASSERT_NE(testing_support::snapshot(files()), before);

        operations::UndoResult result;
        undoBatch(path, result);
        EXPECT_EQ(testing_support::snapshot(files()), before);
        EXPECT_EQ(inodes(), inodesBefore);
        EXPECT_EQ(result.leftAlone, 0u);
    }
}
