#include "tags/Id3v1Reader.h"

#include "platform/FileSystem.h"

#include <cstring>
#include <string_view>

namespace morwick::tags {

namespace {

// Offsets and widths of the fields in the 128-byte block.
constexpr std::size_t IdOffset = 0, IdWidth = 3;
constexpr std::size_t TitleOffset = 3, ArtistOffset = 33, AlbumOffset = 63, TextWidth = 30;
constexpr std::size_t YearOffset = 93, YearWidth = 4;
constexpr std::size_t CommentOffset = 97, CommentWidth = 29;
constexpr std::size_t TrackOffset = 126, GenreOffset = 127;
constexpr int EmptyGenre = 145;

// The bytes up to the first zero byte, or the whole width.
std::string_view fieldBytes(const unsigned char* block, std::size_t offset, std::size_t width) {
    const char* start = reinterpret_cast<const char*>(block + offset);
    const void* zero = std::memchr(start, 0, width);
    return std::string_view(start, zero != nullptr ? static_cast<const char*>(zero) - start
                                                   : static_cast<std::ptrdiff_t>(width));
}

// trimPadding on the bytes themselves (Latin-1: one byte, one character): drops the run of the
// last byte when there are 3 or more and that byte is a space or a control character.
std::string_view trimPaddingBytes(std::string_view bytes) {
    if (bytes.size() < 3)
        return bytes;
    const char last = bytes.back();
    if (static_cast<unsigned char>(last) > 32)
        return bytes;
    const std::size_t keep = bytes.find_last_not_of(last);
    return keep == std::string_view::npos ? std::string_view() : bytes.substr(0, keep + 1);
}

template <std::size_t Capacity>
void readTextField(const unsigned char* block, std::size_t offset, std::size_t width,
                   ShortString<Capacity>& field) {
    field.assignLatin1(trimPaddingBytes(fieldBytes(block, offset, width)));
}

} // namespace

bool Id3v1Reader::readTag(const std::string& path, Id3v1Data& record) const {
    unsigned char block[tagSize];
    std::uint64_t size = 0;
    if (platform::readTail(path, block, tagSize, size) != platform::ReadTailResult::Ok)
        return false;
    return decodeTail(block, record);
}

bool Id3v1Reader::decodeTail(const unsigned char* block, Id3v1Data& record) {
    if (fieldBytes(block, IdOffset, IdWidth) != "TAG")
        return false;
    decodeTag(block, record);
    return true;
}

void Id3v1Reader::decodeTag(const unsigned char* block, Id3v1Data& record) {
    readTextField(block, TitleOffset, TextWidth, record.title);
    readTextField(block, ArtistOffset, TextWidth, record.artist);
    readTextField(block, AlbumOffset, TextWidth, record.album);
    // 29 bytes: in the v1.1 form byte 125 is the zero that ends the comment.
    readTextField(block, CommentOffset, CommentWidth, record.comment);
    readTextField(block, YearOffset, YearWidth, record.year);
    record.track = block[TrackOffset];
    const int genre = block[GenreOffset];
    record.genre.assignLatin1(genreNameBytes(genre <= EmptyGenre ? genre : EmptyGenre));
}

} // namespace morwick::tags
