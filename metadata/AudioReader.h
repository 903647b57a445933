#pragma once

// The audio reader (TagLib): the fields of the richest tag a file carries and its audio
// properties. It opens files read-only and never writes.

#include "metadata/MediaKind.h"
#include "metadata/MediaTags.h"

#include <cstddef>
#include <string>

namespace morwick::metadata {

// Reads the file at path (UTF-8 bytes) as kind into tags, which start empty. A file whose
// only tag is ID3v1 gives no text (the ID3v1 reader decodes that one). False when nothing was
// found: the file cannot be opened, is not of the kind, or is damaged.
bool readAudioFile(const std::string& path, MediaKind kind, MediaTags& tags);

// Whether the MPEG file at path may carry a tag besides ID3v1 (ID3v2 or APE), from its first
// and last bytes; false when it cannot be read.
bool mpegMayHoldRicherTag(const std::string& path);

// The same over the bytes of a whole file held in memory.
bool readAudioBytes(const unsigned char* data, std::size_t size, MediaKind kind, MediaTags& tags);

} // namespace morwick::metadata
