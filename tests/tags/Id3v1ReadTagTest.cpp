#include "platform/FileTestTools.h"
#include "tags/Id3v1.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using testing_support::CallOnFifo;
using testing_support::WriteFile;

namespace {

// A tag with title "Title", artist "Artist", year "1999", track 3, genre 17.
std::string Tag(const char* identifier = "TAG") {
    std::string tag(TZbId3v1::TagSize, '\0');
    tag.replace(0, 3, identifier, 3);
    tag.replace(3, 5, "Title");
    tag.replace(33, 6, "Artist");
    tag.replace(93, 4, "1999");
    tag[126] = 3;
    tag[127] = 17;
    return tag;
}

// What a failed read must leave alone.
TId3v1Data Sentinel() {
    TId3v1Data record;
    record.Title.Assign(U"untouched");
    record.Track = 42;
    record.Genre.Assign(U"Polka");
    return record;
}

struct TFileCase {
    const char* Label;
    std::string Content;
    bool HasTag;
};

const TFileCase FileCases[] = {
    {"empty", "", false},
    {"only a tag, 128 bytes", Tag(), false},
    {"one byte and a tag, 129 bytes", "x" + Tag(), true},
    {"audio and a tag", std::string(5000, '\xff') + Tag(), true},
    {"lower-case identifier", "x" + Tag("tag"), false},
    {"mixed-case identifier", "x" + Tag("TaG"), false},
    {"identifier cut by a zero", "x" + Tag("TA\0"), false},
    {"tag not at the end", "x" + Tag() + "y", false},
    {"short file", "TAG", false},
};

} // namespace

TEST(ReadTag, TagOnlyInTheLast128BytesOfALongerFile) {
    const TZbId3v1 reader;
    for (const auto& c : FileCases) {
        SCOPED_TRACE(c.Label);
        TTempFolder root;
        WriteFile(root / "song.mp3", c.Content);
        TId3v1Data record = Sentinel();
        EXPECT_EQ(reader.ReadTag(root / "song.mp3", record), c.HasTag);
        if (c.HasTag) {
            EXPECT_EQ(record.Title.Text(), U"Title");
            EXPECT_EQ(record.Artist.Text(), U"Artist");
            EXPECT_EQ(record.Album.Text(), U"");
            EXPECT_EQ(record.Comment.Text(), U"");
            EXPECT_EQ(record.Year.Text(), U"1999");
            EXPECT_EQ(record.Track, 3);
            EXPECT_EQ(record.Genre.Text(), U"Rock");
        } else {
            EXPECT_EQ(record, Sentinel());
        }
    }
}

TEST(ReadTag, AnyNameIsExamined) {
    const TZbId3v1 reader;
    TTempFolder root;
    WriteFile(root / "no extension", "x" + Tag());
    WriteFile(root / ".hidden.txt", "x" + Tag());
    TId3v1Data record;
    EXPECT_TRUE(reader.ReadTag(root / "no extension", record));
    EXPECT_TRUE(reader.ReadTag(root / ".hidden.txt", record));
}

TEST(ReadTag, WhatCannotBeReadGivesFalseAndLeavesTheRecord) {
    const TZbId3v1 reader;
    TTempFolder root;
    ASSERT_EQ(mkdir((root / "folder").c_str(), 0755), 0);
    ASSERT_EQ(symlink("missing", (root / "dangling").c_str()), 0);
    for (const std::string& path :
         {root / "missing.mp3", root / "folder", root / "dangling", std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        TId3v1Data record = Sentinel();
        EXPECT_FALSE(reader.ReadTag(path, record));
        EXPECT_EQ(record, Sentinel());
    }
}

TEST(ReadTag, FifoGivesFalseWithoutBlocking) {
    const TZbId3v1 reader;
    TTempFolder root;
    const std::string fifo = root / "song.mp3";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    TId3v1Data record = Sentinel();
    EXPECT_FALSE(CallOnFifo(fifo, [&] { return reader.ReadTag(fifo, record); }));
    EXPECT_EQ(record, Sentinel());
}
