#pragma once

// What the list's entries do to their files: reading a tag into an entry, adding a file with
// its tag, deleting an entry's file. The list itself only holds entries; every file access of
// theirs is here. Each makes the program folder current after reading a tag, as the program
// always has.

#include "filelist/FileList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace morwick::operations {

// Adds the file at path (split at the last separator) unless FileList::isDuplicateEntry
// finds it among the first limit entries, with size and the tag read from the file; the
// program folder made current. True when added.
bool addFileEntry(filelist::FileList& list, TextView path, int limit, std::uint64_t size);

// The same with the file's richer metadata from media (read ahead, say) instead of from the
// file; the ID3v1 block is read from the file as ever.
bool addFileEntry(filelist::FileList& list, TextView path, int limit, std::uint64_t size,
                  const std::function<std::shared_ptr<const metadata::MediaTags>()>& media);

// FileList::addEntry for an add operation that reads each file itself; the program folder is
// made current after an entry was added. True when added.
bool addReadFileEntry(filelist::FileList& list, TextView folder, TextView name, int limit,
                      const filelist::FileList::FileReader& read);
bool addReadFileEntry(filelist::FileList& list, TextView folder, TextView name, int limit,
                      const filelist::FileList::RecordReader& read);

// Reads the tag of the file at the entry's original path: found, it becomes the entry's record;
// not found, the entry's record is dropped. Makes the program folder current in every case.
// True when the entry has a tag record now.
bool readEntryTag(filelist::FileList& list, int index);
// The same with the richer metadata from media, given the file's path (read ahead, say).
bool readEntryTag(
    filelist::FileList& list, int index,
    const std::function<std::shared_ptr<const metadata::MediaTags>(const std::string& path)>&
        media);

// The modification time of the file named name in folder (seconds since the epoch); nothing
// when it cannot be read.
std::optional<std::int64_t> modifiedTimeOf(TextView folder, TextView name);

// Deletes the file at the entry's original path; then FileList::deleteEntry, or on failure the
// report "Error while deleting file" with the red cross. True when the file was deleted.
bool deleteEntryFile(filelist::FileList& list, int index);

} // namespace morwick::operations
