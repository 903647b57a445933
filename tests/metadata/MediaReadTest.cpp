#include "metadata/FileTags.h"
#include "metadata/MediaKind.h"
#include "metadata/PhotoReader.h"
#include "support/MediaFiles.h"
#include "support/TempFolder.h"
#include "text/TextTools.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace morwick;
using namespace morwick::metadata;
using namespace testing_support;

namespace {

const AudioTags& richTags() {
    static const AudioTags tags = {"Ünïcödé Title that is well past thirty characters long",
                                   "AC/DC",
                                   "Ça ira",
                                   "κείμενο",
                                   "2003-05-01",
                                   "3/12",
                                   "Hard Rock",
                                   "Various Артисты",
                                   "1/2"};
    return tags;
}

// Restores the setting whatever a test does with it.
class MediaReadTest : public ::testing::Test {
protected:
    ~MediaReadTest() override { setId3v1Only(false); }
    TempFolder m_folder;
};

struct AudioCase {
    const char* what;
    const char* name;
    std::function<void(const std::string&, const AudioTags&)> write;
    Text duration; // as ~duration shows it; empty where the stream has no length
    int bitrate;   // -1: not checked
};

std::vector<AudioCase> audioCases() {
    return {
        {"ID3v2.3", "a.mp3",
         [](const std::string& p, const AudioTags& t) { writeMp3(p, t, Id3v2Version::V3); },
         U"0:03", 128},
        {"ID3v2.4", "b.MP3",
         [](const std::string& p, const AudioTags& t) { writeMp3(p, t, Id3v2Version::V4); },
         U"0:03", 128},
        {"FLAC", "c.flac", [](const std::string& p, const AudioTags& t) { writeFlac(p, t); },
         U"0:04", -1},
        {"Ogg Vorbis", "d.ogg",
         [](const std::string& p, const AudioTags& t) { writeOggVorbis(p, t); }, U"0:02", -1},
        {"M4A", "e.m4a", [](const std::string& p, const AudioTags& t) { writeM4a(p, t); }, U"", -1},
    };
}

Text minutes(int seconds) {
    if (seconds < 0)
        return {};
    Text text = text::fromAscii(std::to_string(seconds / 60)) + U":";
    text.push_back(static_cast<Char>(U'0' + seconds % 60 / 10));
    text.push_back(static_cast<Char>(U'0' + seconds % 10));
    return text;
}

TEST_F(MediaReadTest, EveryFormatGivesItsFullTextFields) {
    for (const AudioCase& c : audioCases()) {
        const std::string path = m_folder / c.name;
        c.write(path, richTags());
        TagRecord record;
        ASSERT_TRUE(readFileTags(path, record)) << c.what;
        ASSERT_TRUE(record.mediaText()) << c.what;
        EXPECT_FALSE(record.hasId3v1) << c.what;
        const MediaTags& m = *record.media;
        EXPECT_EQ(m.title, text::fromUtf8(richTags().title)) << c.what;
        EXPECT_EQ(m.artist, U"AC/DC") << c.what;
        EXPECT_EQ(m.album, U"Ça ira") << c.what;
        EXPECT_EQ(m.comment, U"κείμενο") << c.what;
        EXPECT_EQ(m.year, U"2003") << c.what;
        EXPECT_EQ(m.num, U"3") << c.what;
        EXPECT_EQ(m.genre, U"Hard Rock") << c.what;
        EXPECT_EQ(m.albumArtist, U"Various Артисты") << c.what;
        EXPECT_EQ(m.disc, U"1") << c.what;
        EXPECT_EQ(minutes(m.durationSeconds), c.duration) << c.what;
        if (c.bitrate >= 0) {
            EXPECT_EQ(m.bitrate, c.bitrate) << c.what;
        }
        // The ID3v1 view of a file without that block: the text cut to its fields.
        EXPECT_EQ(record.id3v1.title.text(), U"Ünïcödé Title that is well pas") << c.what;
        EXPECT_EQ(record.id3v1.track, 3) << c.what;
    }
}

TEST_F(MediaReadTest, NumbersDropTheirTotalAndDatesGiveTheirYear) {
    const struct {
        std::string track, date;
        Text num, year;
    } cases[] = {
        {"7", "1999", U"7", U"1999"},
        {"07/10", "1999-12-31", U"7", U"1999"},
        {"0", "2020-01", U"0", U"2020"},
        {"side A", "circa 1970", U"side A", U"circa 1970"},
    };
    for (const auto& c : cases) {
        AudioTags tags;
        tags.title = "t";
        tags.track = c.track;
        tags.date = c.date;
        const std::string path = m_folder / "n.flac";
        writeFlac(path, tags);
        TagRecord record;
        ASSERT_TRUE(readFileTags(path, record)) << c.track;
        EXPECT_EQ(record.media->num, c.num) << c.track;
        EXPECT_EQ(record.media->year, c.year) << c.date;
    }
}

TEST_F(MediaReadTest, Id3v1AloneIsLeftToTheId3v1Reader) {
    const std::string path = m_folder / "old.mp3";
    writeMp3(path, {}, Id3v2Version::None, 3, id3v1Block("Old Title", "Old Artist", 5));
    TagRecord record;
    ASSERT_TRUE(readFileTags(path, record));
    EXPECT_TRUE(record.hasId3v1);
    EXPECT_EQ(record.media, nullptr);
    EXPECT_EQ(record.id3v1.title.text(), U"Old Title");
    EXPECT_EQ(record.id3v1.track, 5);
}

TEST_F(MediaReadTest, BothTagsGiveTheRicherOneAndKeepTheBlock) {
    const std::string path = m_folder / "both.mp3";
    writeMp3(path, richTags(), Id3v2Version::V3, 3, id3v1Block("Short", "Band", 9));
    TagRecord record;
    ASSERT_TRUE(readFileTags(path, record));
    EXPECT_TRUE(record.hasId3v1);
    EXPECT_EQ(record.id3v1.title.text(), U"Short");
    ASSERT_TRUE(record.mediaText());
    EXPECT_EQ(record.media->title, text::fromUtf8(richTags().title));
    EXPECT_EQ(record.media->num, U"3");
}

TEST_F(MediaReadTest, Id3v1OnlyReadsTheBlockAlone) {
    const std::string both = m_folder / "both.mp3";
    writeMp3(both, richTags(), Id3v2Version::V4, 3, id3v1Block("Short", "Band", 9));
    const std::string rich = m_folder / "rich.flac";
    writeFlac(rich, richTags());
    const std::string photo = m_folder / "p.jpg";
    writeJpeg(photo, 4, 3, "2021:07:04 09:08:07", "Cam");
    setId3v1Only(true);
    TagRecord record;
    ASSERT_TRUE(readFileTags(both, record));
    EXPECT_TRUE(record.hasId3v1);
    EXPECT_EQ(record.media, nullptr);
    EXPECT_EQ(record.id3v1.title.text(), U"Short");
    TagRecord none;
    EXPECT_FALSE(readFileTags(rich, none));
    EXPECT_FALSE(readFileTags(photo, none));
    EXPECT_FALSE(readsMediaOf("x.flac"));
    setId3v1Only(false);
    EXPECT_TRUE(readsMediaOf("x.flac"));
    EXPECT_TRUE(readFileTags(rich, none));
}

TEST_F(MediaReadTest, PhotosGiveDateCameraAndSize) {
    const std::string path = m_folder / "IMG_0001.JPG";
    writeJpeg(path, 640, 480, "2021:07:04 09:08:07", "Canon EOS 5D  ");
    TagRecord record;
    ASSERT_TRUE(readFileTags(path, record));
    ASSERT_TRUE(record.media);
    EXPECT_FALSE(record.media->hasText);
    EXPECT_FALSE(record.hasId3v1);
    ASSERT_TRUE(record.media->taken);
    EXPECT_EQ(*record.media->taken, (LocalTime{2021, 7, 4, 9, 8, 7}));
    EXPECT_EQ(record.media->camera, U"Canon EOS 5D");
    EXPECT_EQ(record.media->width, 640);
    EXPECT_EQ(record.media->height, 480);
    // Without a date, the camera alone is still a tag.
    writeJpeg(path, 8, 8, "", "Phone");
    ASSERT_TRUE(readFileTags(path, record));
    EXPECT_FALSE(record.media->taken);
    EXPECT_EQ(record.media->camera, U"Phone");
}

// Each kind of photo Exiv2 is given reads as the JPEG does.
TEST_F(MediaReadTest, PngAndTiffPhotosGiveDateAndCamera) {
    for (const char* name : {"shot.png", "scan.tif", "scan.tiff"}) {
        const std::string path = m_folder / name;
        writeExifPhoto(path, "2019:12:31 23:59:58", "Scanner");
        TagRecord record;
        ASSERT_TRUE(readFileTags(path, record)) << name;
        ASSERT_TRUE(record.media && record.media->taken) << name;
        EXPECT_EQ(*record.media->taken, (LocalTime{2019, 12, 31, 23, 59, 58})) << name;
        EXPECT_EQ(record.media->camera, U"Scanner") << name;
    }
}

TEST_F(MediaReadTest, FilesWithoutATagGiveNone) {
    const std::string mp3 = m_folder / "bare.mp3";
    writeMp3(mp3, {}, Id3v2Version::None);
    const std::string flac = m_folder / "bare.flac";
    writeFlac(flac, {});
    const std::string ogg = m_folder / "bare.ogg";
    writeOggVorbis(ogg, {});
    const std::string m4a = m_folder / "bare.m4a";
    writeM4a(m4a, {});
    const std::string jpg = m_folder / "bare.jpg";
    writeJpeg(jpg, 2, 2, "", "");
    const std::string text = m_folder / "notes.txt";
    writeBytes(text, "TAG but not a tag");
    for (const std::string& path : {mp3, flac, ogg, m4a, jpg, text}) {
        TagRecord record;
        EXPECT_FALSE(readFileTags(path, record)) << path;
    }
}

TEST_F(MediaReadTest, DamagedTagsGiveNoneAndNeverCrash) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"id3v2.mp3", std::string("ID3\x04\x00\x00\x7F\x7F\x7F\x7F", 10) + "TIT2\xFF\xFF\xFF\xFF"},
        {"frames.mp3", std::string("ID3\x03\x00\x00\x00\x00\x00\x20", 10) + std::string(32, 'Z')},
        {"block.flac", std::string("fLaC\x84\xFF\xFF\xFF", 8) + "garbage"},
        {"nostream.flac", std::string("fLaC\x04\x00\x00\x08\x03\x00\x00\x00", 12)},
        {"pages.ogg", std::string("OggS\x00\x02", 6) + std::string(40, '\xFF')},
        {"atoms.m4a", std::string("\xFF\xFF\xFF\xFF"
                                  "moov",
                                  8) +
                          std::string(16, '\0')},
        {"ilst.m4a", std::string("\x00\x00\x00\x10moov\x00\x00\x00\x08udta", 16)},
        {"exif.jpg", std::string("\xFF\xD8\xFF\xE1\x00\x20"
                                 "Exif\x00\x00"
                                 "II*\x00\xFF\xFF\xFF\x7F",
                                 20) +
                         std::string(20, '\x01')},
        {"cut.jpg", std::string("\xFF\xD8\xFF\xE1\xFF\xFF"
                                "Exif\x00\x00",
                                12)},
        {"empty.mp3", ""},
        {"empty.jpg", ""},
    };
    for (const auto& c : cases) {
        const std::string path = m_folder / c.name;
        writeBytes(path, c.bytes);
        TagRecord record;
        EXPECT_FALSE(readFileTags(path, record)) << c.name;
    }
}

