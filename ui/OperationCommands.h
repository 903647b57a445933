#pragma once

// The commands that start a worker from the main window: the three add commands with their
// dialogs, the apply commands, "Undo Last Apply" and "Find duplicates". Each does nothing while an
// operation runs.

#include "ui/MainDialogs.h"

#include <QObject>
#include <QString>

class QWidget;
namespace morwick::session {
class Session;
} // namespace morwick::session

namespace morwick::ui {

class MainActions;

class OperationCommands : public QObject {
    Q_OBJECT
public:
    // window is the dialogs' parent.
    OperationCommands(session::Session& session, const MainActions& actions, DialogSource dialogs,
                      QWidget* window, QObject* parent = nullptr);

    // Where the dialogs open (from the options); the last folder chosen in this run from then
    // on.
    void setOpenDialogFolder(QString folder);
    void setBrowseFolder(QString folder) { m_browseFolder = std::move(folder); }
    const QString& openDialogFolder() const { return m_openDialogFolder; }
    const QString& browseFolder() const { return m_browseFolder; }
    // What the options keep of the file-open dialog: the start folder it was given, else the
    // folder of the first file chosen in this run, else empty text.
    QString openDialogFolderToKeep() const;

signals:
    // "Apply Changes" renamed nothing: its journal could not be written ("<path>: <reason>").
    void applyRefused(const QString& reason);
    // "Undo Last Apply" renamed nothing back: there is no batch to undo, or the journal could
    // not be read or written (session::Session::undoError()).
    void undoRefused(const QString& reason);

private:
    void onAddFiles();
    void addFolder(const QString& title, bool withSubfolders);
    void onApplyChanges();
    void onCheckChanges();
    void onApplyResolved();
    void onUndoApply();
    void onFindDuplicates();

    session::Session& m_session;
    DialogSource m_dialogs;
    QWidget* m_window;
    QString m_openDialogFolder;
    QString m_openDialogStart;
    QString m_firstChosenFile;
    QString m_browseFolder;
};

} // namespace morwick::ui
