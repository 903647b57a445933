#include "tags/Id3v1.h"

#include "platform/FileSystem.h"

#include <cstring>
#include <string_view>

namespace {

// Offsets and widths of the fields in the 128-byte block.
constexpr std::size_t IdOffset = 0, IdWidth = 3;
constexpr std::size_t TitleOffset = 3, ArtistOffset = 33, AlbumOffset = 63, TextWidth = 30;
constexpr std::size_t YearOffset = 93, YearWidth = 4;
constexpr std::size_t CommentOffset = 97, CommentWidth = 29;
constexpr std::size_t TrackOffset = 126, GenreOffset = 127;
constexpr int EmptyGenre = 145;

// The bytes up to the first zero byte, or the whole width.
std::string_view FieldBytes(const unsigned char* block, std::size_t offset, std::size_t width) {
    const char* start = reinterpret_cast<const char*>(block + offset);
    const void* zero = std::memchr(start, 0, width);
    return std::string_view(start, zero != nullptr ? static_cast<const char*>(zero) - start
                                                   : static_cast<std::ptrdiff_t>(width));
}

// TrimPadding on the bytes themselves (Latin-1: one byte, one character): drops the run of the
// last byte when there are 3 or more and that byte is a space or a control character.
std::string_view TrimPaddingBytes(std::string_view bytes) {
    if (bytes.size() < 3)
        return bytes;
    const char last = bytes.back();
    if (static_cast<unsigned char>(last) > 32)
        return bytes;
    const std::size_t keep = bytes.find_last_not_of(last);
    return keep == std::string_view::npos ? std::string_view() : bytes.substr(0, keep + 1);
}

template <std::size_t Capacity>
void ReadTextField(const unsigned char* block, std::size_t offset, std::size_t width,
                   TShortString<Capacity>& field) {
    field.AssignLatin1(TrimPaddingBytes(FieldBytes(block, offset, width)));
}

} // namespace

bool TZbId3v1::ReadTag(const std::string& path, TId3v1Data& record) const {
    unsigned char block[TagSize];
    std::uint64_t size = 0;
    if (platform::ReadTail(path, block, TagSize, size) != platform::TReadTailResult::Ok)
        return false;
    return DecodeTail(block, record);
}

bool TZbId3v1::DecodeTail(const unsigned char* block, TId3v1Data& record) {
    if (FieldBytes(block, IdOffset, IdWidth) != "TAG")
        return false;
    DecodeTag(block, record);
    return true;
}

void TZbId3v1::DecodeTag(const unsigned char* block, TId3v1Data& record) {
    ReadTextField(block, TitleOffset, TextWidth, record.Title);
    ReadTextField(block, ArtistOffset, TextWidth, record.Artist);
    ReadTextField(block, AlbumOffset, TextWidth, record.Album);
    // 29 bytes: in the v1.1 form byte 125 is the zero that ends the comment.
    ReadTextField(block, CommentOffset, CommentWidth, record.Comment);
    ReadTextField(block, YearOffset, YearWidth, record.Year);
    record.Track = block[TrackOffset];
    const int genre = block[GenreOffset];
    record.Genre.AssignLatin1(GenreNameBytes(genre <= EmptyGenre ? genre : EmptyGenre));
}
