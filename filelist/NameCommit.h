#pragma once

// The list side of committing the name editor's text.

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"

namespace morwick::filelist {

// Writes text as the work part of the current entry (the first selected) in one undo step,
// with the report "Changed name" and the green check, also when the text is unchanged. Returns
// the index written, or -1 (and opens no step) when no entry is selected.
int commitNameEditor(FileList& list, UndoHistory& undo, WorkMode mode, TextView text);

} // namespace morwick::filelist
