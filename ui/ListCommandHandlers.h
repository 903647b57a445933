#pragma once

// The list maintenance commands of the main window: each runs its list command with its undo
// step, then brings the window up to date. Also the list's column clicks, its double click and
// the copy entries of its popup menu.

#include "filelist/ListSort.h"

#include <QObject>

class TMainForm;

class TListCommandHandlers : public QObject {
    Q_OBJECT
public:
    // Connects the commands of form.
    TListCommandHandlers(TMainForm& form, QObject* parent = nullptr);

    // Sorts by the clicked column, each column in its own direction; not while a run goes on.
    void ListViewColumnClick(int column);
    // Execute file, also while an operation runs.
    void ListViewDblClick();

private:
    void acDeleteItemExecute();
    void acPhysiclyDeleteExecute();
    void acCropExecute();
    void acRemoveDeadExecute();
    void acOriginalNamesExecute();
    void acReloadTagsExecute();
    void acClearReportsExecute();
    void acClearListExecute();
    void acExecFileExecute();
    void CopyToClipboard(int what);
    // After the commands that remove entries.
    void Removed();

    TMainForm& form_;
    TSortDirections directions_;
};
