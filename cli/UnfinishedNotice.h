#pragma once

// The lines that tell of batches a kill or a crash cut short, before the tool renames anything:
// "morwick-cli: batch ID was cut short (renamed N of M, as far as recorded); morwick-cli --undo
// ID takes it back", one per batch without an end record that is not undone, newest first.
// Only a notice: nothing is renamed for it.

#include <cstdio>
#include <string>

namespace morwick::cli {

// The notices for the journal in folder.
std::string unfinishedNotices(const std::string& folder);

// The notices for the journal in its folder (journal/JournalFolder.h).
void writeUnfinishedNotices(std::FILE* stream);

} // namespace morwick::cli
