#include "tags/Id3v1.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using TBlock = std::array<unsigned char, TZbId3v1::TagSize>;

// "TAG" followed by zero bytes, with bytes placed at offset.
TBlock Block(std::size_t offset = 3, const std::string& bytes = std::string()) {
    TBlock block{};
    std::memcpy(block.data(), "TAG", 3);
    std::memcpy(block.data() + offset, bytes.data(), bytes.size());
    return block;
}

TId3v1Data Decode(const TBlock& block) {
    TId3v1Data record;
    TZbId3v1::DecodeTag(block.data(), record);
    return record;
}

enum class TField { Title, Artist, Album, Comment, Year };

TText FieldText(const TId3v1Data& r, TField field) {
    switch (field) {
    case TField::Title:
        return r.Title.Text();
    case TField::Artist:
        return r.Artist.Text();
    case TField::Album:
        return r.Album.Text();
    case TField::Comment:
        return r.Comment.Text();
    case TField::Year:
        return r.Year.Text();
    }
    return TText();
}

struct TFieldCase {
    const char* Label;
    TField Field;
    std::size_t Offset;
    std::string Bytes;
    TText Expected;
};

const std::string Zeros26(26, '\0');

const TFieldCase FieldCases[] = {
    {"trailing spaces", TField::Title, 3, "Song" + std::string(26, ' '), U"Song"},
    {"trailing zeros", TField::Title, 3, "Song" + Zeros26, U"Song"},
    {"all spaces", TField::Title, 3, std::string(30, ' '), U""},
    {"all zeros", TField::Title, 3, std::string(30, '\0'), U""},
    {"space then tab", TField::Title, 3, "Song \t", U"Song "},
    {"run of tabs", TField::Title, 3, "Song\t\t\t", U"Song"},
    {"control run", TField::Title, 3, std::string("Ab\x01\x01"), U"Ab"},
    {"two characters kept", TField::Title, 3, "A ", U"A "},
    {"inner spaces kept", TField::Title, 3, "A  B", U"A  B"},
    {"full width", TField::Title, 3, std::string(30, 'x'), TText(30, U'x')},
    {"ends at first zero", TField::Title, 3, std::string("Ab\0junk", 7), U"Ab"},
    {"latin-1", TField::Title, 3, "Caf\xe9 \xff", U"Caf\u00e9 \u00ff"},
    {"artist", TField::Artist, 33, "Artist  ", U"Artist"},
    {"artist full width", TField::Artist, 33, std::string(30, 'a'), TText(30, U'a')},
    {"album", TField::Album, 63, "Album", U"Album"},
    {"album full width", TField::Album, 63, std::string(30, 'b'), TText(30, U'b')},
    {"year 98 and spaces", TField::Year, 93, "98  ", U"98"},
    {"year 9 space zeros", TField::Year, 93, std::string("9 \0\0", 4), U"9 "},
    {"year 1998", TField::Year, 93, "1998", U"1998"},
    {"year not a number", TField::Year, 93, "abcd", U"abcd"},
    {"comment v1.1", TField::Comment, 97, "Nice", U"Nice"},
    {"comment 29", TField::Comment, 97, std::string(29, 'c'), TText(29, U'c')},
    {"comment padded", TField::Comment, 97, "Nice" + std::string(25, ' '), U"Nice"},
};

} // namespace

TEST(DecodeTag, TextFieldsEndAtTheirFirstZeroAndLoseTheirPadding) {
    for (const auto& c : FieldCases) {
        SCOPED_TRACE(c.Label);
        EXPECT_EQ(FieldText(Decode(Block(c.Offset, c.Bytes)), c.Field), c.Expected);
    }
}

