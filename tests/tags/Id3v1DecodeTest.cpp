#include "tags/Id3v1Reader.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::tags;

namespace {

using Block = std::array<unsigned char, Id3v1Reader::tagSize>;

// "TAG" followed by zero bytes, with bytes placed at offset.
Block block(std::size_t offset = 3, const std::string& bytes = std::string()) {
    Block theBlock{};
    std::memcpy(theBlock.data(), "TAG", 3);
    std::memcpy(theBlock.data() + offset, bytes.data(), bytes.size());
    return theBlock;
}

Id3v1Data decode(const Block& block) {
    Id3v1Data record;
    Id3v1Reader::decodeTag(block.data(), record);
    return record;
}

enum class Field { Title, Artist, Album, Comment, Year };

Text fieldText(const Id3v1Data& r, Field field) {
    switch (field) {
    case Field::Title:
        return r.title.text();
    case Field::Artist:
        return r.artist.text();
    case Field::Album:
        return r.album.text();
    case Field::Comment:
        return r.comment.text();
    case Field::Year:
        return r.year.text();
    }
    return Text();
}

struct FieldCase {
    const char* label;
    Field field;
    std::size_t offset;
    std::string bytes;
    Text expected;
};

const std::string Zeros26(26, '\0');

const FieldCase FieldCases[] = {
    {"trailing spaces", Field::Title, 3, "Song" + std::string(26, ' '), U"Song"},
    {"trailing zeros", Field::Title, 3, "Song" + Zeros26, U"Song"},
    {"all spaces", Field::Title, 3, std::string(30, ' '), U""},
    {"all zeros", Field::Title, 3, std::string(30, '\0'), U""},
    {"space then tab", Field::Title, 3, "Song \t", U"Song "},
    {"run of tabs", Field::Title, 3, "Song\t\t\t", U"Song"},
    {"control run", Field::Title, 3, std::string("Ab\x01\x01"), U"Ab"},
    {"two characters kept", Field::Title, 3, "A ", U"A "},
    {"inner spaces kept", Field::Title, 3, "A  B", U"A  B"},
    {"full width", Field::Title, 3, std::string(30, 'x'), Text(30, U'x')},
    {"ends at first zero", Field::Title, 3, std::string("Ab\0junk", 7), U"Ab"},
    {"latin-1", Field::Title, 3, "Caf\xe9 \xff", U"Caf\u00e9 \u00ff"},
    {"artist", Field::Artist, 33, "Artist  ", U"Artist"},
    {"artist full width", Field::Artist, 33, std::string(30, 'a'), Text(30, U'a')},
    {"album", Field::Album, 63, "Album", U"Album"},
    {"album full width", Field::Album, 63, std::string(30, 'b'), Text(30, U'b')},
    {"year 98 and spaces", Field::Year, 93, "98  ", U"98"},
    {"year 9 space zeros", Field::Year, 93, std::string("9 \0\0", 4), U"9 "},
    {"year 1998", Field::Year, 93, "1998", U"1998"},
    {"year not a number", Field::Year, 93, "abcd", U"abcd"},
    {"comment v1.1", Field::Comment, 97, "Nice", U"Nice"},
    {"comment 29", Field::Comment, 97, std::string(29, 'c'), Text(29, U'c')},
    {"comment padded", Field::Comment, 97, "Nice" + std::string(25, ' '), U"Nice"},
};

} // namespace

TEST(decodeTag, TextFieldsEndAtTheirFirstZeroAndLoseTheirPadding) {
    for (const auto& c : FieldCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(fieldText(decode(block(c.offset, c.bytes)), c.field), c.expected);
    }
}

TEST(decodeTag, FieldsDoNotSpillIntoTheirNeighbours) {
    // Every byte from 3 to 125 is a letter: each field reads exactly its own width.
    std::string letters;
    for (int i = 0; i < 123; ++i)
        letters += static_cast<char>('A' + i % 26);
    const auto r = decode(block(3, letters));
    const Text all(letters.begin(), letters.end());
    EXPECT_EQ(r.title.text(), all.substr(0, 30));
    EXPECT_EQ(r.artist.text(), all.substr(30, 30));
    EXPECT_EQ(r.album.text(), all.substr(60, 30));
    EXPECT_EQ(r.year.text(), all.substr(90, 4));
    EXPECT_EQ(r.comment.text(), all.substr(94, 29));
}

