// TFileList::AddEntry for an add operation that reads each file itself.

#include "ListTestSupport.h"
#include "filelist/FileList.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace listtest;

namespace {

TId3v1Data SomeTag() {
    TId3v1Data tag;
    tag.Title.Assign(U"Title");
    tag.Artist.Assign(U"Artist");
    tag.Track = 7;
    return tag;
}

// A reader that notes its calls and gives what it is set to give.
struct TFakeReader {
    int Calls = 0;
    bool Found = true;
    std::uint64_t Size = 0;
    std::optional<TId3v1Data> Tag;

    TFileList::TFileReader Reader() {
        return [this](std::uint64_t& size, TId3v1Data& record, bool& tagged) {
            ++Calls;
            size = Size;
            if (Tag) {
                record = *Tag;
                tagged = true;
            }
            return Found;
        };
    }
};

// Over a list holding /a/song.MP3 (proposed name x.mp3), /a/Other and /b/Third, in that order:
// the same already-listed rule as the path form, and no read for a file already listed.
TEST(AddReadFile, ReadsOnlyWhatIsNotAlreadyListed) {
    const struct {
        TTextView folder;
        TTextView name;
        int limit;
        bool added;
        const char* why;
    } cases[] = {
        {U"/a/", U"song.MP3", -1, false, "same folder and name"},
        {U"/a/", U"Song.mp3", -1, true, "names differ in case"},
        {U"/A/", U"song.MP3", -1, true, "folders differ in case"},
        {U"/a/", U"x.mp3", -1, true, "only original names count"},
        {U"/a/", U"song.MP3", 0, true, "limit 0 tests nothing"},
        {U"/a/", U"song.MP3", 1, false, "first entry examined"},
        {U"/b/", U"Third", 2, true, "third entry not examined"},
        {U"/b/", U"Third", 3, false, "third entry examined"},
    };
    for (const auto& c : cases) {
        TFileList list;
        list.AddEntry(U"/a/song.MP3", -1, 0);
        list.AddEntry(U"/a/Other", -1, 0);
        list.AddEntry(U"/b/Third", -1, 0);
        list.SetName(0, U"x.mp3");
        TFakeReader reader;
        EXPECT_EQ(list.AddEntry(c.folder, TText(c.name), c.limit, reader.Reader()), c.added)
            << c.why;
        EXPECT_EQ(reader.Calls, c.added ? 1 : 0) << c.why;
        EXPECT_EQ(list.Count(), c.added ? 4 : 3) << c.why;
    }
}

TEST(AddReadFile, TheEntryTakesTheSizeAndTagReadAndSharesItsFolder) {
    TFileList list;
    TRecordingObserver observer;
    list.SetObserver(&observer);
    list.AddEntry(U"/m/first", -1, 0);
    TFakeReader tagged;
    tagged.Size = 4294967296;
    tagged.Tag = SomeTag();
    TFakeReader plain;
    plain.Size = 12;
    EXPECT_TRUE(list.AddEntry(U"/m/", U"song.mp3", 1, tagged.Reader()));
    EXPECT_TRUE(list.AddEntry(U"/m/", U"plain", 1, plain.Reader()));

    ASSERT_EQ(list.Count(), 3);
    const FileEntry song = *list.Entry(1);
    EXPECT_EQ(song.Name, U"song.mp3");
    EXPECT_EQ(song.OriginalName, U"song.mp3");
    EXPECT_EQ(song.FolderText(), U"/m/");
    EXPECT_EQ(song.Folder.get(), list.Entry(0)->Folder.get());
    EXPECT_EQ(song.Size, 4294967296ULL);
    ASSERT_TRUE(song.TagRecord);
    EXPECT_EQ(*song.TagRecord, SomeTag());
    EXPECT_EQ(song.Report, U"");
    EXPECT_EQ(song.StateImage, TStateImage::None);
    EXPECT_EQ(list.Size(2), 12u);
    EXPECT_FALSE(list.HasTag(2));
    EXPECT_EQ(observer.Notes, (std::vector<TNote>{{TNote::Appended, 0, 1},
                                                  {TNote::Count, 1, 0},
                                                  {TNote::Appended, 1, 1},
                                                  {TNote::Count, 2, 0},
                                                  {TNote::Appended, 2, 1},
                                                  {TNote::Count, 3, 0}}));
    list.SetObserver(nullptr);
}

TEST(AddReadFile, AFileGoneWhenReadIsNotAdded) {
    TFileList list;
    TRecordingObserver observer;
    list.SetObserver(&observer);
    TFakeReader gone;
    gone.Found = false;
    gone.Tag = SomeTag();
    EXPECT_FALSE(list.AddEntry(U"/m/", U"gone", 0, gone.Reader()));
    EXPECT_EQ(gone.Calls, 1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(observer.Notes.empty());
    list.SetObserver(nullptr);
}

} // namespace
