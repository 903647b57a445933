#include "filelist/FileList.h"

#include "ListTestSupport.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <unistd.h>

using namespace listtest;

namespace {

class FileListTest : public ::testing::Test {
protected:
    TTempFolder tmp;
    TFileList list;
};

// The Size column formats it (tests/ui/FileListModelTest); the list keeps every bit of it.
TEST_F(FileListTest, SizeIsKeptWhole) {
    for (const std::uint64_t size : {0ULL, 999ULL, 1000ULL, 1234567ULL, 4294967296ULL,
                                     5368709120ULL, 18446744073709551615ULL}) {
        const TText path = FromUtf8(tmp.Write("f" + std::to_string(list.Count())));
        ASSERT_TRUE(list.AddEntry(path, -1, size));
        const int last = list.Count() - 1;
        EXPECT_EQ(list.Size(last), size);
        EXPECT_EQ(list.Entry(last)->Size, size);
    }
}

TEST_F(FileListTest, AddSplitsAtTheLastSlashOnly) {
    const struct {
        TTextView path;
        TTextView name;
        TTextView folder;
    } cases[] = {
        {U"/music/a/Song.mp3", U"Song.mp3", U"/music/a/"},
        {U"/music/c:d.mp3", U"c:d.mp3", U"/music/"},
        {U"/top.txt", U"top.txt", U"/"},
        {U"/x/y\\z.txt", U"y\\z.txt", U"/x/"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(list.AddEntry(c.path, -1, 1));
        const std::optional<FileEntry> e = list.Entry(list.Count() - 1);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Name, c.name);
        EXPECT_EQ(e->OriginalName, c.name);
        EXPECT_EQ(e->FolderText(), c.folder);
        EXPECT_EQ(e->Report, U"");
        EXPECT_EQ(e->StateImage, TStateImage::None);
        EXPECT_FALSE(e->Selected);
        EXPECT_FALSE(e->TagRecord);
        EXPECT_EQ(list.EntryPath(list.Count() - 1), c.path);
    }
}

TEST_F(FileListTest, EntryPathsJoinFolderAndNames) {
    list.AddEntry(U"/a.txt", -1, 0);
    list.AddEntry(U"/music/b.mp3", -1, 0);
    list.SetName(1, U"c.mp3");
    EXPECT_EQ(list.EntryPath(0), U"/a.txt");
    EXPECT_EQ(list.EntryPath(1), U"/music/c.mp3");
    EXPECT_EQ(list.EntryOriginalPath(1), U"/music/b.mp3");
    EXPECT_EQ(list.EntryPath(2), U"");
    EXPECT_EQ(list.EntryOriginalPath(-1), U"");
    EXPECT_EQ(JoinPath(U"/x", U"y"), U"/x/y");
}

TEST_F(FileListTest, EntriesShareTheirFolderText) {
    list.AddEntry(U"/m/a", -1, 0);
    list.AddEntry(U"/m/b", -1, 0);
    list.AddEntry(U"/n/c", -1, 0);
    EXPECT_EQ(list.Entry(0)->Folder.get(), list.Entry(1)->Folder.get());
    EXPECT_NE(list.Entry(1)->Folder.get(), list.Entry(2)->Folder.get());
}

// The already-listed rule, over a list holding /a/song.MP3 (proposed name x.mp3), /a/Other and
// /b/Third, in that order.
TEST_F(FileListTest, AlreadyListedTestsOriginalNamesAmongTheFirstLimitEntries) {
    const struct {
        TTextView path;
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
        TFileList fresh;
        fresh.AddEntry(U"/a/song.MP3", -1, 0);
        fresh.AddEntry(U"/a/Other", -1, 0);
        fresh.AddEntry(U"/b/Third", -1, 0);
        fresh.SetName(0, U"x.mp3");
        EXPECT_EQ(fresh.AddEntry(c.path, c.limit, 0), c.added) << c.why;
        EXPECT_EQ(fresh.Count(), c.added ? 4 : 3) << c.why;
    }
}

TEST_F(FileListTest, AlreadyListedFollowsTheListAsItChanges) {
    list.AddEntry(U"/a/one", -1, 0);
    list.AddEntry(U"/a/two", -1, 0);
    EXPECT_TRUE(list.IsDuplicateEntry(U"one", U"/a/", 2));
    // One add operation: files it added are not tested against, whatever it adds.
    EXPECT_TRUE(list.AddEntry(U"/a/three", 2, 0));
    EXPECT_TRUE(list.AddEntry(U"/a/three", 2, 0));
    EXPECT_FALSE(list.AddEntry(U"/a/two", 2, 0));
    EXPECT_TRUE(list.IsDuplicateEntry(U"three", U"/a/", -1));
    // A rename on disk makes the new name the listed one.
    list.SetOriginalName(0, U"uno");
    EXPECT_FALSE(list.IsDuplicateEntry(U"one", U"/a/", -1));
    EXPECT_TRUE(list.IsDuplicateEntry(U"uno", U"/a/", -1));
    // Removing and sorting move entries out of and into the first limit.
    list.DeleteEntry(0);
    EXPECT_FALSE(list.IsDuplicateEntry(U"uno", U"/a/", -1));
    EXPECT_TRUE(list.IsDuplicateEntry(U"two", U"/a/", 1));
    list.Sort(TListColumn::Name, true); // three, three, two
    EXPECT_FALSE(list.IsDuplicateEntry(U"two", U"/a/", 1));
    EXPECT_TRUE(list.IsDuplicateEntry(U"three", U"/a/", 1));
    TFileList empty;
    EXPECT_FALSE(empty.IsDuplicateEntry(U"x", U"/", -1));
}

TEST_F(FileListTest, DeleteEntrySelectsTheEntryThatMovesUp) {
    const struct {
        int deleted;
        std::vector<int> selectedBefore;
        std::vector<TText> namesAfter;
        std::vector<int> selectedAfter;
    } cases[] = {
        {2, {}, {U"a", U"b", U"d", U"e"}, {2}},        {2, {0}, {U"a", U"b", U"d", U"e"}, {0, 2}},
        {4, {}, {U"a", U"b", U"c", U"d"}, {}},         {0, {4}, {U"b", U"c", U"d", U"e"}, {0, 3}},
        {5, {1}, {U"a", U"b", U"c", U"d", U"e"}, {1}}, {-1, {}, {U"a", U"b", U"c", U"d", U"e"}, {}},
    };
    for (const auto& c : cases) {
        TFileList fresh;
        for (TTextView name : {U"a", U"b", U"c", U"d", U"e"})
            fresh.AddEntry(U"/f/" + TText(name), -1, 0);
        for (int i : c.selectedBefore)
            fresh.SetSelected(i, true);
        fresh.DeleteEntry(c.deleted);
        EXPECT_EQ(Names(fresh), c.namesAfter) << c.deleted;
        EXPECT_EQ(Selected(fresh), c.selectedAfter) << c.deleted;
    }
}

TEST_F(FileListTest, CurrentIndexIsTheFirstSelectedEntry) {
    for (int i = 0; i < 5000; ++i)
        list.AddEntry(U"/f/" + FromAscii(std::to_string(i)), 0, 0);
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
        list.SetSelected(s.index, s.selected);
        EXPECT_EQ(list.CurrentIndex(), s.current) << s.index << " " << s.selected;
        EXPECT_EQ(list.SelectedCount(), s.count);
    }
    list.SetSelectedRange(2000, 2100, true);
    list.DeleteEntries({0, 1, 2});
    EXPECT_EQ(list.CurrentIndex(), 0); // the entry after the removed ones
    EXPECT_EQ(list.SelectedCount(), 102);
    list.ClearSelection();
    list.SetSelected(4996, true);
    EXPECT_EQ(list.CurrentIndex(), 4996);
}

