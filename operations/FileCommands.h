#pragma once

// The list maintenance commands that touch the entries' files, each as ListCommands.h says of
// its kind: user-interface thread, no operation running.

#include "filelist/ListCommands.h"

// Asks about each selected entry from the last to the first and deletes the file of each one
// answered Yes (at its original path); Cancel stops asking. Any Yes empties the undo history.
// Returns the number of files deleted.
int PhysiclyDeleteFiles(TFileList& list, TZbUndo& undo, const TAskDelete& ask);

// Reads the tag of each selected entry again: "Reloaded tag", or "No tag was found" (the old
// record dropped). Changes step, opened in any case.
void ReloadTags(TFileList& list, TZbUndo& undo);
