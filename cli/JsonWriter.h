#pragma once

// The list as a JSON array with one object per entry, keys folder, original, name, size,
// report, state, error and before (the name on disk when the run began), in list order. Texts are
// escaped as OutputEscapes.h says, so the output is valid UTF-8 and every name comes back
// unchanged.

#include "cli/ListRecords.h"

#include <cstdio>

namespace morwick::filelist {
class FileList;
} // namespace morwick::filelist

namespace morwick::cli {

class NamesBefore;

// False when the stream refused the output.
bool writeJson(std::FILE* stream, const filelist::FileList& list, const NamesBefore& before,
               const EntryFilter& shown = {});

} // namespace morwick::cli
