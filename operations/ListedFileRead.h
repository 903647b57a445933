#pragma once

// What an add of a folder reads of one file of a listing, ahead of its insertion: its size and
// its tags, the ID3v1 block and, for a media file that may hold more, the richer readers'.
// Safe to call for different files of one listing from several threads at once.

#include "metadata/TagRecord.h"
#include "text/Text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morwick::platform {
class ListedFolder;
} // namespace morwick::platform

namespace morwick::operations {

struct ListedFileRead {
    Text name;          // as the entry shows it
    bool found = false; // false: the file went since the listing
    std::uint64_t size = 0;
    bool hasRecord = false;
    metadata::TagRecord record;
};

// Reads item i of listing, open, whose folder's path (ending in the separator) is folderBytes,
// and makes its name's text. Without tags to read, nothing of the file is opened.
void readListedFile(const platform::ListedFolder& listing, std::size_t i,
                    const std::string& folderBytes, ListedFileRead& out);

// A listed name as text.
Text listedNameText(std::string_view bytes);

} // namespace morwick::operations
