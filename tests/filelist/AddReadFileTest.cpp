// FileList::addEntry for an add operation that reads each file itself.

#include "ListTestSupport.h"
#include "filelist/FileList.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace morwick;
using namespace morwick::tags;
using namespace morwick::filelist;

using namespace listtest;

namespace {

Id3v1Data someTag() {
    Id3v1Data tag;
    tag.title.assign(U"Title");
    tag.artist.assign(U"Artist");
    tag.track = 7;
    return tag;
}

// A reader that notes its calls and gives what it is set to give.
struct FakeReader {
    int calls = 0;
    bool found = true;
    std::uint64_t size = 0;
    std::optional<Id3v1Data> tag;

    FileList::FileReader reader() {
        return [this](std::uint64_t& theSize, Id3v1Data& record, bool& tagged) {
            ++calls;
            theSize = size;
            if (tag) {
                record = *tag;
                tagged = true;
            }
            return found;
        };
    }
};

// Over a list holding /a/song.MP3 (proposed name x.mp3), /a/Other and /b/Third, in that order:
// the same already-listed rule as the path form, and no read for a file already listed.
TEST(AddReadFile, ReadsOnlyWhatIsNotAlreadyListed) {
    const struct {
        TextView folder;
        TextView name;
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
        FileList list;
        list.addEntry(U"/a/song.MP3", -1, 0);
        list.addEntry(U"/a/Other", -1, 0);
        list.addEntry(U"/b/Third", -1, 0);
        list.setName(0, U"x.mp3");
        FakeReader reader;
        EXPECT_EQ(list.addEntry(c.folder, Text(c.name), c.limit, reader.reader()), c.added)
            << c.why;
        EXPECT_EQ(reader.calls, c.added ? 1 : 0) << c.why;
        EXPECT_EQ(list.count(), c.added ? 4 : 3) << c.why;
    }
}

TEST(AddReadFile, TheEntryTakesTheSizeAndTagReadAndSharesItsFolder) {
    FileList list;
    RecordingObserver observer;
    list.setObserver(&observer);
    list.addEntry(U"/m/first", -1, 0);
    FakeReader tagged;
    tagged.size = 4294967296;
    tagged.tag = someTag();
    FakeReader plain;
    plain.size = 12;
    EXPECT_TRUE(list.addEntry(U"/m/", U"song.mp3", 1, tagged.reader()));
    EXPECT_TRUE(list.addEntry(U"/m/", U"plain", 1, plain.reader()));

    ASSERT_EQ(list.count(), 3);
    const FileEntry song = *list.entry(1);
    EXPECT_EQ(song.name, U"song.mp3");
    EXPECT_EQ(song.originalName, U"song.mp3");
    EXPECT_EQ(song.folderText(), U"/m/");
    EXPECT_EQ(song.folder.get(), list.entry(0)->folder.get());
    EXPECT_EQ(song.size, 4294967296ULL);
    ASSERT_TRUE(song.tagRecord);
    EXPECT_EQ(*song.tagRecord, someTag());
    EXPECT_EQ(song.report, U"");
    EXPECT_EQ(song.stateImage, StateImage::None);
    EXPECT_EQ(list.size(2), 12u);
    EXPECT_FALSE(list.hasTag(2));
    EXPECT_EQ(observer.notes, (std::vector<Note>{{Note::Appended, 0, 1},
                                                 {Note::Count, 1, 0},
                                                 {Note::Appended, 1, 1},
                                                 {Note::Count, 2, 0},
                                                 {Note::Appended, 2, 1},
                                                 {Note::Count, 3, 0}}));
    list.setObserver(nullptr);
}

TEST(AddReadFile, AFileGoneWhenReadIsNotAdded) {
    FileList list;
    RecordingObserver observer;
    list.setObserver(&observer);
    FakeReader gone;
    gone.found = false;
    gone.tag = someTag();
    EXPECT_FALSE(list.addEntry(U"/m/", U"gone", 0, gone.reader()));
    EXPECT_EQ(gone.calls, 1);
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(observer.notes.empty());
    list.setObserver(nullptr);
}

} // namespace
