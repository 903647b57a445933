#pragma once

// The list maintenance commands of the main window: each runs its session command, which keeps
// its undo step and tells the window what changed. Also the list's column clicks, its double
// click and the copy entries of its popup menu.

#include "ui/MainDialogs.h"

#include <QObject>

class QWidget;
class TMainActions;
class TSession;

class TListCommandHandlers : public QObject {
    Q_OBJECT
public:
    // Connects the commands of actions; window is the question boxes' parent.
    TListCommandHandlers(TSession& session, const TMainActions& actions, TDialogSource dialogs,
                         QWidget* window, QObject* parent = nullptr);

    // Sorts by the clicked column, each column in its own direction; not while a run goes on.
    void ListViewColumnClick(int column);
    // Execute file, also while an operation runs.
    void ListViewDblClick();

private:
    void acPhysiclyDeleteExecute();
    void acExecFileExecute();
    void CopyToClipboard(int what);

    TSession& session_;
    TDialogSource dialogs_;
    QWidget* window_;
};
