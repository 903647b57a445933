// Apply Changes with folders renamed side by side: the same reports, names and files as the
// run on one thread, the order of a directory's entries kept however its folder is written.

#include "OperationFixture.h"
#include "journal/BatchReader.h"
#include "journal/BatchWriter.h"
#include "operations/ApplyWorker.h"
#include "operations/FolderGroups.h"
#include "operations/ResolvedApplyWorker.h"
#include "operations/UndoApplyWorker.h"
#include "support/FolderSnapshot.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace morwick;
using namespace morwick::filelist;
using namespace morwick::operations;
using testing_support::Snapshot;

namespace {

struct ListedEntry {
    std::string folder; // relative, ending in "/"
    std::string oldName;
    std::string newName;
};

struct Layout {
    std::vector<std::string> files;                         // relative paths, made first
    std::vector<std::pair<std::string, std::string>> links; // link, its target
    std::vector<ListedEntry> entries;                       // in list order
    std::size_t groups = 0;                                 // directories among the folders
};

// Every folder gets the same mix, its entries spread over the list between the other folders'.
Layout interleavedFolders(int folderCount) {
    Layout layout;
    const std::vector<std::pair<std::string, std::string>> mix = {
        {"a", "b"},      // b is there until the next entry moves it: refused
        {"b", "c"},      // renamed
        {"x", "y"},      // a swap: both refused
        {"y", "x"},      //
        {"d", "d"},      // unchanged
        {"e", "e:bad"},  // unallowed
        {"gone", "new"}, // no such file
        {"f", "F"},      // case only
        {"g", "g2"},     // renamed
        {"h", "taken"},  // onto another file
    };
    for (int f = 0; f < folderCount; ++f)
        for (const char* name : {"a", "b", "x", "y", "d", "e", "f", "g", "h", "taken"})
            layout.files.push_back("f" + std::to_string(f) + "/" + name);
    for (const auto& [from, to] : mix)
        for (int f = 0; f < folderCount; ++f)
            layout.entries.push_back({"f" + std::to_string(f) + "/", from, to});
    layout.groups = folderCount;
    return layout;
}

// A chain n0 to n1 ... listed from its free end, so that on one thread every rename finds its
// target freed; the folder written as each of texts in turn, and a second folder beside it.
Layout chainThroughTexts(const std::vector<std::string>& texts,
                         std::vector<std::pair<std::string, std::string>> links) {
    Layout layout;
    constexpr int Length = 40;
    for (int i = 0; i < Length; ++i) {
        layout.files.push_back("r/n" + std::to_string(i));
        layout.files.push_back("o/m" + std::to_string(i));
    }
    layout.links = std::move(links);
    for (int i = Length - 1; i >= 0; --i) {
        const std::string& text = texts[static_cast<std::size_t>(i) % texts.size()];
        layout.entries.push_back({text, "n" + std::to_string(i), "n" + std::to_string(i + 1)});
        layout.entries.push_back({"o/", "m" + std::to_string(i), "k" + std::to_string(i)});
    }
    layout.groups = 2;
    return layout;
}

struct Outcome {
    std::vector<std::string> names, originals, reports;
    std::vector<int> images, errors;
    Snapshot disk;
    bool operator==(const Outcome&) const = default;
};

// Temporary names end in five random digits: the text with each such ending cut.
std::string temporaryMarked(std::string text) {
    constexpr std::string_view Mark = ".Temp By Morwick ";
    for (std::size_t at = text.find(Mark); at != std::string::npos; at = text.find(Mark, at + 1))
        text.erase(at + Mark.size(), 5);
    return text;
}

struct ListRun {
    TempFolder temp;
    TempFolder state; // the journal, apart from the files
    std::string batch;
    FileList list;
    UndoHistory undo;
    RecordingHost host;
    RunningOperation registry{host};

    explicit ListRun(const Layout& layout) {
        host.registry = &registry;
        for (const std::string& file : layout.files)
            temp.write(file, "bytes of " + file);
        for (const auto& [link, target] : layout.links)
            std::filesystem::create_directory_symlink(target, temp / link);
        for (const ListedEntry& entry : layout.entries) {
            addFileEntry(list, T(temp / (entry.folder + entry.oldName)), 0, 0);
            list.setName(list.count() - 1, T(entry.newName));
        }
    }

    void start(std::unique_ptr<Worker> worker) {
        ASSERT_TRUE(registry.start(std::move(worker)));
        registry.wait();
    }

    std::unique_ptr<journal::BatchWriter> journal(journal::BatchKind kind,
                                                  const std::string& undoes = {}) {
        auto writer = std::make_unique<journal::BatchWriter>();
        journal::BatchHeader header;
        header.kind = kind;
        header.undoes = undoes;
        EXPECT_TRUE(writer->open(state / "journal/", header)) << writer->error();
        batch = writer->path();
        return writer;
    }

