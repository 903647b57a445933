#pragma once

// The device and inode of the old names of a run of plan entries in one folder, for the journal.
//
// Where the run holds much of the folder, one listing of it gives the inodes (the listing's
// inode numbers are the files' own on the local file systems that are trusted for it, and the
// folder's device is theirs); a folder, a name the listing does not type, and every name
// elsewhere are looked up one by one, not following a link.

#include "journal/JournalFormat.h"
#include "platform/FolderHandle.h"

#include <cstddef>

namespace morwick::operations {

// Sets device and inode of entries [first, last), all of them in folder; 0 where the folder or
// the name cannot be read.
void readOldNameIdentities(const platform::FolderHandle& folder, journal::PlanEntry* first,
                           journal::PlanEntry* last);

} // namespace morwick::operations
