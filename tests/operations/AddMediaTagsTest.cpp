// The richer tags read by the adds and by Reload ID3 tags: a tree of media files read on the
// pool of threads keeps the order met, each entry with its own tag; the ID3v1-only setting;
// damaged tags; the undo of a list change gives the records back.

#include "metadata/FileTags.h"
#include "operations/AddFilesWorker.h"
#include "operations/AddFolderWorker.h"
#include "operations/EntryFiles.h"
#include "operations/FileCommands.h"
#include "operations/OperationFixture.h"
#include "operations/TagPrefetch.h"
#include "support/MediaFiles.h"

#include <gtest/gtest.h>
#include <string>

using namespace morwick;
using namespace morwick::filelist;
using namespace morwick::operations;
using namespace testing_support;

namespace {

AudioTags tagsTitled(const std::string& title) {
    AudioTags tags;
    tags.title = title;
    tags.artist = "Artist";
    tags.track = "1/9";
    return tags;
}

struct AddMediaTagsTest : OperationFixture {
    ~AddMediaTagsTest() override { metadata::setId3v1Only(false); }

    void addTree() { run(std::make_unique<AddFolderWorker>(list, undo, T(temp.path()), true)); }

    // The title each entry's record gives, or "-" for none.
    std::vector<std::string> titles() const {
        std::vector<std::string> theTitles;
        for (int i = 0; i < list.count(); ++i) {
            const auto entry = list.entry(i);
            const metadata::TagRecord* record = entry->tagRecord.record();
            if (!record)
                theTitles.emplace_back("-");
            else if (record->mediaText())
                theTitles.push_back(U8(record->media->title));
            else
                theTitles.push_back("v1:" + U8(record->id3v1.title.text()));
        }
        return theTitles;
    }
};

TEST_F(AddMediaTagsTest, ATreeKeepsItsOrderAndEachEntryItsTag) {
    // Enough files that the pool's threads finish out of order.
    std::vector<std::string> expected;
    temp.makeFolder("a");
    for (int i = 0; i < 40; ++i) {
        const std::string name = "a/" + std::to_string(100 + i);
        if (i % 4 == 0) {
            writeFlac(temp / (name + ".flac"), tagsTitled("flac " + std::to_string(i)));
            expected.push_back("flac " + std::to_string(i));
        } else if (i % 4 == 1) {
            writeMp3(temp / (name + ".mp3"), {}, Id3v2Version::None, 0.1,
                     id3v1Block("old " + std::to_string(i), "x", 1));
            expected.push_back("v1:old " + std::to_string(i));
        } else if (i % 4 == 2) {
            writeBytes(temp / (name + ".mp3"), "ID3\x04garbage");
            expected.emplace_back("-");
        } else {
            writeBytes(temp / (name + ".txt"), "text");
            expected.emplace_back("-");
        }
    }
    addTree();
    ASSERT_EQ(list.count(), 40);
    // The listing's own order is what the entries follow; read the names to pair them.
    std::vector<std::string> byName(40);
    const std::vector<std::string> got = titles();
    for (int i = 0; i < list.count(); ++i) {
        const int number = std::stoi(U8(list.entry(i)->originalName).substr(0, 3)) - 100;
        byName[static_cast<std::size_t>(number)] = got[static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(byName, expected);
}

TEST_F(AddMediaTagsTest, ChosenFilesKeepTheirOrderAndTheirTags) {
    std::vector<Text> files;
    std::vector<std::string> expected;
    for (int i = 0; i < 12; ++i) {
        const std::string path = temp / ("f" + std::to_string(i) + (i % 3 == 0 ? ".txt" : ".flac"));
        if (i % 3 == 0) {
            writeBytes(path, "x");
            expected.emplace_back("-");
        } else {
            writeFlac(path, tagsTitled("song " + std::to_string(i)));
            expected.push_back("song " + std::to_string(i));
        }
        files.push_back(T(path));
    }
    run(std::make_unique<AddFilesWorker>(list, undo, files));
    EXPECT_EQ(titles(), expected);
}

TEST_F(AddMediaTagsTest, Id3v1OnlyAddsTheOldBlockAlone) {
    writeMp3(temp / "both.mp3", tagsTitled("Rich"), Id3v2Version::V3, 0.2,
             id3v1Block("Old", "x", 2));
    writeFlac(temp / "rich.flac", tagsTitled("Flac"));
    metadata::setId3v1Only(true);
    addTree();
    std::vector<std::string> got = titles();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"-", "v1:Old"}));
    // Reloaded with the setting off, the richer tags come in.
    metadata::setId3v1Only(false);
    list.selectAll();
    reloadTags(list, undo);
    got = titles();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"Flac", "Rich"}));
    EXPECT_EQ(reports(), (std::vector<std::string>{"Reloaded tag", "Reloaded tag"}));
}

