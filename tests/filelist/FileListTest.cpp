#include "filelist/FileList.h"

#include "ListTestSupport.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <unistd.h>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::filelist;

using namespace listtest;

namespace {

class FileListTest : public ::testing::Test {
protected:
    TempFolder m_tmp;
    FileList m_list;
};

// The Size column formats it (tests/ui/FileListModelTest); the list keeps every bit of it.
TEST_F(FileListTest, SizeIsKeptWhole) {
    for (const std::uint64_t size : {0ULL, 999ULL, 1000ULL, 1234567ULL, 4294967296ULL,
                                     5368709120ULL, 18446744073709551615ULL}) {
        const Text path = fromUtf8(m_tmp.write("f" + std::to_string(m_list.count())));
        ASSERT_TRUE(m_list.addEntry(path, -1, size));
        const int last = m_list.count() - 1;
        EXPECT_EQ(m_list.size(last), size);
        EXPECT_EQ(m_list.entry(last)->size, size);
    }
}

TEST_F(FileListTest, AddSplitsAtTheLastSlashOnly) {
    const struct {
        TextView path;
        TextView name;
        TextView folder;
    } cases[] = {
        {U"/music/a/Song.mp3", U"Song.mp3", U"/music/a/"},
        {U"/music/c:d.mp3", U"c:d.mp3", U"/music/"},
        {U"/top.txt", U"top.txt", U"/"},
        {U"/x/y\\z.txt", U"y\\z.txt", U"/x/"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(m_list.addEntry(c.path, -1, 1));
        const std::optional<FileEntry> e = m_list.entry(m_list.count() - 1);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->name, c.name);
        EXPECT_EQ(e->originalName, c.name);
        EXPECT_EQ(e->folderText(), c.folder);
        EXPECT_EQ(e->report, U"");
        EXPECT_EQ(e->stateImage, StateImage::None);
        EXPECT_FALSE(e->selected);
        EXPECT_FALSE(e->tagRecord);
        EXPECT_EQ(m_list.entryPath(m_list.count() - 1), c.path);
    }
}

TEST_F(FileListTest, EntryPathsJoinFolderAndNames) {
    m_list.addEntry(U"/a.txt", -1, 0);
    m_list.addEntry(U"/music/b.mp3", -1, 0);
    m_list.setName(1, U"c.mp3");
    EXPECT_EQ(m_list.entryPath(0), U"/a.txt");
    EXPECT_EQ(m_list.entryPath(1), U"/music/c.mp3");
    EXPECT_EQ(m_list.entryOriginalPath(1), U"/music/b.mp3");
    EXPECT_EQ(m_list.entryPath(2), U"");
    EXPECT_EQ(m_list.entryOriginalPath(-1), U"");
    EXPECT_EQ(joinPath(U"/x", U"y"), U"/x/y");
}

TEST_F(FileListTest, EntriesShareTheirFolderText) {
    m_list.addEntry(U"/m/a", -1, 0);
    m_list.addEntry(U"/m/b", -1, 0);
    m_list.addEntry(U"/n/c", -1, 0);
    EXPECT_EQ(m_list.entry(0)->folder.get(), m_list.entry(1)->folder.get());
    EXPECT_NE(m_list.entry(1)->folder.get(), m_list.entry(2)->folder.get());
}

// The already-listed rule, over a list holding /a/song.MP3 (proposed name x.mp3), /a/Other and
// /b/Third, in that order.
TEST_F(FileListTest, AlreadyListedTestsOriginalNamesAmongTheFirstLimitEntries) {
    const struct {
        TextView path;
        int limit;
        bool added;
        const char* why;
    } cases[] = {
        {U"/a/song.MP3", -1, false, "same folder and name"},
        {U"/a/Song.mp3", -1, true, "names differ in case: another file on Linux"},
        {U"/A/song.MP3", -1, true, "folders differ in case"},
        {U"/c/song.MP3", -1, true, "another folder"},
        {U"/a/x.mp3", -1, true, "only original names count"},
        {U"/a/song.MP3", 0, true, "limit 0 tests nothing"},
        {U"/a/song.MP3", 1, false, "first entry examined"},
        {U"/b/Third", 2, true, "third entry not examined"},
        {U"/b/Third", 3, false, "third entry examined"},
        {U"/b/Third", 100, false, "limit past the end examines all"},
    };
    for (const auto& c : cases) {
        FileList fresh;
        fresh.addEntry(U"/a/song.MP3", -1, 0);
        fresh.addEntry(U"/a/Other", -1, 0);
        fresh.addEntry(U"/b/Third", -1, 0);
        fresh.setName(0, U"x.mp3");
        EXPECT_EQ(fresh.addEntry(c.path, c.limit, 0), c.added) << c.why;
        EXPECT_EQ(fresh.count(), c.added ? 4 : 3) << c.why;
    }
}

TEST_F(FileListTest, AlreadyListedFollowsTheListAsItChanges) {
    m_list.addEntry(U"/a/one", -1, 0);
    m_list.addEntry(U"/a/two", -1, 0);
    EXPECT_TRUE(m_list.isDuplicateEntry(U"one", U"/a/", 2));
    // One add operation: files it added are not tested against, whatever it adds.
    EXPECT_TRUE(m_list.addEntry(U"/a/three", 2, 0));
    EXPECT_TRUE(m_list.addEntry(U"/a/three", 2, 0));
    EXPECT_FALSE(m_list.addEntry(U"/a/two", 2, 0));
    EXPECT_TRUE(m_list.isDuplicateEntry(U"three", U"/a/", -1));
    // A rename on disk makes the new name the listed one.
    m_list.setOriginalName(0, U"uno");
    EXPECT_FALSE(m_list.isDuplicateEntry(U"one", U"/a/", -1));
    EXPECT_TRUE(m_list.isDuplicateEntry(U"uno", U"/a/", -1));
    // Removing and sorting move entries out of and into the first limit.
    m_list.deleteEntry(0);
    EXPECT_FALSE(m_list.isDuplicateEntry(U"uno", U"/a/", -1));
    EXPECT_TRUE(m_list.isDuplicateEntry(U"two", U"/a/", 1));
    m_list.sort(ListColumn::Name, true); // three, three, two
    EXPECT_FALSE(m_list.isDuplicateEntry(U"two", U"/a/", 1));
    EXPECT_TRUE(m_list.isDuplicateEntry(U"three", U"/a/", 1));
    FileList empty;
    EXPECT_FALSE(empty.isDuplicateEntry(U"x", U"/", -1));
}

TEST_F(FileListTest, DeleteEntrySelectsTheEntryThatMovesUp) {
    const struct {
        int deleted;
        std::vector<int> selectedBefore;
        std::vector<Text> namesAfter;
        std::vector<int> selectedAfter;
    } cases[] = {
        {2, {}, {U"a", U"b", U"d", U"e"}, {2}},        {2, {0}, {U"a", U"b", U"d", U"e"}, {0, 2}},
        {4, {}, {U"a", U"b", U"c", U"d"}, {}},         {0, {4}, {U"b", U"c", U"d", U"e"}, {0, 3}},
        {5, {1}, {U"a", U"b", U"c", U"d", U"e"}, {1}}, {-1, {}, {U"a", U"b", U"c", U"d", U"e"}, {}},
    };
    for (const auto& c : cases) {
        FileList fresh;
        for (TextView name : {U"a", U"b", U"c", U"d", U"e"})
            fresh.addEntry(U"/f/" + Text(name), -1, 0);
        for (int i : c.selectedBefore)
            fresh.setSelected(i, true);
        fresh.deleteEntry(c.deleted);
        EXPECT_EQ(names(fresh), c.namesAfter) << c.deleted;
        EXPECT_EQ(selected(fresh), c.selectedAfter) << c.deleted;
    }
}

TEST_F(FileListTest, CurrentIndexIsTheFirstSelectedEntry) {
    for (int i = 0; i < 5000; ++i)
        m_list.addEntry(U"/f/" + fromAscii(std::to_string(i)), 0, 0);
    const struct {
        int index;
        bool selected;
        int current;
        int count;
    } steps[] = {
        {4100, true, 4100, 1},  {3000, true, 3000, 2}, {3000, true, 3000, 2},
        {3000, false, 4100, 1}, {4999, true, 4100, 2}, {4100, false, 4999, 1},
        {0, true, 0, 2},        {0, false, 4999, 1},   {4999, false, -1, 0},
    };
    for (const auto& s : steps) {
        m_list.setSelected(s.index, s.selected);
        EXPECT_EQ(m_list.currentIndex(), s.current) << s.index << " " << s.selected;
        EXPECT_EQ(m_list.selectedCount(), s.count);
    }
    m_list.setSelectedRange(2000, 2100, true);
    m_list.deleteEntries({0, 1, 2});
    EXPECT_EQ(m_list.currentIndex(), 0); // the entry after the removed ones
    EXPECT_EQ(m_list.selectedCount(), 102);
    m_list.clearSelection();
    m_list.setSelected(4996, true);
    EXPECT_EQ(m_list.currentIndex(), 4996);
}

TEST_F(FileListTest, SettersChangeOnlyTheirFieldAndIgnoreBadIndexes) {
    m_list.addEntry(U"/f/a.mp3", -1, 10);
    m_list.setName(0, U"b.mp3");
    m_list.setReport(0, U"r");
    m_list.setStateImage(0, StateImage::Unchanged);
    EXPECT_EQ(m_list.entry(0)->report, U"r");
    EXPECT_EQ(m_list.entry(0)->stateImage, StateImage::Unchanged);
    m_list.setReport(0, U"done", StateImage::Done);
    for (int bad : {-1, 1}) {
        m_list.setName(bad, U"x");
        m_list.setReport(bad, U"x", StateImage::Failed);
        m_list.setSelected(bad, true);
        m_list.setWorkPart(bad, WorkMode::Whole, U"x");
        EXPECT_EQ(m_list.name(bad), U"");
        EXPECT_FALSE(m_list.entry(bad));
        EXPECT_EQ(m_list.idAt(bad), NoEntry);
    }
    const FileEntry row = *m_list.entry(0);
    EXPECT_EQ(row.name, U"b.mp3");
    EXPECT_EQ(row.originalName, U"a.mp3");
    EXPECT_EQ(row.folderText(), U"/f/");
    EXPECT_EQ(row.size, 10u);
    EXPECT_EQ(row.report, U"done");
    EXPECT_EQ(row.stateImage, StateImage::Done);
    EXPECT_EQ(m_list.selectedCount(), 0);
}

TEST_F(FileListTest, IdentitySurvivesSortingAndIsNeverReused) {
    for (TextView name : {U"c", U"a", U"b"})
        m_list.addEntry(U"/f/" + Text(name), -1, 0);
    const EntryId c = m_list.idAt(0);
    m_list.sort(ListColumn::Name, true);
    EXPECT_EQ(m_list.indexOf(c), 2);
    EXPECT_EQ(m_list.name(m_list.indexOf(c)), U"c");
    m_list.deleteEntry(2);
    EXPECT_EQ(m_list.indexOf(c), -1);
    m_list.addEntry(U"/f/d", -1, 0);
    EXPECT_NE(m_list.idAt(2), c);
}

TEST_F(FileListTest, FileCountTexts) {
    const struct {
        int count;
        TextView text;
    } cases[] = {{0, U"No files"}, {1, U"1 files"}, {2, U"2 files"}, {1000000, U"1000000 files"}};
    for (const auto& c : cases)
        EXPECT_EQ(fileCountText(c.count), c.text);
}

TEST_F(FileListTest, ObserverHearsEachChangeFromItsThread) {
    RecordingObserver seen;
    m_list.setObserver(&seen);
    m_list.addEntry(U"/f/a", -1, 0);
    m_list.addEntry(U"/f/b", -1, 0);
    m_list.addEntry(U"/f/b", -1, 0); // already listed: nothing
    m_list.setReport(1, U"r", StateImage::Done);
    m_list.setSelected(0, true);
    m_list.setSelected(0, true); // no change: nothing
    m_list.deleteEntry(0);
    m_list.updateFileCount();
    const std::vector<Note> expected = {
        {Note::Appended, 0, 1}, {Note::Count, 1},        {Note::Appended, 1, 1},
        {Note::Count, 2},       {Note::Changed, 1, 1},   {Note::Selection, 0, 0},
        {Note::Removed, 0, 1},  {Note::Selection, 0, 0}, {Note::Count, 1},
        {Note::Count, 1},
    };
    EXPECT_EQ(seen.notes, expected);
    m_list.setObserver(nullptr);
}

// The scope's batch as the observer hands it on (the window's model: tests/ui/FileListModelTest).
TEST_F(FileListTest, UpdateScopeSendsOneNotificationPerKind) {
    for (int i = 0; i < 10; ++i)
        m_list.addEntry(U"/f/" + fromAscii(std::to_string(i)), -1, 0);
    RecordingObserver seen;
    m_list.setObserver(&seen);
    {
        FileList::UpdateScope scope(m_list);
        m_list.setReport(7, U"x");
        {
            FileList::UpdateScope nested(m_list);
            m_list.setName(2, U"y");
            m_list.setSelected(5, true);
        }
        EXPECT_TRUE(seen.notes.empty());
        m_list.setSelected(3, true);
        m_list.setStateImage(4, StateImage::Failed);
    }
    EXPECT_EQ(seen.notes, (std::vector<Note>{{Note::Changed, 2, 7}, {Note::Selection, 3, 5}}));

    seen.notes.clear();
    {
        FileList::UpdateScope scope(m_list);
        m_list.setReport(1, U"x");
        m_list.deleteEntry(0);
        m_list.deleteEntry(0);
        m_list.addEntry(U"/f/new", -1, 0);
    }
    EXPECT_EQ(seen.notes, (std::vector<Note>{{Note::Reset}, {Note::Count, 9}}));
    m_list.setObserver(nullptr);
}

// A worker fills and changes the list while the window's thread reads rows and changes the
// selection, as during an add or rename run (run under the thread sanitizer too).
TEST_F(FileListTest, WorkerWritesWhileTheWindowReads) {
    struct LockedObserver : RecordingObserver {
        std::mutex mutex;
        std::vector<int> appended; // first rows, in arrival order, from the worker
        void rowsAppended(int first, int) override {
            std::lock_guard lock(mutex);
            appended.push_back(first);
        }
        void rowsChanged(int, int) override {}
        void selectionChanged(int, int) override {}
        void fileCountChanged(int) override {}
    } seen;
    m_list.setObserver(&seen);
    constexpr int files = 3000;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < files; ++i) {
            m_list.addEntry(U"/w/" + fromAscii(std::to_string(i)), 0, i);
            m_list.setReport(i, U"seen", StateImage::Unchanged);
            if (m_list.isSelected(i / 2))
                m_list.setWorkPart(i / 2, WorkMode::Extension, U"sel");
        }
        done = true;
    });
    int reads = 0;
    while (!done || reads == 0) {
        const int count = m_list.count();
        for (int i = std::max(0, count - 50); i < count; ++i) {
            const std::optional<FileEntry> row = m_list.entry(i);
            ASSERT_TRUE(row);
            ASSERT_FALSE(row->name.empty());
            m_list.setSelected(i, i % 3 == 0);
        }
        m_list.currentIndex();
        ++reads;
    }
    worker.join();
    m_list.setObserver(nullptr);
    ASSERT_EQ(m_list.count(), files);
    for (int i = 0; i < files; ++i)
        EXPECT_EQ(m_list.report(i), U"seen");
    ASSERT_EQ(seen.appended.size(), static_cast<std::size_t>(files));
    for (int i = 0; i < files; ++i)
        EXPECT_EQ(seen.appended[static_cast<std::size_t>(i)], i);
}

} // namespace