TEST(DecodeTag, FieldsDoNotSpillIntoTheirNeighbours) {
    // Every byte from 3 to 125 is a letter: each field reads exactly its own width.
    std::string letters;
    for (int i = 0; i < 123; ++i)
        letters += static_cast<char>('A' + i % 26);
    const auto r = Decode(Block(3, letters));
    const TText all(letters.begin(), letters.end());
    EXPECT_EQ(r.Title.Text(), all.substr(0, 30));
    EXPECT_EQ(r.Artist.Text(), all.substr(30, 30));
    EXPECT_EQ(r.Album.Text(), all.substr(60, 30));
    EXPECT_EQ(r.Year.Text(), all.substr(90, 4));
    EXPECT_EQ(r.Comment.Text(), all.substr(94, 29));
}

TEST(DecodeTag, Version11CommentAndTrack) {
    auto block = Block(97, "Nice");
    block[126] = 7;
    const auto r = Decode(block);
    EXPECT_EQ(r.Comment.Text(), U"Nice");
    EXPECT_EQ(r.Track, 7);
}

TEST(DecodeTag, OldFormThirtyCharacterCommentGivesItsLastAsTrack) {
    const std::string comment = "abcdefghijklmnopqrstuvwxyzABCD";
    ASSERT_EQ(comment.size(), 30u);
    const auto r = Decode(Block(97, comment));
    EXPECT_EQ(r.Comment.Text(), FromAscii(comment.substr(0, 29)));
    EXPECT_EQ(r.Track, 'D');
}

TEST(DecodeTag, TrackByteIsTakenUnchanged) {
    for (int track : {0, 1, 99, 128, 255}) {
        auto block = Block();
        block[126] = static_cast<unsigned char>(track);
        EXPECT_EQ(Decode(block).Track, track);
    }
}

TEST(DecodeTag, GenreByteGivesItsName) {
    const struct {
        int Byte;
        TText Name;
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
        SCOPED_TRACE(c.Byte);
        auto block = Block();
        block[127] = static_cast<unsigned char>(c.Byte);
        EXPECT_EQ(Decode(block).Genre.Text(), c.Name);
    }
}

TEST(DecodeTag, WritesEveryField) {
    TId3v1Data record;
    record.Title.Assign(U"old title");
    record.Artist.Assign(U"old artist");
    record.Album.Assign(U"old album");
    record.Comment.Assign(U"old comment");
    record.Year.Assign(U"1900");
    record.Track = 9;
    record.Genre.Assign(U"Polka");
    auto block = Block();
    block[127] = 255;
    TZbId3v1::DecodeTag(block.data(), record);
    EXPECT_EQ(record, TId3v1Data());
}

TEST(GenreName, TableHasItsNamesAndTheEmptyOneLast) {
    std::set<TText> seen;
    std::size_t longest = 0;
    for (int i = 0; i < 145; ++i) {
        const TText name = TZbId3v1::GenreName(i);
        EXPECT_FALSE(name.empty()) << i;
        EXPECT_TRUE(seen.insert(name).second) << i;
        longest = std::max(longest, name.size());
    }
    EXPECT_EQ(longest, 20u);
    EXPECT_EQ(GenreCount, 146);
    EXPECT_EQ(TZbId3v1::GenreName(145), U"");
    EXPECT_EQ(TZbId3v1::GenreName(146), U"");
    EXPECT_EQ(TZbId3v1::GenreName(-1), U"");
}

TEST(GenreName, SpellingsAsTheyAre) {
    const struct {
        int Index;
        TText Name;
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
        EXPECT_EQ(TZbId3v1::GenreName(c.Index), c.Name) << c.Index;
}

TEST(DecodeTail, DecodesOnlyABlockThatBeginsWithTag) {
    auto tagged = Block(3, "Song");
    tagged[127] = 17;
    TId3v1Data record;
    EXPECT_TRUE(TZbId3v1::DecodeTail(tagged.data(), record));
    EXPECT_EQ(record, Decode(tagged));

    const TId3v1Data before = record;
    for (const char* id : {"tag", "TAg", "XAG", "TA\0", "\0\0\0"}) {
        auto block = tagged;
        std::memcpy(block.data(), id, 3);
        EXPECT_FALSE(TZbId3v1::DecodeTail(block.data(), record)) << id;
        EXPECT_EQ(record, before) << id; // untouched
    }
}
