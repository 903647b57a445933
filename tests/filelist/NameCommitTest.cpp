#include "filelist/NameCommit.h"

#include "ListTestSupport.h"

#include <gtest/gtest.h>

using namespace listtest;

namespace {

TEST(NameCommit, WritesTheWorkPartOfTheCurrentEntryOnly) {
    const struct {
        TTextView name;
        TWorkMode mode;
        TTextView text;
        TTextView result;
    } cases[] = {
        {U"song.mp3", TWorkMode::Name, U"Track 01", U"Track 01.mp3"},
        {U"song.mp3", TWorkMode::Extension, U"MP3", U"song.MP3"},
        {U"song.mp3", TWorkMode::Whole, U"a.b.c", U"a.b.c"},
        {U"archive.tar.gz", TWorkMode::Name, U"x", U"x.gz"},
        {U".htaccess", TWorkMode::Name, U"x", U"x.htaccess"},
        {U"song.mp3", TWorkMode::Name, U"song", U"song.mp3"}, // unchanged, still reported
    };
    for (const auto& c : cases) {
        TFileList list;
        TZbUndo undo;
        list.AddEntry(U"/m/first", -1, 0);
        list.AddEntry(U"/m/" + TText(c.name), -1, 0);
        list.AddEntry(U"/m/other.mp3", -1, 0);
        list.SetSelected(1, true);
        list.SetSelected(2, true);
        EXPECT_EQ(CommitNameEditor(list, undo, c.mode, c.text), 1);
        EXPECT_EQ(list.Name(1), c.result);
        EXPECT_EQ(list.Report(1), U"Changed name");
        EXPECT_EQ(list.StateImage(1), TStateImage::Done);
        EXPECT_EQ(list.Name(2), U"other.mp3");
        EXPECT_EQ(list.Report(2), U"");
        EXPECT_EQ(undo.Count(), 1);
        undo.Undo();
        EXPECT_EQ(list.Name(1), c.name);
        EXPECT_EQ(list.Report(1), U"");
        EXPECT_EQ(list.StateImage(1), TStateImage::None);
    }
}

TEST(NameCommit, WithoutASelectionNothingHappens) {
    TFileList list;
    TZbUndo undo;
    EXPECT_EQ(CommitNameEditor(list, undo, TWorkMode::Whole, U"x"), -1);
    list.AddEntry(U"/m/a", -1, 0);
    EXPECT_EQ(CommitNameEditor(list, undo, TWorkMode::Whole, U"x"), -1);
    EXPECT_EQ(list.Name(0), U"a");
    EXPECT_EQ(undo.Count(), 0);
}

TEST(NameCommit, ReachesTheWindowAsOneChange) {
    TFileList list;
    TZbUndo undo;
    list.AddEntry(U"/m/a", -1, 0);
    list.SetSelected(0, true);
    TRecordingObserver seen;
    list.SetObserver(&seen);
    CommitNameEditor(list, undo, TWorkMode::Whole, U"b");
    EXPECT_EQ(seen.Notes, (std::vector<TNote>{{TNote::Changed, 0, 0}}));
    list.SetObserver(nullptr);
}

} // namespace