    void apply(std::size_t parallelFrom, const std::function<void(ApplyWorker&)>& setUp = {}) {
        auto worker = std::make_unique<ApplyWorker>(list, undo);
        worker->setParallelFrom(parallelFrom);
        worker->setJournal(journal(journal::BatchKind::Apply));
        if (setUp)
            setUp(*worker);
        start(std::move(worker));
    }

    void applyResolved(std::size_t parallelFrom) {
        auto worker = std::make_unique<ResolvedApplyWorker>(list, undo);
        worker->setParallelFrom(parallelFrom);
        worker->setJournal(journal(journal::BatchKind::Resolved));
        start(std::move(worker));
    }

    // The batch just applied taken back.
    void undoBatch(std::size_t parallelFrom) {
        std::string error;
        std::optional<journal::Batch> applied = journal::readBatch(batch, &error);
        ASSERT_TRUE(applied) << error;
        auto writer = journal(journal::BatchKind::Undo, applied->header.id);
        auto worker = std::make_unique<UndoApplyWorker>(list, undo, std::move(*applied),
                                                        std::move(writer), nullptr);
        worker->setParallelFrom(parallelFrom);
        start(std::move(worker));
    }

    // What the journal says of the last batch: each planned rename, folder by folder in the
    // order planned (folders may come in another order), and its outcomes.
    std::vector<std::string> journalled() const {
        const std::optional<journal::Batch> read = journal::readBatch(batch);
        if (!read)
            return {"unreadable"};
        std::vector<journal::PlanEntry> plan = read->plan;
        std::stable_sort(plan.begin(), plan.end(),
                         [](const auto& a, const auto& b) { return a.folder < b.folder; });
        std::vector<std::string> lines;
        for (const journal::PlanEntry& entry : plan)
            lines.push_back(temporaryMarked(entry.folder.substr(temp.path().size()) +
                                            entry.oldName + " > " + entry.newName));
        std::vector<std::string> outcomes;
        for (const journal::Outcome& outcome : read->outcomes)
            outcomes.push_back(std::to_string(static_cast<int>(outcome.type)) + " " +
                               std::to_string(outcome.error));
        std::sort(outcomes.begin(), outcomes.end());
        lines.insert(lines.end(), outcomes.begin(), outcomes.end());
        lines.emplace_back(read->ended ? "ended" : "not ended");
        return lines;
    }

    Outcome outcome() const {
        Outcome o;
        for (int i = 0; i < list.count(); ++i) {
            o.names.push_back(U8(list.name(i)));
            o.originals.push_back(U8(list.originalName(i)));
            o.reports.push_back(U8(list.report(i)));
            o.images.push_back(static_cast<int>(list.stateImage(i)));
            o.errors.push_back(list.reportError(i));
        }
        o.disk = testing_support::snapshot(temp.path());
        return o;
    }
};

Outcome tempMarkedOutcome(Outcome o) {
    for (std::string& name : o.originals)
        name = temporaryMarked(name);
    Snapshot disk;
    for (const auto& [path, what] : o.disk)
        disk[temporaryMarked(path)] = what;
    o.disk = disk;
    return o;
}

constexpr std::size_t Never = std::numeric_limits<std::size_t>::max();

struct LayoutCase {
    const char* title;
    Layout (*make)();
};

const LayoutCase LayoutCases[] = {
    {"interleaved folders", [] { return interleavedFolders(12); }},
    {"many folders", [] { return interleavedFolders(80); }},
    {"a list long enough to be read in ranges on threads", [] { return interleavedFolders(900); }},
    {"one folder through a link",
     [] {
         return chainThroughTexts({"r/", "l/"}, {{"l", "r"}});
     }},
    {"one folder written with dots and doubled separators",
     [] {
         return chainThroughTexts({"r/", "./r/", "r//", "r/./"}, {});
     }},
    {"a folder text that climbs keeps one thread",
     [] {
         Layout layout = chainThroughTexts({"r/", "o/../r/"}, {});
         layout.groups = 0;
         return layout;
     }},
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.title;
}

class ParallelApply : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ParallelApply, GivesTheSerialResult) {
    const Layout layout = GetParam().make();
    ListRun serial(layout), parallel(layout);
    serial.apply(Never);
    parallel.apply(0);
    const Outcome expected = serial.outcome();
    EXPECT_EQ(parallel.outcome(), expected);
    EXPECT_EQ(parallel.journalled(), serial.journalled());
    EXPECT_NE(std::count(expected.reports.begin(), expected.reports.end(), "Renamed successfully"),
              0);
    const std::vector<int> positions = parallel.host.positions();
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), parallel.list.count());
}

TEST_P(ParallelApply, ResolvedGivesTheSerialResult) {
    const Layout layout = GetParam().make();
    ListRun serial(layout), parallel(layout);
    serial.applyResolved(Never);
    parallel.applyResolved(0);
    const Outcome expected = serial.outcome();
    EXPECT_EQ(tempMarkedOutcome(parallel.outcome()), tempMarkedOutcome(expected));
    EXPECT_EQ(parallel.journalled(), serial.journalled());
    EXPECT_GT(std::count(expected.reports.begin(), expected.reports.end(), "Renamed successfully"),
              std::count(expected.reports.begin(), expected.reports.end(), "File allready exists"));
}

