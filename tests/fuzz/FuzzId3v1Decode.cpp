// Decoding any 128-byte block (the input cut or padded with zero bytes): every field holds
// what the rules take from its bytes and fits its size, the room after a field's text is zero,
// the genre is a name of the table or empty, and the tag parameters take the record's values.

#include "FuzzInput.h"
#include "engine/Params.h"
#include "tags/Id3v1Reader.h"
#include "text/TextTools.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::tags;
using namespace morwick::engine;

namespace {

// A text field as the rules read it: up to the first zero byte, then the padding dropped.
std::string expectedField(const unsigned char* block, std::size_t offset, std::size_t width) {
    std::string bytes;
    for (std::size_t i = 0; i < width && block[offset + i] != 0; ++i)
        bytes.push_back(static_cast<char>(block[offset + i]));
    return toLatin1(trimPadding(fromLatin1(bytes)));
}

template <std::size_t Capacity>
void checkField(const ShortString<Capacity>& field, const std::string& expected) {
    FUZZ_CHECK(field.length <= Capacity);
    FUZZ_CHECK(std::string(field.chars.data(), field.length) == expected);
    for (std::size_t i = field.length; i < Capacity; ++i)
        FUZZ_CHECK(field.chars[i] == 0);
    FUZZ_CHECK(toLatin1(field.text()) == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<unsigned char, Id3v1Reader::tagSize> block{};
    std::memcpy(block.data(), data, size < block.size() ? size : block.size());

    // Whatever the record held before, every field is written.
    Id3v1Data record;
    std::memset(&record, 0x5A, sizeof record);
    Id3v1Reader::decodeTag(block.data(), record);

    checkField(record.title, expectedField(block.data(), 3, 30));
    checkField(record.artist, expectedField(block.data(), 33, 30));
    checkField(record.album, expectedField(block.data(), 63, 30));
    checkField(record.year, expectedField(block.data(), 93, 4));
    checkField(record.comment, expectedField(block.data(), 97, 29));
    FUZZ_CHECK(record.track == block[126]);
    const int genre = block[127];
    checkField(record.genre, genre < GenreCount ? std::string(Id3v1Reader::genreNameBytes(genre))
                                                : std::string());
    bool named = record.genre.length == 0;
    for (int i = 0; i < GenreCount && !named; ++i)
        named = record.genre.text() == Id3v1Reader::genreName(i);
    FUZZ_CHECK(named);
    FUZZ_CHECK((genre == 145 || genre > 145) == (record.genre.length == 0));

    // A tail is a tag exactly when it begins with "TAG"; otherwise the record stays.
    Id3v1Data tail = record;
    tail.track ^= 1;
    const Id3v1Data before = tail;
    const bool isTag = block[0] == 'T' && block[1] == 'A' && block[2] == 'G';
    FUZZ_CHECK(Id3v1Reader::decodeTail(block.data(), tail) == isTag);
    FUZZ_CHECK(isTag ? tail == record : tail == before);

    Params params;
    params.syncKeys(standardParameterKeys());
    params.setTagValues(&record, param::Title);
    FUZZ_CHECK(params.item(param::Title)->value == record.title.text());
    FUZZ_CHECK(params.item(param::Artist)->value == record.artist.text());
    FUZZ_CHECK(params.item(param::Album)->value == record.album.text());
    FUZZ_CHECK(params.item(param::Comment)->value == record.comment.text());
    FUZZ_CHECK(params.item(param::Year)->value == record.year.text());
    FUZZ_CHECK(params.item(param::Num)->value == fromAscii(std::to_string(record.track)));
    FUZZ_CHECK(params.item(param::Genre)->value == record.genre.text());
    return 0;
}
