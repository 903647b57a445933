#include "filelist/ListCommands.h"

#include "filelist/ListSort.h"
#include "filelist/ListTestSupport.h"
#include "operations/EntryFiles.h"
#include "operations/FileCommands.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace listtest;

namespace {

std::vector<TText> Split(TTextView letters) {
    std::vector<TText> names;
    for (TChar c : letters)
        names.push_back(TText(1, c));
    return names;
}

// A list of real files named by single letters, with reports, state images and a tag on "c".
class ListCommandsTest : public ::testing::Test {
protected:
    void Fill(TTextView letters, std::vector<int> selected = {}) {
        for (TChar c : letters) {
            const std::string name = ToUtf8(TText(1, c));
            const std::string content =
                name == "c" ? std::string(10, 'x') + TagBlock("T" + name, "A") : name;
            AddFileEntry(list, FromUtf8(tmp.Write(name, content)), -1, content.size());
        }
        for (int i = 0; i < list.Count(); ++i)
            list.SetReport(i, U"r" + list.Name(i), static_cast<TStateImage>(i % 3));
        for (int i : selected)
            list.SetSelected(i, true);
    }

    // Everything undo must bring back, entry by entry.
    std::vector<FileEntry> State() const {
        std::vector<FileEntry> entries;
        for (int i = 0; i < list.Count(); ++i) {
            FileEntry e = *list.Entry(i);
            e.Selected = false;
            entries.push_back(e);
        }
        return entries;
    }

    static void ExpectSame(const std::vector<FileEntry>& a, const std::vector<FileEntry>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].Id, b[i].Id) << i;
            EXPECT_EQ(a[i].Name, b[i].Name) << i;
            EXPECT_EQ(a[i].OriginalName, b[i].OriginalName) << i;
            EXPECT_EQ(a[i].FolderText(), b[i].FolderText()) << i;
            EXPECT_EQ(a[i].Size, b[i].Size) << i;
            EXPECT_EQ(a[i].Report, b[i].Report) << i;
            EXPECT_EQ(a[i].StateImage, b[i].StateImage) << i;
            EXPECT_EQ(a[i].TagRecord, b[i].TagRecord) << i;
        }
    }

    // A step for the history to hold.
    void RenameInHistory() {
        undo.BeginStep(list, TUndoKind::ListChanges);
        undo.RecordEntry(0);
    }

    TTempFolder tmp;
    TFileList list;
    TZbUndo undo;
};

// The removing commands: what remains, what is selected after, and undo.
TEST_F(ListCommandsTest, RemovingCommandsAndTheirUndo) {
    const std::string gone = "bd";
    const struct {
        const char* what;
        void (*command)(TFileList&, TZbUndo&);
        std::vector<int> selected;
        TTextView remaining;
        std::vector<int> selectedAfter;
    } cases[] = {
        {"delete items", DeleteListItems, {1, 3}, U"ace", {1, 2}},
        {"delete items, last selected", DeleteListItems, {4}, U"abcd", {}},
        {"delete items, none selected", DeleteListItems, {}, U"abcde", {}},
        {"crop", CropSelection, {1}, U"b", {0}},
        {"crop, ends kept", CropSelection, {0, 4}, U"ae", {0, 1}},
        {"crop, none selected", CropSelection, {}, U"", {}},
        // b and d lose their files below; unselected ones go too, followers get selected
        {"remove invalid", RemoveInvalidItems, {0}, U"ace", {0, 1, 2}},
        {"remove invalid, none selected", RemoveInvalidItems, {}, U"abcde", {}},
        {"clear list", ClearFileList, {2}, U"", {}},
    };
    for (const auto& c : cases) {
        TTempFolder folder;
        TFileList fresh;
        TZbUndo history;
        for (TChar letter : TTextView(U"abcde")) {
            const std::string name = ToUtf8(TText(1, letter));
            AddFileEntry(
                fresh,
                FromUtf8(folder.Write(name, name == "c" ? std::string(10, 'x') + TagBlock("Tc", "A")
                                                        : name)),
                -1, 0);
            fresh.SetReport(fresh.Count() - 1, U"r" + TText(1, letter), TStateImage::Failed);
        }
        for (char name : gone)
            std::filesystem::remove(folder.Path() + name);
        std::filesystem::create_directory(folder.Path() + "d"); // a folder is no file
        for (int i : c.selected)
            fresh.SetSelected(i, true);
        std::vector<FileEntry> before;
        for (int i = 0; i < fresh.Count(); ++i)
            before.push_back(*fresh.Entry(i));

        c.command(fresh, history);
        EXPECT_EQ(Names(fresh), Split(c.remaining)) << c.what;
        EXPECT_EQ(Selected(fresh), c.selectedAfter) << c.what;
        EXPECT_EQ(history.Count(), 1) << c.what;
        EXPECT_TRUE(std::filesystem::exists(folder.Path() + "a")) << "files stay on disk";
        EXPECT_TRUE(std::filesystem::exists(folder.Path() + "c"));

        history.Undo();
        std::vector<FileEntry> after;
        for (int i = 0; i < fresh.Count(); ++i)
            after.push_back(*fresh.Entry(i));
        for (FileEntry& e : before)
            e.Selected = false;
        ExpectSame(after, before);
        EXPECT_TRUE(Selected(fresh).empty()) << c.what;
    }
}

