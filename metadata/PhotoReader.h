#pragma once

// The photo reader (Exiv2): the date the picture was taken, the camera model and the size in
// pixels. It opens files read-only and never writes.

#include "metadata/MediaTags.h"

#include <cstddef>
#include <string>

namespace morwick::metadata {

// Reads the image at path (UTF-8 bytes) into tags, which start empty. False when nothing was
// found: the file cannot be opened, is no image Exiv2 knows, or is damaged.
bool readPhotoFile(const std::string& path, MediaTags& tags);

// The same over the bytes of a whole file held in memory.
bool readPhotoBytes(const unsigned char* data, std::size_t size, MediaTags& tags);

// "YYYY:MM:DD HH:MM:SS" as EXIF writes it; nothing for any other text or an impossible date.
std::optional<LocalTime> parseExifTime(const std::string& value);

} // namespace morwick::metadata
