#include "filelist/ListCommands.h"

#include "filelist/ListSort.h"
#include "filelist/ListTestSupport.h"
#include "filelist/NameForms.h"
#include "operations/EntryFiles.h"
#include "operations/FileCommands.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::filelist;
using namespace morwick::operations;

using namespace listtest;

namespace {

std::vector<Text> split(TextView letters) {
    std::vector<Text> names;
    for (Char c : letters)
        names.emplace_back(1, c);
    return names;
}

// A list of real files named by single letters, with reports, state images and a tag on "c".
class ListCommandsTest : public ::testing::Test {
protected:
    void fill(TextView letters, const std::vector<int>& selected = {}) {
        for (Char c : letters) {
            const std::string name = toUtf8(Text(1, c));
            const std::string content =
                name == "c" ? std::string(10, 'x') + tagBlock("T" + name, "A") : name;
            addFileEntry(m_list, fromUtf8(m_tmp.write(name, content)), -1, content.size());
        }
        for (int i = 0; i < m_list.count(); ++i)
            m_list.setReport(i, U"r" + m_list.name(i), static_cast<StateImage>(i % 3));
        for (int i : selected)
            m_list.setSelected(i, true);
    }

    // Everything undo must bring back, entry by entry.
    std::vector<FileEntry> state() const {
        std::vector<FileEntry> entries;
        for (int i = 0; i < m_list.count(); ++i) {
            FileEntry e = *m_list.entry(i);
            e.selected = false;
            entries.push_back(e);
        }
        return entries;
    }

    static void expectSame(const std::vector<FileEntry>& a, const std::vector<FileEntry>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].id, b[i].id) << i;
            EXPECT_EQ(a[i].name, b[i].name) << i;
            EXPECT_EQ(a[i].originalName, b[i].originalName) << i;
            EXPECT_EQ(a[i].folderText(), b[i].folderText()) << i;
            EXPECT_EQ(a[i].size, b[i].size) << i;
            EXPECT_EQ(a[i].report, b[i].report) << i;
            EXPECT_EQ(a[i].stateImage, b[i].stateImage) << i;
            EXPECT_EQ(a[i].tagRecord, b[i].tagRecord) << i;
        }
    }

    // A step for the history to hold.
    void renameInHistory() {
        m_undo.beginStep(m_list, UndoKind::ListChanges);
        m_undo.recordEntry(0);
    }

    TempFolder m_tmp;
    FileList m_list;
    UndoHistory m_undo;
};

// The removing commands: what remains, what is selected after, and undo.
TEST_F(ListCommandsTest, RemovingCommandsAndTheirUndo) {
    const std::string gone = "bd";
    const struct {
        const char* what;
        void (*command)(FileList&, UndoHistory&);
        std::vector<int> selected;
        TextView remaining;
        std::vector<int> selectedAfter;
    } cases[] = {
        {"delete items", deleteListItems, {1, 3}, U"ace", {1, 2}},
        {"delete items, last selected", deleteListItems, {4}, U"abcd", {}},
        {"delete items, none selected", deleteListItems, {}, U"abcde", {}},
        {"crop", cropSelection, {1}, U"b", {0}},
        {"crop, ends kept", cropSelection, {0, 4}, U"ae", {0, 1}},
        {"crop, none selected", cropSelection, {}, U"", {}},
        // b and d lose their files below; unselected ones go too, followers get selected
        {"remove invalid", removeInvalidItems, {0}, U"ace", {0, 1, 2}},
        {"remove invalid, none selected", removeInvalidItems, {}, U"abcde", {}},
        {"clear list", clearFileList, {2}, U"", {}},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        FileList fresh;
        UndoHistory history;
        for (Char letter : TextView(U"abcde")) {
            const std::string name = toUtf8(Text(1, letter));
            addFileEntry(
                fresh,
                fromUtf8(folder.write(name, name == "c" ? std::string(10, 'x') + tagBlock("Tc", "A")
                                                        : name)),
                -1, 0);
            fresh.setReport(fresh.count() - 1, U"r" + Text(1, letter), StateImage::Failed);
        }
        for (char name : gone)
            std::filesystem::remove(folder.path() + name);
        std::filesystem::create_directory(folder.path() + "d"); // a folder is no file
        for (int i : c.selected)
            fresh.setSelected(i, true);
        std::vector<FileEntry> before;
        for (int i = 0; i < fresh.count(); ++i)
            before.push_back(*fresh.entry(i));

        c.command(fresh, history);
        EXPECT_EQ(names(fresh), split(c.remaining)) << c.what;
        EXPECT_EQ(selected(fresh), c.selectedAfter) << c.what;
        EXPECT_EQ(history.count(), 1) << c.what;
        EXPECT_TRUE(std::filesystem::exists(folder.path() + "a")) << "files stay on disk";
        EXPECT_TRUE(std::filesystem::exists(folder.path() + "c"));

        history.undo();
        std::vector<FileEntry> after;
        for (int i = 0; i < fresh.count(); ++i)
            after.push_back(*fresh.entry(i));
        for (FileEntry& e : before)
            e.selected = false;
        expectSame(after, before);
        EXPECT_TRUE(selected(fresh).empty()) << c.what;
    }
}