TEST_F(FileListTest, SettersChangeOnlyTheirFieldAndIgnoreBadIndexes) {
    list.AddEntry(U"/f/a.mp3", -1, 10);
    list.SetName(0, U"b.mp3");
    list.SetReport(0, U"r");
    list.SetStateImage(0, TStateImage::Unchanged);
    EXPECT_EQ(list.Entry(0)->Report, U"r");
    EXPECT_EQ(list.Entry(0)->StateImage, TStateImage::Unchanged);
    list.SetReport(0, U"done", TStateImage::Done);
    for (int bad : {-1, 1}) {
        list.SetName(bad, U"x");
        list.SetReport(bad, U"x", TStateImage::Failed);
        list.SetSelected(bad, true);
        list.SetWorkPart(bad, TWorkMode::Whole, U"x");
        EXPECT_EQ(list.Name(bad), U"");
        EXPECT_FALSE(list.Entry(bad));
        EXPECT_EQ(list.IdAt(bad), NoEntry);
    }
    const FileEntry row = *list.Entry(0);
    EXPECT_EQ(row.Name, U"b.mp3");
    EXPECT_EQ(row.OriginalName, U"a.mp3");
    EXPECT_EQ(row.FolderText(), U"/f/");
    EXPECT_EQ(row.Size, 10u);
    EXPECT_EQ(row.Report, U"done");
    EXPECT_EQ(row.StateImage, TStateImage::Done);
    EXPECT_EQ(list.SelectedCount(), 0);
}