TEST_F(MediaReadTest, TruncatedFilesAreReadWithoutACrash) {
    const std::string whole = m_folder / "whole";
    const struct {
        const char* extension;
        std::function<void(const std::string&)> write;
    } formats[] = {
        {".mp3", [](const std::string& p) { writeMp3(p, richTags(), Id3v2Version::V4, 0.2); }},
        {".flac", [](const std::string& p) { writeFlac(p, richTags(), 1); }},
        {".ogg", [](const std::string& p) { writeOggVorbis(p, richTags(), 1); }},
        {".m4a", [](const std::string& p) { writeM4a(p, richTags()); }},
        {".jpg", [](const std::string& p) { writeJpeg(p, 2, 2, "2020:01:02 03:04:05", "C"); }},
    };
    for (const auto& format : formats) {
        const std::string source = whole + format.extension;
        format.write(source);
        const std::string bytes = fileBytes(source);
        const std::string cut = m_folder / (std::string("cut") + format.extension);
        for (std::size_t length = 0; length < bytes.size(); length += 1 + length / 8) {
            writeBytes(cut, bytes.substr(0, length));
            TagRecord record;
            readFileTags(cut, record); // either way, without a crash
        }
    }
}

TEST(parseExifTime, TakesOnlyWellFormedDates) {
    const struct {
        std::string value;
        std::optional<LocalTime> time;
    } cases[] = {
        {"2021:07:04 09:08:07", LocalTime{2021, 7, 4, 9, 8, 7}},
        {"1999:12:31 23:59:59 extra", LocalTime{1999, 12, 31, 23, 59, 59}},
        {"0000:00:00 00:00:00", std::nullopt},
        {"2021:13:04 09:08:07", std::nullopt},
        {"2021-07-04 09:08:07", std::nullopt},
        {"2021:07:04 9:08:07", std::nullopt},
        {"2021:07:04", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseExifTime(c.value), c.time) << c.value;
}

TEST(mediaKindOf, GoesByTheExtensionInAnyCase) {
    const struct {
        const char* name;
        MediaKind kind;
    } cases[] = {
        {"a.mp3", MediaKind::Mpeg},      {"/x/B.FLAC", MediaKind::Flac},
        {"c.Ogg", MediaKind::OggVorbis}, {"d.m4a", MediaKind::Mp4},
        {"e.jpeg", MediaKind::Photo},    {"f.txt", MediaKind::None},
        {"mp3", MediaKind::None},        {"/music.mp3/readme", MediaKind::None},
        {"g.", MediaKind::None},         {"h.mp3.part", MediaKind::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mediaKindOf(c.name), c.kind) << c.name;
}

} // namespace