TEST_F(ListCommandsTest, ClearingAnEmptyListOpensNoStep) {
    TRecordingObserver seen;
    list.SetObserver(&seen);
    ClearFileList(list, undo);
    EXPECT_EQ(undo.Count(), 0);
    EXPECT_EQ(seen.Notes, (std::vector<TNote>{{TNote::Count, 0}}));
    list.SetObserver(nullptr);
}

TEST_F(ListCommandsTest, RemovalsArriveAsOneResetAndTheCount) {
    Fill(U"abcdef", {0, 2, 4});
    TRecordingObserver seen;
    list.SetObserver(&seen);
    DeleteListItems(list, undo);
    EXPECT_EQ(seen.Notes, (std::vector<TNote>{{TNote::Reset}, {TNote::Count, 3}}));
    seen.Notes.clear();
    ClearFileList(list, undo);
    EXPECT_EQ(seen.Notes, (std::vector<TNote>{{TNote::Reset}, {TNote::Count, 0}}));
    seen.Notes.clear();
    undo.Undo();
    EXPECT_EQ(seen.Notes, (std::vector<TNote>{{TNote::Reset}, {TNote::Count, 3}}));
    list.SetObserver(nullptr);
}

TEST_F(ListCommandsTest, PhysicalDeletionAsksFromTheLastAndStopsAtCancel) {
    Fill(U"abcdef", {1, 2, 3, 4});
    tmp.Write("keep-me", "not listed");
    list.SetName(3, U"proposed d");
    RenameInHistory();
    std::vector<TText> asked;
    const std::vector<TAnswer> answers = {TAnswer::No, TAnswer::Yes, TAnswer::Cancel};
    const int deleted = PhysiclyDeleteFiles(list, undo, [&](const TText& question) {
        asked.push_back(question);
        return answers[asked.size() - 1];
    });
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(asked, (std::vector<TText>{U"Do you wish to delete file \"e\" ?",
                                         U"Do you wish to delete file \"proposed d\" ?",
                                         U"Do you wish to delete file \"c\" ?"}));
    EXPECT_EQ(Names(list), (std::vector<TText>{U"a", U"b", U"c", U"e", U"f"}));
    EXPECT_FALSE(std::filesystem::exists(tmp.Path() + "d")); // by its original path
    for (const char* kept : {"a", "b", "c", "e", "f", "keep-me"})
        EXPECT_TRUE(std::filesystem::exists(tmp.Path() + kept)) << kept;
    EXPECT_EQ(undo.Count(), 0);
}

TEST_F(ListCommandsTest, PhysicalDeletionFailureKeepsTheEntryAndOnlyYesEmptiesHistory) {
    Fill(U"abc", {0, 1, 2});
    std::filesystem::remove(tmp.Path() + "b");
    RenameInHistory();
    int asked = 0;
    EXPECT_EQ(
        PhysiclyDeleteFiles(
            list, undo, [&](const TText&) { return ++asked == 2 ? TAnswer::Yes : TAnswer::No; }),
        0);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(Names(list), (std::vector<TText>{U"a", U"b", U"c"}));
    EXPECT_EQ(list.Report(1), U"Error while deleting file");
    EXPECT_EQ(list.StateImage(1), TStateImage::Failed);
    EXPECT_EQ(undo.Count(), 0);

    RenameInHistory();
    PhysiclyDeleteFiles(list, undo, [](const TText&) { return TAnswer::No; });
    PhysiclyDeleteFiles(list, undo, [](const TText&) { return TAnswer::Cancel; });
    EXPECT_EQ(undo.Count(), 1);
    list.ClearSelection();
    PhysiclyDeleteFiles(list, undo, [](const TText&) -> TAnswer { throw "not asked"; });
}