TEST(decodeTag, Version11CommentAndTrack) {
    auto theBlock = block(97, "Nice");
    theBlock[126] = 7;
    const auto r = decode(theBlock);
    EXPECT_EQ(r.comment.text(), U"Nice");
    EXPECT_EQ(r.track, 7);
}

TEST(decodeTag, OldFormThirtyCharacterCommentGivesItsLastAsTrack) {
    const std::string comment = "abcdefghijklmnopqrstuvwxyzABCD";
    ASSERT_EQ(comment.size(), 30u);
    const auto r = decode(block(97, comment));
    EXPECT_EQ(r.comment.text(), fromAscii(comment.substr(0, 29)));
    EXPECT_EQ(r.track, 'D');
}

TEST(decodeTag, TrackByteIsTakenUnchanged) {
    for (int track : {0, 1, 99, 128, 255}) {
        auto theBlock = block();
        theBlock[126] = static_cast<unsigned char>(track);
        EXPECT_EQ(decode(theBlock).track, track);
    }
}

TEST(decodeTag, GenreByteGivesItsName) {
    const struct {
        int byte;
        Text name;
    } cases[] = {
        {0, U"Blues"},
        {1, U"Classic Rock"},
        {17, U"Rock"},
        {136, U"Christian GangstaRap"},
        {144, U"Trash Metal"},
        {145, U""},
        {146, U""},
        {200, U""},
        {255, U""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byte);
        auto theBlock = block();
        theBlock[127] = static_cast<unsigned char>(c.byte);
        EXPECT_EQ(decode(theBlock).genre.text(), c.name);
    }
}

TEST(decodeTag, WritesEveryField) {
    Id3v1Data record;
    record.title.assign(U"old title");
    record.artist.assign(U"old artist");
    record.album.assign(U"old album");
    record.comment.assign(U"old comment");
    record.year.assign(U"1900");
    record.track = 9;
    record.genre.assign(U"Polka");
    auto theBlock = block();
    theBlock[127] = 255;
    Id3v1Reader::decodeTag(theBlock.data(), record);
    EXPECT_EQ(record, Id3v1Data());
}

TEST(genreName, TableHasItsNamesAndTheEmptyOneLast) {
    std::set<Text> seen;
    std::size_t longest = 0;
    for (int i = 0; i < 145; ++i) {
        const Text name = Id3v1Reader::genreName(i);
        EXPECT_FALSE(name.empty()) << i;
        EXPECT_TRUE(seen.insert(name).second) << i;
        longest = std::max(longest, name.size());
    }
    EXPECT_EQ(longest, 20u);
    EXPECT_EQ(GenreCount, 146);
    EXPECT_EQ(Id3v1Reader::genreName(145), U"");
    EXPECT_EQ(Id3v1Reader::genreName(146), U"");
    EXPECT_EQ(Id3v1Reader::genreName(-1), U"");
}

TEST(genreName, SpellingsAsTheyAre) {
    const struct {
        int index;
        Text name;
    } cases[] = {
        {7, U"Hip-Hop"},
        {14, U"R&B"},
        {29, U"Jazz+Funk"},
        {40, U"AlternRock"},
        {62, U"Pop/Funk"},
        {67, U"Psychadelic"},
        {78, U"Rock & Roll"},
        {85, U"Bebob"},
        {93, U"Psychedelic Rock"},
        {127, U"Drum&Bass"},
        {133, U"Negerpunk"},
        {134, U"PolskPunk"},
        {140, U"Contemp Christian"},
        {143, U"Salsa"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Id3v1Reader::genreName(c.index), c.name) << c.index;
}

TEST(decodeTail, DecodesOnlyABlockThatBeginsWithTag) {
    auto tagged = block(3, "Song");
    tagged[127] = 17;
    Id3v1Data record;
    EXPECT_TRUE(Id3v1Reader::decodeTail(tagged.data(), record));
    EXPECT_EQ(record, decode(tagged));

    const Id3v1Data before = record;
    for (const char* id : {"tag", "TAg", "XAG", "TA\0", "\0\0\0"}) {
        auto theBlock = tagged;
        std::memcpy(theBlock.data(), id, 3);
        EXPECT_FALSE(Id3v1Reader::decodeTail(theBlock.data(), record)) << id;
        EXPECT_EQ(record, before) << id; // untouched
    }
}
