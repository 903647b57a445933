#include "platform/FileTestTools.h"
#include "tags/Id3v1Reader.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace morwick;
using namespace morwick::tags;

using testing_support::callOnFifo;
using testing_support::writeFile;

namespace {

// A tag with title "Title", artist "Artist", year "1999", track 3, genre 17.
std::string tag(const char* identifier = "TAG") {
    std::string theTag(Id3v1Reader::tagSize, '\0');
    theTag.replace(0, 3, identifier, 3);
    theTag.replace(3, 5, "Title");
    theTag.replace(33, 6, "Artist");
    theTag.replace(93, 4, "1999");
    theTag[126] = 3;
    theTag[127] = 17;
    return theTag;
}

// What a failed read must leave alone.
Id3v1Data sentinel() {
    Id3v1Data record;
    record.title.assign(U"untouched");
    record.track = 42;
    record.genre.assign(U"Polka");
    return record;
}

struct FileCase {
    const char* label;
    std::string content;
    bool hasTag;
};

const FileCase FileCases[] = {
    {"empty", "", false},
    {"only a tag, 128 bytes", tag(), false},
    {"one byte and a tag, 129 bytes", "x" + tag(), true},
    {"audio and a tag", std::string(5000, '\xff') + tag(), true},
    {"lower-case identifier", "x" + tag("tag"), false},
    {"mixed-case identifier", "x" + tag("TaG"), false},
    {"identifier cut by a zero", "x" + tag("TA\0"), false},
    {"tag not at the end", "x" + tag() + "y", false},
    {"short file", "TAG", false},
};

} // namespace

TEST(readTag, TagOnlyInTheLast128BytesOfALongerFile) {
    const Id3v1Reader reader;
    for (const auto& c : FileCases) {
        SCOPED_TRACE(c.label);
        TempFolder root;
        writeFile(root / "song.mp3", c.content);
        Id3v1Data record = sentinel();
        EXPECT_EQ(reader.readTag(root / "song.mp3", record), c.hasTag);
        if (c.hasTag) {
            EXPECT_EQ(record.title.text(), U"Title");
            EXPECT_EQ(record.artist.text(), U"Artist");
            EXPECT_EQ(record.album.text(), U"");
            EXPECT_EQ(record.comment.text(), U"");
            EXPECT_EQ(record.year.text(), U"1999");
            EXPECT_EQ(record.track, 3);
            EXPECT_EQ(record.genre.text(), U"Rock");
        } else {
            EXPECT_EQ(record, sentinel());
        }
    }
}

TEST(readTag, AnyNameIsExamined) {
    const Id3v1Reader reader;
    TempFolder root;
    writeFile(root / "no extension", "x" + tag());
    writeFile(root / ".hidden.txt", "x" + tag());
    Id3v1Data record;
    EXPECT_TRUE(reader.readTag(root / "no extension", record));
    EXPECT_TRUE(reader.readTag(root / ".hidden.txt", record));
}

TEST(readTag, WhatCannotBeReadGivesFalseAndLeavesTheRecord) {
    const Id3v1Reader reader;
    TempFolder root;
    ASSERT_EQ(mkdir((root / "folder").c_str(), 0755), 0);
    ASSERT_EQ(symlink("missing", (root / "dangling").c_str()), 0);
    for (const std::string& path :
         {root / "missing.mp3", root / "folder", root / "dangling", std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        Id3v1Data record = sentinel();
        EXPECT_FALSE(reader.readTag(path, record));
        EXPECT_EQ(record, sentinel());
    }
}

TEST(readTag, FifoGivesFalseWithoutBlocking) {
    const Id3v1Reader reader;
    TempFolder root;
    const std::string fifo = root / "song.mp3";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    Id3v1Data record = sentinel();
    EXPECT_FALSE(callOnFifo(fifo, [&] { return reader.readTag(fifo, record); }));
    EXPECT_EQ(record, sentinel());
}
