#pragma once

// What the list maintenance commands do to the file list, each with its undo step. The window
// refreshes its commands and status line afterwards; these only change the list and history.
// All run on the user-interface thread while no operation runs, except SelectAllEntries,
// InvertSelection and CopyEntryText, which may also run during one.

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"

#include <functional>
#include <optional>

// Removes the selected entries from the list (not from disk). Removal step.
void DeleteListItems(TFileList& list, TZbUndo& undo);

enum class TAnswer { Yes, No, Cancel };
// Asks the user; the window shows a question box with Yes, No and Cancel (closing it is Cancel).
using TAskDelete = std::function<TAnswer(const TText& question)>;

// "Do you wish to delete file \"" + name + "\" ?"
TText DeleteQuestion(TTextView name);

// Deleting the files themselves (PhysiclyDeleteFiles) and reloading tags are in
// operations/FileCommands.h.

void SelectAllEntries(TFileList& list);
void InvertSelection(TFileList& list);

// Removes every entry that is not selected. Removal step.
void CropSelection(TFileList& list, TZbUndo& undo);

// With at least one entry selected, removes every entry of the list whose file is gone (nothing
// or a folder at its original path). Removal step, opened in any case.
void RemoveInvalidItems(TFileList& list, TZbUndo& undo);

// Gives each selected entry its original name back: "Reverted", or "Name was not changed" when
// the names are equal letter case included. Changes step, opened in any case.
void RevertChanges(TFileList& list, TZbUndo& undo);

// Empties every entry's report and state image. Changes step.
void ClearReports(TFileList& list, TZbUndo& undo);

// Removes every entry; undo brings the whole list back. Removal step, only when not empty.
void ClearFileList(TFileList& list, TZbUndo& undo);

enum class TCopyWhat { Name, OriginalName, Path };
// The current entry's Name, OriginalName or Folder (with its trailing separator), for the
// clipboard; none when no entry is selected.
std::optional<TText> CopyEntryText(const TFileList& list, TCopyWhat what);
