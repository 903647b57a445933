#pragma once

// What a file's richer metadata holds beyond the ID3v1 block: the tag fields of whatever tag
// the audio file carries (ID3v2, Vorbis comments, MP4 atoms, APE, ASF, RIFF INFO), the audio
// properties, and a photo's EXIF date, camera and size. Unknown numbers are -1. The properties
// are kept only beside a tag: a file without one is an entry without a record.

#include "text/Text.h"

#include <optional>

namespace morwick::metadata {

// A wall-clock time as a photo records it, without a time zone.
struct LocalTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const LocalTime&) const = default;
};

struct MediaTags {
    // The text fields come from a tag richer than ID3v1; when false they are all empty.
    bool hasText = false;
    // The photo carries EXIF data.
    bool hasExif = false;
    Text title;
    Text artist;
    Text album;
    Text comment;
    Text year;
    Text num; // the track number without "/total"
    Text genre;
    Text albumArtist;
    Text disc; // the disc number without "/total"
    int durationSeconds = -1;
    int bitrate = -1; // kbit/s
    std::optional<LocalTime> taken;
    Text camera;
    int width = -1;
    int height = -1;

    // No tag was found.
    bool empty() const { return !hasText && !hasExif; }
    bool operator==(const MediaTags&) const = default;
};

} // namespace morwick::metadata