TEST_F(FileListTest, IdentitySurvivesSortingAndIsNeverReused) {
    for (TTextView name : {U"c", U"a", U"b"})
        list.AddEntry(U"/f/" + TText(name), -1, 0);
    const TEntryId c = list.IdAt(0);
    list.Sort(TListColumn::Name, true);
    EXPECT_EQ(list.IndexOf(c), 2);
    EXPECT_EQ(list.Name(list.IndexOf(c)), U"c");
    list.DeleteEntry(2);
    EXPECT_EQ(list.IndexOf(c), -1);
    list.AddEntry(U"/f/d", -1, 0);
    EXPECT_NE(list.IdAt(2), c);
}

TEST_F(FileListTest, FileCountTexts) {
    const struct {
        int count;
        TTextView text;
    } cases[] = {{0, U"No files"}, {1, U"1 files"}, {2, U"2 files"}, {1000000, U"1000000 files"}};
    for (const auto& c : cases)
        EXPECT_EQ(FileCountText(c.count), c.text);
}

TEST_F(FileListTest, ObserverHearsEachChangeFromItsThread) {
    TRecordingObserver seen;
    list.SetObserver(&seen);
    list.AddEntry(U"/f/a", -1, 0);
    list.AddEntry(U"/f/b", -1, 0);
    list.AddEntry(U"/f/b", -1, 0); // already listed: nothing
    list.SetReport(1, U"r", TStateImage::Done);
    list.SetSelected(0, true);
    list.SetSelected(0, true); // no change: nothing
    list.DeleteEntry(0);
    list.UpdateFileCount();
    const std::vector<TNote> expected = {
        {TNote::Appended, 0, 1}, {TNote::Count, 1},        {TNote::Appended, 1, 1},
        {TNote::Count, 2},       {TNote::Changed, 1, 1},   {TNote::Selection, 0, 0},
        {TNote::Removed, 0, 1},  {TNote::Selection, 0, 0}, {TNote::Count, 1},
        {TNote::Count, 1},
    };
    EXPECT_EQ(seen.Notes, expected);
    list.SetObserver(nullptr);
}

// The scope's batch as the observer hands it on (the window's model: tests/ui/FileListModelTest).
TEST_F(FileListTest, UpdateScopeSendsOneNotificationPerKind) {
    for (int i = 0; i < 10; ++i)
        list.AddEntry(U"/f/" + FromAscii(std::to_string(i)), -1, 0);
    TRecordingObserver seen;
    list.SetObserver(&seen);
    {
        TFileList::TUpdateScope scope(list);
        list.SetReport(7, U"x");
        {
            TFileList::TUpdateScope nested(list);
            list.SetName(2, U"y");
            list.SetSelected(5, true);
        }
        EXPECT_TRUE(seen.Notes.empty());
        list.SetSelected(3, true);
        list.SetStateImage(4, TStateImage::Failed);
    }
    EXPECT_EQ(seen.Notes, (std::vector<TNote>{{TNote::Changed, 2, 7}, {TNote::Selection, 3, 5}}));

    seen.Notes.clear();
    {
        TFileList::TUpdateScope scope(list);
        list.SetReport(1, U"x");
        list.DeleteEntry(0);
        list.DeleteEntry(0);
        list.AddEntry(U"/f/new", -1, 0);
    }
    EXPECT_EQ(seen.Notes, (std::vector<TNote>{{TNote::Reset}, {TNote::Count, 9}}));
    list.SetObserver(nullptr);
}

