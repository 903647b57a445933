#pragma once

// The list for scripts that read NUL-ended fields: each entry's fields folder, original, name,
// size, report, state and before, each ended by a NUL byte, in list order. The texts are the
// names' own bytes, unescaped: a name holds any byte but "/" and NUL, so none can end a field.

#include "cli/ListRecords.h"

#include <cstdio>

namespace morwick::filelist {
class FileList;
} // namespace morwick::filelist

namespace morwick::cli {

class NamesBefore;

// False when the stream refused the output.
bool writeNullSeparated(std::FILE* stream, const filelist::FileList& list,
                        const NamesBefore& before, const EntryFilter& shown = {});

} // namespace morwick::cli
