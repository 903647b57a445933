#include "filelist/NameCommit.h"

#include "ListTestSupport.h"

#include <gtest/gtest.h>

using namespace morwick;
using namespace morwick::filelist;

using namespace listtest;

namespace {

TEST(NameCommit, WritesTheWorkPartOfTheCurrentEntryOnly) {
    const struct {
        TextView name;
        WorkMode mode;
        TextView text;
        TextView result;
    } cases[] = {
        {U"song.mp3", WorkMode::Name, U"Track 01", U"Track 01.mp3"},
        {U"song.mp3", WorkMode::Extension, U"MP3", U"song.MP3"},
        {U"song.mp3", WorkMode::Whole, U"a.b.c", U"a.b.c"},
        {U"archive.tar.gz", WorkMode::Name, U"x", U"x.gz"},
        {U".htaccess", WorkMode::Name, U"x", U"x.htaccess"},
        {U"song.mp3", WorkMode::Name, U"song", U"song.mp3"}, // unchanged, still reported
    };
    for (const auto& c : cases) {
        FileList list;
        UndoHistory undo;
        list.addEntry(U"/m/first", -1, 0);
        list.addEntry(U"/m/" + Text(c.name), -1, 0);
        list.addEntry(U"/m/other.mp3", -1, 0);
        list.setSelected(1, true);
        list.setSelected(2, true);
        EXPECT_EQ(commitNameEditor(list, undo, c.mode, c.text), 1);
        EXPECT_EQ(list.name(1), c.result);
        EXPECT_EQ(list.report(1), U"Changed name");
        EXPECT_EQ(list.stateImage(1), StateImage::Done);
        EXPECT_EQ(list.name(2), U"other.mp3");
        EXPECT_EQ(list.report(2), U"");
        EXPECT_EQ(undo.count(), 1);
        undo.undo();
        EXPECT_EQ(list.name(1), c.name);
        EXPECT_EQ(list.report(1), U"");
        EXPECT_EQ(list.stateImage(1), StateImage::None);
    }
}

TEST(NameCommit, WithoutASelectionNothingHappens) {
    FileList list;
    UndoHistory undo;
    EXPECT_EQ(commitNameEditor(list, undo, WorkMode::Whole, U"x"), -1);
    list.addEntry(U"/m/a", -1, 0);
    EXPECT_EQ(commitNameEditor(list, undo, WorkMode::Whole, U"x"), -1);
    EXPECT_EQ(list.name(0), U"a");
    EXPECT_EQ(undo.count(), 0);
}

TEST(NameCommit, ReachesTheWindowAsOneChange) {
    FileList list;
    UndoHistory undo;
    list.addEntry(U"/m/a", -1, 0);
    list.setSelected(0, true);
    RecordingObserver seen;
    list.setObserver(&seen);
    commitNameEditor(list, undo, WorkMode::Whole, U"b");
    EXPECT_EQ(seen.notes, (std::vector<Note>{{Note::Changed, 0, 0}}));
    list.setObserver(nullptr);
}

} // namespace