TEST_F(ListCommandsTest, SelectAllAndInvert) {
    const struct {
        std::vector<int> before;
        bool invert;
        std::vector<int> after;
    } cases[] = {
        {{0, 2}, true, {1}},     {{}, true, {0, 1, 2}},  {{0, 1, 2}, true, {}},
        {{1}, false, {0, 1, 2}}, {{}, false, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        TFileList fresh;
        for (TTextView name : {U"a", U"b", U"c"})
            AddFileEntry(fresh, U"/f/" + TText(name), -1, 0);
        for (int i : c.before)
            fresh.SetSelected(i, true);
        if (c.invert)
            InvertSelection(fresh);
        else
            SelectAllEntries(fresh);
        EXPECT_EQ(Selected(fresh), c.after);
        EXPECT_EQ(fresh.SelectedCount(), static_cast<int>(c.after.size()));
    }
}

TEST_F(ListCommandsTest, RevertChangesComparesLetterCase) {
    Fill(U"abcd", {1, 2, 3});
    list.SetName(0, U"A"); // not selected
    list.SetName(1, U"B"); // case only
    list.SetName(3, U"x");
    const std::vector<FileEntry> before = State();
    RevertChanges(list, undo);
    EXPECT_EQ(Names(list), (std::vector<TText>{U"A", U"b", U"c", U"d"}));
    EXPECT_EQ(list.Report(0), U"ra");
    EXPECT_EQ(list.Report(1), U"Reverted");
    EXPECT_EQ(list.StateImage(1), TStateImage::Done);
    EXPECT_EQ(list.Report(2), U"Name was not changed");
    EXPECT_EQ(list.StateImage(2), TStateImage::Unchanged);
    EXPECT_EQ(list.Report(3), U"Reverted");
    list.Sort(TListColumn::Report, true);
    undo.Undo();
    list.Sort(TListColumn::Name, true);
    ExpectSame(State(), before);
}

TEST_F(ListCommandsTest, ReloadTagsReportsAndUndoBringsTheOldRecordBack) {
    Fill(U"abc", {1, 2});
    tmp.Write("b", std::string(10, 'y') + TagBlock("Tb", "B"));
    std::filesystem::resize_file(tmp.Path() + "c", 10);         // c loses its tag
    tmp.Write("a", std::string(10, 'y') + TagBlock("Ta", "A")); // not selected: not read
    const std::vector<FileEntry> before = State();
    ReloadTags(list, undo);
    EXPECT_FALSE(list.HasTag(0));
    EXPECT_EQ(list.Tag(1)->Title.Text(), U"Tb");
    EXPECT_EQ(list.Report(1), U"Reloaded tag");
    EXPECT_EQ(list.StateImage(1), TStateImage::Done);
    EXPECT_FALSE(list.HasTag(2));
    EXPECT_EQ(list.Report(2), U"No tag was found");
    EXPECT_EQ(list.StateImage(2), TStateImage::Failed);
    undo.Undo();
    ExpectSame(State(), before);
    EXPECT_EQ(list.Tag(2)->Title.Text(), U"Tc");
}

TEST_F(ListCommandsTest, ChangesCommandsOpenAStepEvenWithNothingSelected) {
    Fill(U"ab");
    for (auto command : {RevertChanges, ReloadTags}) {
        TZbUndo history;
        command(list, history);
        EXPECT_EQ(history.Count(), 1);
        EXPECT_EQ(history.Newest()->Count(), 0);
    }
    EXPECT_EQ(list.Report(0), U"ra");
}

TEST_F(ListCommandsTest, ClearReportsEmptiesEveryReportAndUndoes) {
    Fill(U"abc", {1});
    const std::vector<FileEntry> before = State();
    ClearReports(list, undo);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.Report(i), U"");
        EXPECT_EQ(list.StateImage(i), TStateImage::None);
    }
    EXPECT_EQ(undo.Newest()->Count(), 3);
    undo.Undo();
    ExpectSame(State(), before);
}

