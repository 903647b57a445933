#pragma once

// The commands that start a worker from the main window: the three add commands with their
// dialogs, "Apply Changes" and "Find duplicates". Each does nothing while an operation runs.

#include "ui/MainDialogs.h"

#include <QObject>
#include <QString>

class QWidget;
class TMainActions;
class TSession;

class TOperationCommands : public QObject {
    Q_OBJECT
public:
    // window is the dialogs' parent.
    TOperationCommands(TSession& session, const TMainActions& actions, TDialogSource dialogs,
                       QWidget* window, QObject* parent = nullptr);

    // Where the dialogs open (from the options); the last folder chosen in this run from then
    // on.
    void SetOpenDialogFolder(QString folder);
    void SetBrowseFolder(QString folder) { browseFolder_ = std::move(folder); }
    const QString& OpenDialogFolder() const { return openDialogFolder_; }
    const QString& BrowseFolder() const { return browseFolder_; }
    // What the options keep of the file-open dialog: the start folder it was given, else the
    // folder of the first file chosen in this run, else empty text.
    QString OpenDialogFolderToKeep() const;

private:
    void acAddFilesExecute();
    void AddFolder(const QString& title, bool withSubfolders);
    void acApplyChangesExecute();
    void acFindDuplicatsExecute();

    TSession& session_;
    TDialogSource dialogs_;
    QWidget* window_;
    QString openDialogFolder_;
    QString openDialogStart_;
    QString firstChosenFile_;
    QString browseFolder_;
};
