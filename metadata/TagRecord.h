#pragma once

// The tags kept with a list entry: the ID3v1 block when the file has one, and the richer
// metadata when it has any. The richer part is shared and never changed once read, so copies
// of an entry (snapshots, undo steps) cost a count, not a copy.

#include "metadata/MediaTags.h"
#include "tags/Id3v1Data.h"

#include <memory>

namespace morwick::metadata {

struct TagRecord {
    // The file's ID3v1 block when hasId3v1; else, when media has text, that text as ID3v1
    // would hold it (cut, Latin-1), for those who look at the ID3v1 fields only.
    tags::Id3v1Data id3v1;
    bool hasId3v1 = false;
    std::shared_ptr<const MediaTags> media;

    // The text fields come from media.
    bool mediaText() const { return media && media->hasText; }
    bool operator==(const TagRecord& other) const;
};

// A record of the two parts read from one file; false, with record untouched, when neither
// holds anything.
bool makeTagRecord(const tags::Id3v1Data* id3v1, std::shared_ptr<const MediaTags> media,
                   TagRecord& record);

} // namespace morwick::metadata