TEST_P(ParallelApply, UndoGivesTheStartBack) {
    const Layout layout = GetParam().make();
    ListRun serial(layout), parallel(layout);
    const Snapshot before = serial.outcome().disk;
    serial.applyResolved(Never);
    parallel.applyResolved(0);
    serial.undoBatch(Never);
    parallel.undoBatch(0);
    const Outcome expected = serial.outcome();
    EXPECT_EQ(expected.disk, before);
    // Every entry follows its file back to the name it was listed under.
    for (std::size_t i = 0; i < layout.entries.size(); ++i)
        ASSERT_EQ(expected.originals[i], layout.entries[i].oldName) << i;
    EXPECT_EQ(parallel.outcome(), expected);
    EXPECT_EQ(parallel.journalled(), serial.journalled());
}

TEST_P(ParallelApply, GroupsByDirectory) {
    const Layout layout = GetParam().make();
    const ListRun run(layout);
    const std::vector<FolderGroup> groups = groupByFolder(run.list, 0);
    ASSERT_EQ(groups.size(), layout.groups);
    std::vector<int> all;
    for (const FolderGroup& group : groups) {
        EXPECT_TRUE(std::is_sorted(group.begin(), group.end()));
        all.insert(all.end(), group.begin(), group.end());
    }
    std::sort(all.begin(), all.end());
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i], static_cast<int>(i));
    EXPECT_TRUE(groupByFolder(run.list, layout.entries.size() + 1).empty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, ParallelApply, ::testing::ValuesIn(LayoutCases),
                         [](const auto& info) {
                             std::string name = info.param.title;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(ParallelApplyGroups, FolderEntryOfAListedFolderKeepsOneThread) {
    // Renaming "sub" moves the files listed below it: the order of the list decides.
    Layout layout;
    layout.files = {"top/file", "top/sub/inner", "other/x"};
    layout.entries = {
        {"top/", "sub", "sub2"}, {"top/sub/", "inner", "inner2"}, {"other/", "x", "y"}};
    ListRun run(layout);
    EXPECT_TRUE(groupByFolder(run.list, 0).empty());
    layout.entries[0] = {"top/", "file", "sub"}; // the new name counts as much
    ListRun onto(layout);
    EXPECT_TRUE(groupByFolder(onto.list, 0).empty());
    layout.entries[0] = {"top/", "file", "file2"};
    ListRun apart(layout);
    EXPECT_EQ(groupByFolder(apart.list, 0).size(), 3u);
}

TEST(ParallelApplyGroups, ThreadsOnlyForLargeBatchesOfSeveralFolders) {
    EXPECT_EQ(folderThreads(100, 10, 4096), 1);
    EXPECT_EQ(folderThreads(100000, 1, 4096), 1);
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    EXPECT_EQ(folderThreads(100000, 3, 4096), std::min(3, cores));
    EXPECT_LE(folderThreads(100000, 1000, 4096), 8);
}

TEST(ParallelApplyStop, LeavesTheEntriesNotReached) {
    Layout layout;
    constexpr int Folders = 10, PerFolder = 30, StopAt = 97;
    for (int i = 0; i < PerFolder; ++i)
        for (int f = 0; f < Folders; ++f) {
            const std::string folder = "f" + std::to_string(f) + "/";
            layout.files.push_back(folder + "n" + std::to_string(i));
            layout.entries.push_back({folder, "n" + std::to_string(i), "m" + std::to_string(i)});
        }
    ListRun run(layout);
    run.list.setReport(0, U"earlier report");
    run.apply(0, [](ApplyWorker& worker) {
        worker.setBeforeEntry([&worker](int reached) {
            if (reached == StopAt)
                worker.terminate();
        });
    });
    const Outcome after = run.outcome();
    int renamed = 0;
    std::vector<bool> folderStopped(Folders, false);
    for (int i = 0; i < run.list.count(); ++i) {
        const int f = i % Folders;
        const ListedEntry& entry = layout.entries[static_cast<std::size_t>(i)];
        const bool done = after.reports[i] == "Renamed successfully";
        // Within a folder the entries renamed come first, in list order.
        EXPECT_FALSE(done && folderStopped[f]) << i;
        if (!done) {
            folderStopped[f] = true;
            EXPECT_EQ(after.originals[i], entry.oldName);
            EXPECT_EQ(after.reports[i], i == 0 ? "earlier report" : "");
        }
        renamed += done ? 1 : 0;
        const std::string onDisk = entry.folder + (done ? entry.newName : entry.oldName);
        EXPECT_EQ(after.disk.count(onDisk), 1u) << onDisk;
    }
    EXPECT_EQ(renamed, StopAt);
    EXPECT_EQ(after.disk.size(), layout.files.size() + Folders);
}

} // namespace