TEST_F(AddMediaTagsTest, DamagedTagsReloadAsNoTagFound) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a.mp3", std::string("ID3\x04\x00\x00\x7F\x7F\x7F\x7F", 10) + "TIT2\xFF\xFF"},
        {"b.flac", std::string("fLaC\x84\xFF\xFF\xFF", 8) + "garbage"},
        {"c.ogg", std::string("OggS\x00\x02", 6) + std::string(40, '\xFF')},
        {"d.m4a", std::string("\xFF\xFF\xFF\xFFmoov", 8) + std::string(16, '\0')},
        {"e.jpg", std::string("\xFF\xD8\xFF\xE1\xFF\xFF"
                              "Exif\x00\x00",
                              12)},
    };
    for (const auto& c : cases)
        writeBytes(temp / c.name, c.bytes);
    addTree();
    ASSERT_EQ(list.count(), 5);
    list.selectAll();
    reloadTags(list, undo);
    EXPECT_EQ(reports(), std::vector<std::string>(5, "No tag was found"));
    EXPECT_EQ(titles(), std::vector<std::string>(5, "-"));
}

TEST_F(AddMediaTagsTest, TheUndoOfAReloadGivesTheRecordsBack) {
    writeFlac(temp / "song.flac", tagsTitled("Before"));
    addTree();
    writeFlac(temp / "song.flac", tagsTitled("After"));
    list.selectAll();
    reloadTags(list, undo);
    EXPECT_EQ(titles(), (std::vector<std::string>{"After"}));
    undo.undo();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Before"}));
}

TEST(TagPrefetch, GivesEachPlaceItsOwnFileAndDropsWhatIsCleared) {
    const TempFolder temp;
    TagPrefetch prefetch(3);
    const auto batch = [&](const std::string& prefix, int count) {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) {
            paths.push_back(temp / (prefix + std::to_string(i) + ".flac"));
            writeFlac(paths.back(), tagsTitled(prefix + std::to_string(i)));
        }
        paths.push_back(temp / "missing.flac");
        prefetch.read(paths);
    };
    batch("a", 12);
    // Taken out of order, each is its own; a place is taken once.
    for (int i = 11; i >= 0; i -= 2) {
        const auto tags = prefetch.take(static_cast<std::size_t>(i));
        ASSERT_TRUE(tags);
        EXPECT_EQ(tags->title, text::fromUtf8("a" + std::to_string(i)));
    }
    EXPECT_EQ(prefetch.take(11), nullptr);
    EXPECT_EQ(prefetch.take(12), nullptr); // the missing file
    EXPECT_EQ(prefetch.take(13), nullptr); // past the batch
    // A new batch drops what the last one left.
    batch("b", 3);
    ASSERT_TRUE(prefetch.take(0));
    EXPECT_EQ(prefetch.take(2)->title, U"b2");
    prefetch.clear();
    EXPECT_EQ(prefetch.take(0), nullptr);
}

} // namespace