namespace {

// An outcome lands in one write and one notification; an index that has gone takes nothing.
TEST(EntryOutcome, WritesEveryFieldOnceAndNothingOutsideTheList) {
    FileList m_list;
    m_list.addEntry(U"/f/song.mp3", -1, 0);
    ASSERT_TRUE(m_list.isDuplicateEntry(U"song.mp3", U"/f/", -1)); // the index is built
    RecordingObserver seen;
    m_list.setObserver(&seen);
    EntryOutcome outcome(U"done", StateImage::Done);
    outcome.name = U"a.b";
    outcome.workPart = U"x";
    outcome.workMode = WorkMode::Name;
    outcome.originalName = U"moved.mp3";
    m_list.writeOutcome(0, outcome);
    m_list.writeOutcome(1, outcome);
    m_list.writeOutcome(-1, outcome);
    m_list.setObserver(nullptr);
    EXPECT_EQ(seen.notes, (std::vector<Note>{{Note::Changed, 0, 0}}));
    EXPECT_EQ(m_list.name(0), U"x.b"); // the work part of the name just written
    EXPECT_EQ(m_list.originalName(0), U"moved.mp3");
    EXPECT_EQ(m_list.report(0), U"done");
    EXPECT_EQ(m_list.stateImage(0), StateImage::Done);
    // The already-listed index follows the new original name.
    EXPECT_TRUE(m_list.isDuplicateEntry(U"moved.mp3", U"/f/", -1));
    EXPECT_FALSE(m_list.isDuplicateEntry(U"song.mp3", U"/f/", -1));

    EntrySnapshot snapshot = m_list.snapshot(0);
    EXPECT_EQ(snapshot.id, m_list.idAt(0));
    EXPECT_EQ(snapshot.name, U"x.b");
    EXPECT_EQ(snapshot.folderText(), U"/f/");
    EXPECT_FALSE(m_list.snapshot(1, snapshot));
    EXPECT_EQ(snapshot.id, NoEntry);
}

TEST_F(FileListTest, SnapshotsOfManyIndexesAreTheSingleOnes) {
    for (const char32_t* path : {U"/f/a.mp3", U"/g/b.mp3", U"/f/c.mp3"})
        ASSERT_TRUE(m_list.addEntry(path, -1, 0));
    m_list.setName(2, U"new.mp3");
    const std::vector<int> indexes = {2, 0, 7, 1, -1, 2};
    std::vector<EntrySnapshot> taken(indexes.size());
    m_list.snapshots(indexes.data(), indexes.size(), taken.data());
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        const EntrySnapshot one = m_list.snapshot(indexes[i]);
        EXPECT_EQ(taken[i].id, one.id) << i;
        EXPECT_EQ(taken[i].name, one.name) << i;
        EXPECT_EQ(taken[i].originalName, one.originalName) << i;
        if (one.id != NoEntry) {
            EXPECT_EQ(taken[i].folderText(), one.folderText()) << i;
        }
    }
    EXPECT_EQ(taken[0].name, U"new.mp3");
    EXPECT_EQ(taken[2].id, NoEntry);
    EXPECT_EQ(taken[3].folderText(), U"/g/");
}

} // namespace