// An entry stays valid while its name is there, as the folder listing gives names: a link of
// any kind, dangling or to a folder, and a FIFO are files; only nothing, or a real folder, at
// the original path makes an entry invalid.
TEST_F(ListCommandsTest, RemoveInvalidItemsKeepsEveryLinkWhoseNameIsThere) {
    m_tmp.write("file");
    std::filesystem::create_directory(m_tmp / "folder");
    ASSERT_EQ(mkfifo((m_tmp / "fifo").c_str(), 0644), 0);
    const struct {
        const char* name;
        const char* linkTo; // or none
        bool kept;
    } cases[] = {
        {"file", nullptr, true},        {"fifo", nullptr, true},
        {"to file", "file", true},      {"to folder", "folder", true},
        {"dangling", "nowhere", true},  {"to dangling", "dangling", true},
        {"loop a", "loop b", true},     {"loop b", "loop a", true},
        {"folder", nullptr, false},     {"gone", nullptr, false},
        {"dangling/x", nullptr, false}, {"file/x", nullptr, false},
    };
    std::vector<Text> kept;
    for (const auto& c : cases) {
        if (c.linkTo != nullptr) {
            ASSERT_EQ(symlink(c.linkTo, (m_tmp / c.name).c_str()), 0);
        }
        addFileEntry(m_list, fromUtf8(m_tmp / c.name), -1, 0);
        if (c.kept)
            kept.push_back(fromUtf8(m_tmp / c.name));
    }
    ASSERT_EQ(m_list.count(), static_cast<int>(std::size(cases)));
    m_list.setSelected(0, true);
    removeInvalidItems(m_list, m_undo);
    std::vector<Text> remaining;
    for (int i = 0; i < m_list.count(); ++i)
        remaining.push_back(m_list.entryOriginalPath(i));
    EXPECT_EQ(remaining, kept);
}

TEST_F(ListCommandsTest, ClearingAnEmptyListOpensNoStep) {
    RecordingObserver seen;
    m_list.setObserver(&seen);
    clearFileList(m_list, m_undo);
    EXPECT_EQ(m_undo.count(), 0);
    EXPECT_EQ(seen.notes, (std::vector<Note>{{Note::Count, 0}}));
    m_list.setObserver(nullptr);
}

TEST_F(ListCommandsTest, RemovalsArriveAsOneResetAndTheCount) {
    fill(U"abcdef", {0, 2, 4});
    RecordingObserver seen;
    m_list.setObserver(&seen);
    deleteListItems(m_list, m_undo);
    EXPECT_EQ(seen.notes, (std::vector<Note>{{Note::Reset}, {Note::Count, 3}}));
    seen.notes.clear();
    clearFileList(m_list, m_undo);
    EXPECT_EQ(seen.notes, (std::vector<Note>{{Note::Reset}, {Note::Count, 0}}));
    seen.notes.clear();
    m_undo.undo();
    EXPECT_EQ(seen.notes, (std::vector<Note>{{Note::Reset}, {Note::Count, 3}}));
    m_list.setObserver(nullptr);
}

