#pragma once

// Tiny real media files for the tests, made in the test's own folder: a bare audio stream or
// picture built byte by byte, then tagged by TagLib or Exiv2 as a user's tagger would.

#include <string>

namespace testing_support {

struct AudioTags {
    std::string title; // UTF-8
    std::string artist;
    std::string album;
    std::string comment;
    std::string date;  // as the tag holds it, "2003" or "2003-05-01"
    std::string track; // "3/12"
    std::string genre;
    std::string albumArtist;
    std::string disc; // "1/2"
};

enum class Id3v2Version { None, V3, V4 };

// An MPEG-1 layer III stream of about seconds at 128 kbit/s, with an ID3v2 tag of version
// when not None, and then the ID3v1 block id3v1 (128 bytes) when not empty.
void writeMp3(const std::string& path, const AudioTags& tags, Id3v2Version version,
              double seconds = 3, const std::string& id3v1 = {});
// A FLAC stream of seconds (STREAMINFO only) with its Vorbis comments; none when tags is empty.
void writeFlac(const std::string& path, const AudioTags& tags, int seconds = 4);
// An Ogg Vorbis stream of seconds with its comments; none when tags is empty.
void writeOggVorbis(const std::string& path, const AudioTags& tags, int seconds = 2);
// An M4A file (ftyp, moov) with its iTunes atoms; none when tags is empty.
void writeM4a(const std::string& path, const AudioTags& tags);

// A baseline JPEG header of width x height with an EXIF block holding the date taken
// ("YYYY:MM:DD HH:MM:SS") and the camera model, each left out when empty; no EXIF at all when
// both are.
void writeJpeg(const std::string& path, int width, int height, const std::string& taken,
               const std::string& model);

// A photo of another kind with the same EXIF block: a blank PNG for ".png", a one-tag TIFF for
// ".tif" or ".tiff".
void writeExifPhoto(const std::string& path, const std::string& taken, const std::string& model);

// A 128-byte ID3v1.1 block.
std::string id3v1Block(const std::string& title, const std::string& artist, int track);

// The whole content of a file, and a file written whole.
std::string fileBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

} // namespace testing_support
