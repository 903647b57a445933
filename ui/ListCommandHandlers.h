#pragma once

// The list maintenance commands of the main window: each runs its session command, which keeps
// its undo step and tells the window what changed. Also the list's column clicks, its double
// click and the copy entries of its popup menu.

#include "ui/MainDialogs.h"

#include <QObject>

class QWidget;
namespace morwick::session {
class Session;
} // namespace morwick::session

namespace morwick::ui {

class MainActions;

class ListCommandHandlers : public QObject {
    Q_OBJECT
public:
    // Connects the commands of actions; window is the question boxes' parent.
    ListCommandHandlers(session::Session& session, const MainActions& actions, DialogSource dialogs,
                        QWidget* window, QObject* parent = nullptr);

    // Sorts by the clicked column, each column in its own direction; not while a run goes on.
    void onHeaderClicked(int column);
    // Execute file, also while an operation runs.
    void onDoubleClicked();

private:
    void onDeleteFiles();
    void onOpenFile();
    void copyToClipboard(int what);

    session::Session& m_session;
    DialogSource m_dialogs;
    QWidget* m_window;
};

} // namespace morwick::ui