TEST_F(ListCommandsTest, PhysicalDeletionAsksFromTheLastAndStopsAtCancel) {
    fill(U"abcdef", {1, 2, 3, 4});
    m_tmp.write("keep-me", "not listed");
    m_list.setName(3, U"proposed d");
    renameInHistory();
    std::vector<Text> asked;
    const std::vector<Answer> answers = {Answer::No, Answer::Yes, Answer::Cancel};
    const int deleted = deleteFiles(m_list, m_undo, [&](const Text& question) {
        asked.push_back(question);
        return answers[asked.size() - 1];
    });
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(asked, (std::vector<Text>{U"Do you wish to delete file \"e\" ?",
                                        U"Do you wish to delete file \"proposed d\" ?",
                                        U"Do you wish to delete file \"c\" ?"}));
    EXPECT_EQ(names(m_list), (std::vector<Text>{U"a", U"b", U"c", U"e", U"f"}));
    EXPECT_FALSE(std::filesystem::exists(m_tmp.path() + "d")); // by its original path
    for (const char* kept : {"a", "b", "c", "e", "f", "keep-me"})
        EXPECT_TRUE(std::filesystem::exists(m_tmp.path() + kept)) << kept;
    EXPECT_EQ(m_undo.count(), 0);
}

TEST_F(ListCommandsTest, PhysicalDeletionFailureKeepsTheEntryAndOnlyYesEmptiesHistory) {
    fill(U"abc", {0, 1, 2});
    std::filesystem::remove(m_tmp.path() + "b");
    renameInHistory();
    int asked = 0;
    EXPECT_EQ(deleteFiles(m_list, m_undo,
                          [&](const Text&) { return ++asked == 2 ? Answer::Yes : Answer::No; }),
              0);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(names(m_list), (std::vector<Text>{U"a", U"b", U"c"}));
    EXPECT_EQ(m_list.report(1), U"Error while deleting file");
    EXPECT_EQ(m_list.stateImage(1), StateImage::Failed);
    EXPECT_EQ(m_undo.count(), 0);

    renameInHistory();
    deleteFiles(m_list, m_undo, [](const Text&) { return Answer::No; });
    deleteFiles(m_list, m_undo, [](const Text&) { return Answer::Cancel; });
    EXPECT_EQ(m_undo.count(), 1);
    m_list.clearSelection();
    deleteFiles(m_list, m_undo, [](const Text&) -> Answer { throw "not asked"; });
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
        FileList fresh;
        for (TextView name : {U"a", U"b", U"c"})
            addFileEntry(fresh, U"/f/" + Text(name), -1, 0);
        for (int i : c.before)
            fresh.setSelected(i, true);
        if (c.invert)
            invertSelection(fresh);
        else
            selectAllEntries(fresh);
        EXPECT_EQ(selected(fresh), c.after);
        EXPECT_EQ(fresh.selectedCount(), static_cast<int>(c.after.size()));
    }
}

TEST_F(ListCommandsTest, RevertChangesComparesLetterCase) {
    fill(U"abcd", {1, 2, 3});
    m_list.setName(0, U"A"); // not selected
    m_list.setName(1, U"B"); // case only
    m_list.setName(3, U"x");
    const std::vector<FileEntry> before = state();
    revertChanges(m_list, m_undo);
    EXPECT_EQ(names(m_list), (std::vector<Text>{U"A", U"b", U"c", U"d"}));
    EXPECT_EQ(m_list.report(0), U"ra");
    EXPECT_EQ(m_list.report(1), U"Reverted");
    EXPECT_EQ(m_list.stateImage(1), StateImage::Done);
    EXPECT_EQ(m_list.report(2), U"Name was not changed");
    EXPECT_EQ(m_list.stateImage(2), StateImage::Unchanged);
    EXPECT_EQ(m_list.report(3), U"Reverted");
    m_list.sort(ListColumn::Report, true);
    m_undo.undo();
    m_list.sort(ListColumn::Name, true);
    expectSame(state(), before);
}

