#include "engine/Params.h"
#include "text/TextTools.h"

#include <ctime>
#include <gtest/gtest.h>
#include <memory>

using namespace morwick;
using namespace morwick::engine;
using namespace morwick::metadata;

namespace {

Params allKeys() {
    Params params;
    params.syncKeys(allParameterKeys());
    return params;
}

Text value(const Params& params, int place) {
    return params.item(place)->value;
}

std::shared_ptr<const MediaTags> song() {
    auto tags = std::make_shared<MediaTags>();
    tags->hasText = true;
    tags->title = U"Ünïcödé title longer than the thirty of ID3v1";
    tags->artist = U"AC/DC";
    tags->album = U"Back in Black";
    tags->comment = U"c";
    tags->year = U"1980";
    tags->num = U"12";
    tags->genre = U"Hard Rock";
    tags->albumArtist = U"Various";
    tags->disc = U"2";
    tags->durationSeconds = 3725;
    tags->bitrate = 320;
    return tags;
}

std::shared_ptr<const MediaTags> photo() {
    auto tags = std::make_shared<MediaTags>();
    tags->hasExif = true;
    tags->taken = LocalTime{2021, 7, 4, 9, 8, 7};
    tags->camera = U"Canon EOS 5D";
    tags->width = 6000;
    tags->height = 4000;
    return tags;
}

TEST(MediaKeys, FollowTheTenInTheirPlaces) {
    const std::vector<Text>& keys = allParameterKeys();
    ASSERT_EQ(keys.size(), standardParameterKeys().size() + mediaParameterKeys().size());
    const std::pair<int, Text> places[] = {
        {param::Index, U"~index"},     {param::AlbumArtist, U"~albumartist"},
        {param::Disc, U"~disc"},       {param::Duration, U"~duration"},
        {param::Bitrate, U"~bitrate"}, {param::Parent, U"~parent"},
        {param::Date, U"~date"},       {param::Time, U"~time"},
        {param::Camera, U"~camera"},   {param::Width, U"~width"},
        {param::Height, U"~height"},
    };
    for (const auto& [place, key] : places)
        EXPECT_EQ(keys[static_cast<std::size_t>(place)], key);
}

TEST(setRecordValues, GivesEachKeyItsValue) {
    TagRecord songRecord;
    ASSERT_TRUE(makeTagRecord(nullptr, song(), songRecord));
    TagRecord photoRecord;
    ASSERT_TRUE(makeTagRecord(nullptr, photo(), photoRecord));
    tags::Id3v1Data block;
    block.title.assign(U"Old");
    block.track = 4;
    TagRecord blockRecord;
    ASSERT_TRUE(makeTagRecord(&block, nullptr, blockRecord));
    const struct {
        const char* what;
        const TagRecord* record;
        Text folder;
        std::vector<std::pair<int, Text>> values;
    } cases[] = {
        {"a song",
         &songRecord,
         U"/music/AC-DC/Back in Black/",
         {{param::Title, U"Ünïcödé title longer than the thirty of ID3v1"},
          {param::Artist, U"AC/DC"},
          {param::Num, U"12"},
          {param::Year, U"1980"},
          {param::AlbumArtist, U"Various"},
          {param::Disc, U"2"},
          {param::Duration, U"62:05"},
          {param::Bitrate, U"320"},
          {param::Parent, U"Back in Black"},
          {param::Date, U""},
          {param::Camera, U""},
          {param::Width, U""}}},
        {"a photo",
         &photoRecord,
         U"/photos/",
         {{param::Title, U""},
          {param::Num, U""},
          {param::Date, U"2021-07-04"},
          {param::Time, U"09-08-07"},
          {param::Camera, U"Canon EOS 5D"},
          {param::Width, U"6000"},
          {param::Height, U"4000"},
          {param::Duration, U""},
          {param::Parent, U"photos"}}},
        {"an ID3v1 block",
         &blockRecord,
         U"/",
         {{param::Title, U"Old"},
          {param::Num, U"4"},
          {param::AlbumArtist, U""},
          {param::Parent, U""}}},
        {"no tag",
         nullptr,
         U"/a/b/",
         {{param::Title, U""}, {param::Num, U""}, {param::Parent, U"b"}, {param::Index, U"3"}}},
    };
    for (const auto& c : cases) {
        Params params = allKeys();
        // Values of the entry before are all replaced.
        params.setRecordValues(&songRecord, U"x", 0, U"/old/", std::nullopt);
        params.setRecordValues(c.record, U"n.mp3", 2, c.folder, std::nullopt);
        for (const auto& [place, expected] : c.values)
            EXPECT_EQ(value(params, place), expected) << c.what << " " << place;
        EXPECT_EQ(value(params, param::Name), U"n.mp3") << c.what;
    }
}

TEST(setRecordValues, DatesComeFromThePhotoElseTheFileTime) {
    std::tm local{};
    local.tm_year = 2019 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 31;
    local.tm_hour = 23;
    local.tm_min = 5;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    const std::int64_t modified = std::mktime(&local);
    TagRecord photoRecord;
    makeTagRecord(nullptr, photo(), photoRecord);
    Params params = allKeys();
    params.setRecordValues(nullptr, U"n", 0, U"/", modified);
    EXPECT_EQ(value(params, param::Date), U"2019-12-31");
    EXPECT_EQ(value(params, param::Time), U"23-05-09");
    params.setRecordValues(&photoRecord, U"n", 0, U"/", modified);
    EXPECT_EQ(value(params, param::Date), U"2021-07-04");
    EXPECT_EQ(value(params, param::Time), U"09-08-07");
    params.setRecordValues(nullptr, U"n", 0, U"/", std::nullopt);
    EXPECT_EQ(value(params, param::Date), U"");
}

TEST(setRecordValues, SlashesInTagValuesBecomeTheChosenText) {
    TagRecord songRecord;
    makeTagRecord(nullptr, song(), songRecord);
    tags::Id3v1Data block;
    block.artist.assign(U"AC/DC");
    TagRecord blockRecord;
    makeTagRecord(&block, nullptr, blockRecord);
    const struct {
        Text replacement;
        const TagRecord* record;
        Text artist;
    } cases[] = {
        {U"", &songRecord, U"AC/DC"},
        {U"-", &songRecord, U"AC-DC"},
        {U" and ", &songRecord, U"AC and DC"},
        {U"_", &blockRecord, U"AC_DC"},
    };
    for (const auto& c : cases) {
        Params params = allKeys();
        params.setSlashReplacement(c.replacement);
        params.setRecordValues(c.record, U"n", 0, U"/a/b/", std::nullopt);
        EXPECT_EQ(value(params, param::Artist), c.artist) << text::toUtf8(c.replacement);
        // The folder is a path and keeps its separators.
        EXPECT_EQ(value(params, param::Folder), U"/a/b/");
    }
}

TEST(expand, TheLongerOwnKeyWins) {
    TagRecord songRecord;
    makeTagRecord(nullptr, song(), songRecord);
    Params params = allKeys();
    params.setRecordValues(&songRecord, U"n", 0, U"/", std::nullopt);
    EXPECT_EQ(params.expand(U"~albumartist - ~album (~disc) ~duration"),
              U"Various - Back in Black (2) 62:05");
    EXPECT_EQ(params.expand(U"~ALBUMARTIST"), U"~ALBUMARTIST");
}

TEST(mentionsFileTime, SeesTheDateAndTimeKeysOnly) {
    const Params params = allKeys();
    EXPECT_TRUE(params.mentionsFileTime(U"~date ~title"));
    EXPECT_TRUE(params.mentionsFileTime(U"x~time"));
    EXPECT_FALSE(params.mentionsFileTime(U"~title ~name ~dat"));
    EXPECT_FALSE(Params().mentionsFileTime(U"~date"));
}

} // namespace
