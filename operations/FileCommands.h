#pragma once

// The list maintenance commands that touch the entries' files, each as ListCommands.h says of
// its kind: user-interface thread, no operation running.

#include "filelist/ListCommands.h"

namespace morwick::operations {

// Asks about each selected entry from the last to the first and deletes the file of each one
// answered Yes (at its original path); Cancel stops asking. Any Yes empties the undo history.
// Returns the number of files deleted.
int deleteFiles(filelist::FileList& list, filelist::UndoHistory& undo,
                const filelist::AskDelete& ask);

// Reads the tag of each selected entry again: "Reloaded tag", or "No tag was found" (the old
// record dropped). Changes step, opened in any case.
void reloadTags(filelist::FileList& list, filelist::UndoHistory& undo);

} // namespace morwick::operations