// Decomposed names, as some systems hand them over, become composed; one step takes all back.
TEST_F(ListCommandsTest, NormalizeNamesComposesTheSelectedNamesAndUndoes) {
    fill(U"abcd", {1, 2, 3});
    m_list.setName(0, U"Cafe\u0301");    // not selected
    m_list.setName(1, U"Cafe\u0301");    // decomposed
    m_list.setName(2, U"Caf\u00E9");     // composed already
    m_list.setName(3, U"A\u030A\u0301"); // two marks, one letter
    const std::vector<FileEntry> before = state();
    normalizeNames(m_list, m_undo);
    EXPECT_EQ(names(m_list),
              (std::vector<Text>{U"Cafe\u0301", U"Caf\u00E9", U"Caf\u00E9", U"\u01FA"}));
    EXPECT_EQ(m_list.name(1).size(), 4u);
    EXPECT_EQ(m_list.report(0), U"ra");
    EXPECT_EQ(m_list.report(1), U"Normalized (NFC)");
    EXPECT_EQ(m_list.stateImage(1), StateImage::Done);
    EXPECT_EQ(m_list.report(2), U"Name was not changed");
    EXPECT_EQ(m_list.stateImage(2), StateImage::Unchanged);
    EXPECT_EQ(m_list.report(3), U"Normalized (NFC)");
    EXPECT_EQ(m_undo.newest()->count(), 3);
    m_undo.undo();
    expectSame(state(), before);
}

TEST_F(ListCommandsTest, NaturalSortOrdersNamesAsAFolderIsListed) {
    fill(U"abcdef", {4});
    const std::vector<Text> given = {U"track10", U"Track2", U"track1", U"b", U"A", U"track01"};
    for (int i = 0; i < m_list.count(); ++i)
        m_list.setName(i, given[static_cast<std::size_t>(i)]);
    const EntryId selectedId = m_list.entry(4)->id;
    m_list.sortNatural();
    EXPECT_EQ(names(m_list),
              (std::vector<Text>{U"A", U"b", U"track01", U"track1", U"Track2", U"track10"}));
    EXPECT_EQ(selected(m_list), (std::vector<int>{0}));
    EXPECT_EQ(m_list.entry(0)->id, selectedId);
}

TEST_F(ListCommandsTest, ReloadTagsReportsAndUndoBringsTheOldRecordBack) {
    fill(U"abc", {1, 2});
    m_tmp.write("b", std::string(10, 'y') + tagBlock("Tb", "B"));
    std::filesystem::resize_file(m_tmp.path() + "c", 10);         // c loses its tag
    m_tmp.write("a", std::string(10, 'y') + tagBlock("Ta", "A")); // not selected: not read
    const std::vector<FileEntry> before = state();
    reloadTags(m_list, m_undo);
    EXPECT_FALSE(m_list.hasTag(0));
    EXPECT_EQ(m_list.tag(1)->title.text(), U"Tb");
    EXPECT_EQ(m_list.report(1), U"Reloaded tag");
    EXPECT_EQ(m_list.stateImage(1), StateImage::Done);
    EXPECT_FALSE(m_list.hasTag(2));
    EXPECT_EQ(m_list.report(2), U"No tag was found");
    EXPECT_EQ(m_list.stateImage(2), StateImage::Failed);
    m_undo.undo();
    expectSame(state(), before);
    EXPECT_EQ(m_list.tag(2)->title.text(), U"Tc");
}

TEST_F(ListCommandsTest, ChangesCommandsOpenAStepEvenWithNothingSelected) {
    fill(U"ab");
    for (auto command : {revertChanges, reloadTags, normalizeNames}) {
        UndoHistory history;
        command(m_list, history);
        EXPECT_EQ(history.count(), 1);
        EXPECT_EQ(history.newest()->count(), 0);
    }
    EXPECT_EQ(m_list.report(0), U"ra");
}

TEST_F(ListCommandsTest, ClearReportsEmptiesEveryReportAndUndoes) {
    fill(U"abc", {1});
    const std::vector<FileEntry> before = state();
    clearReports(m_list, m_undo);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_list.report(i), U"");
        EXPECT_EQ(m_list.stateImage(i), StateImage::None);
    }
    EXPECT_EQ(m_undo.newest()->count(), 3);
    m_undo.undo();
    expectSame(state(), before);
}

