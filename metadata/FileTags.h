#pragma once

// Reading a file's tags for the list: the richest tag the file carries by the readers of its
// kind, and its ID3v1 block, into one record. "Read ID3v1 tags only" restores the old source.

#include "metadata/TagRecord.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace morwick::metadata {

// The one setting of the readers, for the whole program: every add and reload that starts
// afterwards reads only the ID3v1 block when set. Off by default.
void setId3v1Only(bool only);
bool id3v1Only();
// Whether adds read tags at all: a run that will use no parameter need not (on by default).
void setTagsRead(bool read);
bool tagsRead();

// The richer metadata of the file at path (UTF-8 bytes) when its name names a kind the readers
// know and the setting allows; null otherwise, and for a file where nothing was found.
std::shared_ptr<const MediaTags> readMediaTags(const std::string& path);

// Whether readMediaTags opens a file of this name at all under the current setting.
bool readsMediaOf(std::string_view name);

// For a file of this name whose first bytes (headSize of them, 3 or more when read) and last
// bytes (up to 160, the ID3v1 block at their end) are given: whether readMediaTags may find
// anything, so that it is worth opening the file again. An MPEG file is told by the marks of
// ID3v2 and APE tags; any other kind the readers know always is.
bool mayHoldMediaTags(std::string_view name, const unsigned char* head, std::size_t headSize,
                      std::string_view tail);

// Both parts of the file at path into record; false, with record untouched, when the file has
// no tag the readers can read.
bool readFileTags(const std::string& path, TagRecord& record);

} // namespace morwick::metadata
