#pragma once

// What the list maintenance commands do to the file list, each with its undo step. The window
// refreshes its commands and status line afterwards; these only change the list and history.
// All run on the user-interface thread while no operation runs, except selectAllEntries,
// invertSelection and copyEntryText, which may also run during one.

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"

#include <functional>
#include <optional>

namespace morwick::filelist {

// Removes the selected entries from the list (not from disk). Removal step.
void deleteListItems(FileList& list, UndoHistory& undo);

enum class Answer { Yes, No, Cancel };
// Asks the user; the window shows a question box with Yes, No and Cancel (closing it is Cancel).
using AskDelete = std::function<Answer(const Text& question)>;

// "Do you wish to delete file \"" + name + "\" ?"
Text deleteQuestion(TextView name);

// Deleting the files themselves (deleteFiles) and reloading tags are in
// operations/FileCommands.h.

void selectAllEntries(FileList& list);
void invertSelection(FileList& list);

// Removes every entry that is not selected. Removal step.
void cropSelection(FileList& list, UndoHistory& undo);

// With at least one entry selected, removes every entry of the list whose file is gone (nothing
// or a real folder at its original path). A link stays while it is there, dangling or to a
// folder, as the folder listing gives it. Removal step, opened in any case.
void removeInvalidItems(FileList& list, UndoHistory& undo);

// Gives each selected entry its original name back: "Reverted", or "Name was not changed" when
// the names are equal letter case included. Changes step, opened in any case.
void revertChanges(FileList& list, UndoHistory& undo);

// Empties every entry's report and state image. Changes step.
void clearReports(FileList& list, UndoHistory& undo);

// Removes every entry; undo brings the whole list back. Removal step, only when not empty.
void clearFileList(FileList& list, UndoHistory& undo);

enum class CopyWhat { Name, OriginalName, Path };
// The current entry's Name, originalName or Folder (with its trailing separator), for the
// clipboard; none when no entry is selected.
std::optional<Text> copyEntryText(const FileList& list, CopyWhat what);

} // namespace morwick::filelist