// A worker fills and changes the list while the window's thread reads rows and changes the
// selection, as during an add or rename run (run under the thread sanitizer too).
TEST_F(FileListTest, WorkerWritesWhileTheWindowReads) {
    struct TLockedObserver : TRecordingObserver {
        std::mutex Mutex;
        std::vector<int> Appended; // first rows, in arrival order, from the worker
        void RowsAppended(int first, int) override {
            std::lock_guard lock(Mutex);
            Appended.push_back(first);
        }
        void RowsChanged(int, int) override {}
        void SelectionChanged(int, int) override {}
        void FileCountChanged(int) override {}
    } seen;
    list.SetObserver(&seen);
    constexpr int Files = 3000;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < Files; ++i) {
            list.AddEntry(U"/w/" + FromAscii(std::to_string(i)), 0, i);
            list.SetReport(i, U"seen", TStateImage::Unchanged);
            if (list.IsSelected(i / 2))
                list.SetWorkPart(i / 2, TWorkMode::Extension, U"sel");
        }
        done = true;
    });
    int reads = 0;
    while (!done || reads == 0) {
        const int count = list.Count();
        for (int i = std::max(0, count - 50); i < count; ++i) {
            const std::optional<FileEntry> row = list.Entry(i);
            ASSERT_TRUE(row);
            ASSERT_FALSE(row->Name.empty());
            list.SetSelected(i, i % 3 == 0);
        }
        list.CurrentIndex();
        ++reads;
    }
    worker.join();
    list.SetObserver(nullptr);
    ASSERT_EQ(list.Count(), Files);
    for (int i = 0; i < Files; ++i)
        EXPECT_EQ(list.Report(i), U"seen");
    ASSERT_EQ(seen.Appended.size(), static_cast<std::size_t>(Files));
    for (int i = 0; i < Files; ++i)
        EXPECT_EQ(seen.Appended[static_cast<std::size_t>(i)], i);
}

} // namespace

namespace {

// An outcome lands in one write and one notification; an index that has gone takes nothing.
TEST(EntryOutcome, WritesEveryFieldOnceAndNothingOutsideTheList) {
    TFileList list;
    list.AddEntry(U"/f/song.mp3", -1, 0);
    ASSERT_TRUE(list.IsDuplicateEntry(U"song.mp3", U"/f/", -1)); // the index is built
    TRecordingObserver seen;
    list.SetObserver(&seen);
    TEntryOutcome outcome(U"done", TStateImage::Done);
    outcome.Name = U"a.b";
    outcome.WorkPart = U"x";
    outcome.WorkMode = TWorkMode::Name;
    outcome.OriginalName = U"moved.mp3";
    list.WriteOutcome(0, outcome);
    list.WriteOutcome(1, outcome);
    list.WriteOutcome(-1, outcome);
    list.SetObserver(nullptr);
    EXPECT_EQ(seen.Notes, (std::vector<TNote>{{TNote::Changed, 0, 0}}));
    EXPECT_EQ(list.Name(0), U"x.b"); // the work part of the name just written
    EXPECT_EQ(list.OriginalName(0), U"moved.mp3");
    EXPECT_EQ(list.Report(0), U"done");
    EXPECT_EQ(list.StateImage(0), TStateImage::Done);
    // The already-listed index follows the new original name.
    EXPECT_TRUE(list.IsDuplicateEntry(U"moved.mp3", U"/f/", -1));
    EXPECT_FALSE(list.IsDuplicateEntry(U"song.mp3", U"/f/", -1));

    TEntrySnapshot snapshot = list.Snapshot(0);
    EXPECT_EQ(snapshot.Id, list.IdAt(0));
    EXPECT_EQ(snapshot.Name, U"x.b");
    EXPECT_EQ(snapshot.FolderText(), U"/f/");
    EXPECT_FALSE(list.Snapshot(1, snapshot));
    EXPECT_EQ(snapshot.Id, NoEntry);
}

} // namespace