TEST_F(ListCommandsTest, SortingByEachColumnWithItsOwnDirection) {
    const struct {
        ListColumn column;
        std::vector<Text> firstClick;
    } cases[] = {
        // names: abc ABD Zebra apple 10 9 ; sizes from their contents
        {ListColumn::Name, {U"10", U"9", U"abc", U"ABD", U"apple", U"Zebra"}},
        {ListColumn::Size, {U"9", U"10", U"abc", U"ABD", U"apple", U"Zebra"}},
    };
    for (const auto& c : cases) {
        FileList fresh;
        SortDirections directions;
        const struct {
            const char* name;
            std::uint64_t size;
        } files[] = {{"abc", 1000},    {"ABD", 10000}, {"Zebra", 20000},
                     {"apple", 10001}, {"10", 999},    {"9", 5}};
        for (const auto& f : files)
            addFileEntry(fresh, U"/f/" + fromUtf8(f.name), -1, f.size);
        fresh.setSelected(2, true);
        sortByColumn(fresh, directions, c.column);
        EXPECT_EQ(names(fresh), c.firstClick);
        EXPECT_EQ(fresh.name(fresh.currentIndex()), U"Zebra"); // selection travels
        sortByColumn(fresh, directions, c.column);
        EXPECT_EQ(names(fresh), std::vector<Text>(c.firstClick.rbegin(), c.firstClick.rend()));
        sortByColumn(fresh, directions, c.column);
        EXPECT_EQ(names(fresh), c.firstClick);
    }
}

TEST_F(ListCommandsTest, TextSortFoldsAsciiOnlyAndKeepsEqualsInOrder) {
    FileList fresh;
    SortDirections directions;
    // "é" sorts by its code, after every ASCII letter; Ab and aB fold equal and keep their order
    for (TextView name : {U"\u00e9", U"b", U"Ab", U"aB", U"a", U"B"})
        addFileEntry(fresh, U"/f/" + Text(name), -1, 0);
    sortByColumn(fresh, directions, ListColumn::Name);
    EXPECT_EQ(names(fresh), (std::vector<Text>{U"a", U"Ab", U"aB", U"b", U"B", U"\u00e9"}));
    // Other columns keep their own first direction.
    EXPECT_TRUE(directions.nextAscending(ListColumn::Folder));
    EXPECT_FALSE(directions.nextAscending(ListColumn::Name));
}

TEST_F(ListCommandsTest, SortingByFolderReportAndOriginalName) {
    FileList fresh;
    SortDirections directions;
    addFileEntry(fresh, U"/b/x", -1, 0);
    addFileEntry(fresh, U"/a/z", -1, 0);
    addFileEntry(fresh, U"/A/y", -1, 0);
    fresh.setReport(0, U"2");
    fresh.setReport(1, U"3");
    fresh.setReport(2, U"1");
    sortByColumn(fresh, directions, ListColumn::Folder);
    EXPECT_EQ(names(fresh), (std::vector<Text>{U"z", U"y", U"x"}));
    sortByColumn(fresh, directions, ListColumn::Report);
    EXPECT_EQ(names(fresh), (std::vector<Text>{U"y", U"x", U"z"}));
    fresh.setName(0, U"q");
    sortByColumn(fresh, directions, ListColumn::OriginalName);
    EXPECT_EQ(names(fresh), (std::vector<Text>{U"x", U"q", U"z"}));
    EXPECT_EQ(fresh.count(), 3);
}

TEST_F(ListCommandsTest, CopyEntriesGiveTheCurrentEntrysTexts) {
    EXPECT_FALSE(copyEntryText(m_list, CopyWhat::Name));
    addFileEntry(m_list, U"/Music/a.mp3", -1, 0);
    addFileEntry(m_list, U"/Other/b.mp3", -1, 0);
    m_list.setName(1, U"B.mp3");
    EXPECT_FALSE(copyEntryText(m_list, CopyWhat::Path));
    m_list.setSelected(1, true);
    EXPECT_EQ(copyEntryText(m_list, CopyWhat::Name), U"B.mp3");
    EXPECT_EQ(copyEntryText(m_list, CopyWhat::OriginalName), U"b.mp3");
    EXPECT_EQ(copyEntryText(m_list, CopyWhat::Path), U"/Other/");
}

} // namespace
