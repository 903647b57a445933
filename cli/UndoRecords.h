#pragma once

// The output of --undo: the list holds one entry per file of the batch that had moved, made
// from what the undo did, so that the usual records tell it. Its original is the name the file
// has after the undo, its name the one the undo gives it back, its before the name it had when
// the undo began; the report is "Renamed back" or "Not renamed back" with the reason.

#include "operations/UndoResult.h"

namespace morwick::filelist {
class FileList;
} // namespace morwick::filelist

namespace morwick::cli {

class NamesBefore;

// Appends the entries to list (empty: --undo takes no paths) and keeps their names before.
void listUndoneEntries(filelist::FileList& list, const operations::UndoResult& result,
                       NamesBefore& before);

} // namespace morwick::cli
