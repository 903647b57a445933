#pragma once

// The ID3v1 tag reader: the 128-byte block at the end of many audio files. It only reads.

#include "tags/Id3v1Data.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morwick::tags {

inline constexpr int GenreCount = 146; // 0..144 named, 145 the empty name

class Id3v1Reader {
public:
    static constexpr std::size_t tagSize = 128;

    // Reads the tag of the file at path (UTF-8 bytes) into record. False, with record untouched,
    // when the file has no tag, is not a regular file, or cannot be read.
    bool readTag(const std::string& path, Id3v1Data& record) const;

    // Decodes 128 tag bytes into record; every field is written.
    static void decodeTag(const unsigned char* block, Id3v1Data& record);

    // The last 128 bytes of a file, as readTag reads them: when they are a tag (they begin with
    // "TAG"), decodes them into record and gives true; else false, with record untouched.
    static bool decodeTail(const unsigned char* block, Id3v1Data& record);

    // The genre name for 0..145; empty outside.
    static Text genreName(int index);
    // The same as its ASCII bytes.
    static std::string_view genreNameBytes(int index);
};

} // namespace morwick::tags
