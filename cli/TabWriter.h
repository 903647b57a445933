#pragma once

// The list as plain text: one line per entry, the fields folder, original, name, size, report,
// state and before (the name on disk when the run began) separated by tabs, in list order. Texts
// are escaped as OutputEscapes.h says, so no field holds a tab or a line break.

#include "cli/ListRecords.h"

#include <cstdio>

namespace morwick::filelist {
class FileList;
} // namespace morwick::filelist

namespace morwick::cli {

class NamesBefore;

// False when the stream refused the output.
bool writeTabSeparated(std::FILE* stream, const filelist::FileList& list, const NamesBefore& before,
                       const EntryFilter& shown = {});

} // namespace morwick::cli