TEST_F(ListCommandsTest, SortingByEachColumnWithItsOwnDirection) {
    const struct {
        TListColumn column;
        std::vector<TText> firstClick;
    } cases[] = {
        // names: abc ABD Zebra apple 10 9 ; sizes from their contents
        {TListColumn::Name, {U"10", U"9", U"abc", U"ABD", U"apple", U"Zebra"}},
        {TListColumn::Size, {U"9", U"10", U"abc", U"ABD", U"apple", U"Zebra"}},
    };
    for (const auto& c : cases) {
        TFileList fresh;
        TSortDirections directions;
        const struct {
            const char* name;
            std::uint64_t size;
        } files[] = {{"abc", 1000},    {"ABD", 10000}, {"Zebra", 20000},
                     {"apple", 10001}, {"10", 999},    {"9", 5}};
        for (const auto& f : files)
            AddFileEntry(fresh, U"/f/" + FromUtf8(f.name), -1, f.size);
        fresh.SetSelected(2, true);
        SortByColumn(fresh, directions, c.column);
        EXPECT_EQ(Names(fresh), c.firstClick);
        EXPECT_EQ(fresh.Name(fresh.CurrentIndex()), U"Zebra"); // selection travels
        SortByColumn(fresh, directions, c.column);
        EXPECT_EQ(Names(fresh), std::vector<TText>(c.firstClick.rbegin(), c.firstClick.rend()));
        SortByColumn(fresh, directions, c.column);
        EXPECT_EQ(Names(fresh), c.firstClick);
    }
}

TEST_F(ListCommandsTest, TextSortFoldsAsciiOnlyAndKeepsEqualsInOrder) {
    TFileList fresh;
    TSortDirections directions;
    // "é" sorts by its code, after every ASCII letter; Ab and aB fold equal and keep their order
    for (TTextView name : {U"\u00e9", U"b", U"Ab", U"aB", U"a", U"B"})
        AddFileEntry(fresh, U"/f/" + TText(name), -1, 0);
    SortByColumn(fresh, directions, TListColumn::Name);
    EXPECT_EQ(Names(fresh), (std::vector<TText>{U"a", U"Ab", U"aB", U"b", U"B", U"\u00e9"}));
    // Other columns keep their own first direction.
    EXPECT_TRUE(directions.NextAscending(TListColumn::Folder));
    EXPECT_FALSE(directions.NextAscending(TListColumn::Name));
}

TEST_F(ListCommandsTest, SortingByFolderReportAndOriginalName) {
    TFileList fresh;
    TSortDirections directions;
    AddFileEntry(fresh, U"/b/x", -1, 0);
    AddFileEntry(fresh, U"/a/z", -1, 0);
    AddFileEntry(fresh, U"/A/y", -1, 0);
    fresh.SetReport(0, U"2");
    fresh.SetReport(1, U"3");
    fresh.SetReport(2, U"1");
    SortByColumn(fresh, directions, TListColumn::Folder);
    EXPECT_EQ(Names(fresh), (std::vector<TText>{U"z", U"y", U"x"}));
    SortByColumn(fresh, directions, TListColumn::Report);
    EXPECT_EQ(Names(fresh), (std::vector<TText>{U"y", U"x", U"z"}));
    fresh.SetName(0, U"q");
    SortByColumn(fresh, directions, TListColumn::OriginalName);
    EXPECT_EQ(Names(fresh), (std::vector<TText>{U"x", U"q", U"z"}));
    EXPECT_EQ(fresh.Count(), 3);
}

TEST_F(ListCommandsTest, CopyEntriesGiveTheCurrentEntrysTexts) {
    EXPECT_FALSE(CopyEntryText(list, TCopyWhat::Name));
    AddFileEntry(list, U"/Music/a.mp3", -1, 0);
    AddFileEntry(list, U"/Other/b.mp3", -1, 0);
    list.SetName(1, U"B.mp3");
    EXPECT_FALSE(CopyEntryText(list, TCopyWhat::Path));
    list.SetSelected(1, true);
    EXPECT_EQ(CopyEntryText(list, TCopyWhat::Name), U"B.mp3");
    EXPECT_EQ(CopyEntryText(list, TCopyWhat::OriginalName), U"b.mp3");
    EXPECT_EQ(CopyEntryText(list, TCopyWhat::Path), U"/Other/");
}

} // namespace
