// Decoding any 128-byte block (the input cut or padded with zero bytes): every field holds
// what the rules take from its bytes and fits its size, the room after a field's text is zero,
// the genre is a name of the table or empty, and the tag parameters take the record's values.

#include "FuzzInput.h"
#include "engine/Params.h"
#include "tags/Id3v1.h"
#include "text/TextTools.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// A text field as the rules read it: up to the first zero byte, then the padding dropped.
std::string ExpectedField(const unsigned char* block, std::size_t offset, std::size_t width) {
    std::string bytes;
    for (std::size_t i = 0; i < width && block[offset + i] != 0; ++i)
        bytes.push_back(static_cast<char>(block[offset + i]));
    return ToLatin1(TrimPadding(FromLatin1(bytes)));
}

template <std::size_t Capacity>
void CheckField(const TShortString<Capacity>& field, const std::string& expected) {
    FUZZ_CHECK(field.Length <= Capacity);
    FUZZ_CHECK(std::string(field.Chars.data(), field.Length) == expected);
    for (std::size_t i = field.Length; i < Capacity; ++i)
        FUZZ_CHECK(field.Chars[i] == 0);
    FUZZ_CHECK(ToLatin1(field.Text()) == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<unsigned char, TZbId3v1::TagSize> block{};
    std::memcpy(block.data(), data, size < block.size() ? size : block.size());

    // Whatever the record held before, every field is written.
    TId3v1Data record;
    std::memset(&record, 0x5A, sizeof record);
    TZbId3v1::DecodeTag(block.data(), record);

    CheckField(record.Title, ExpectedField(block.data(), 3, 30));
    CheckField(record.Artist, ExpectedField(block.data(), 33, 30));
    CheckField(record.Album, ExpectedField(block.data(), 63, 30));
    CheckField(record.Year, ExpectedField(block.data(), 93, 4));
    CheckField(record.Comment, ExpectedField(block.data(), 97, 29));
    FUZZ_CHECK(record.Track == block[126]);
    const int genre = block[127];
    CheckField(record.Genre,
               genre < GenreCount ? std::string(TZbId3v1::GenreNameBytes(genre)) : std::string());
    bool named = record.Genre.Length == 0;
    for (int i = 0; i < GenreCount && !named; ++i)
        named = record.Genre.Text() == TZbId3v1::GenreName(i);
    FUZZ_CHECK(named);
    FUZZ_CHECK((genre == 145 || genre > 145) == (record.Genre.Length == 0));

    // A tail is a tag exactly when it begins with "TAG"; otherwise the record stays.
    TId3v1Data tail = record;
    tail.Track ^= 1;
    const TId3v1Data before = tail;
    const bool isTag = block[0] == 'T' && block[1] == 'A' && block[2] == 'G';
    FUZZ_CHECK(TZbId3v1::DecodeTail(block.data(), tail) == isTag);
    FUZZ_CHECK(isTag ? tail == record : tail == before);

    TParams params;
    params.SyncKeys(StandardParameterKeys());
    params.SetTagValues(&record, ppTitle);
    FUZZ_CHECK(params.Item(ppTitle)->Value == record.Title.Text());
    FUZZ_CHECK(params.Item(ppArtist)->Value == record.Artist.Text());
    FUZZ_CHECK(params.Item(ppAlbum)->Value == record.Album.Text());
    FUZZ_CHECK(params.Item(ppComment)->Value == record.Comment.Text());
    FUZZ_CHECK(params.Item(ppYear)->Value == record.Year.Text());
    FUZZ_CHECK(params.Item(ppNum)->Value == FromAscii(std::to_string(record.Track)));
    FUZZ_CHECK(params.Item(ppGenre)->Value == record.Genre.Text());
    return 0;
}
