#include "ui/OperationCommands.h"

#include "operations/ThrAddFiles.h"
#include "operations/ThrAddFolder.h"
#include "operations/ThrApply.h"
#include "operations/ThrDuplicates.h"
#include "ui/MainDialogs.h"
#include "ui/MainForm.h"
#include "ui/QtText.h"
#include "ui/Settings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A path as the file system's bytes, as the workers take it.
TText PathText(const QString& path) {
    return FromUtf8(QFile::encodeName(path).toStdString());
}

} // namespace

TOperationCommands::TOperationCommands(TMainForm& form, QObject* parent)
    : QObject(parent), form_(form), browseFolder_(QDir::homePath()) {
    connect(form_.Action(acAddFiles), &QAction::triggered, this,
            &TOperationCommands::acAddFilesExecute);
    connect(form_.Action(acAddFolder), &QAction::triggered, this, [this] {
        AddFolder(QStringLiteral("Find folder to add and click OK when done"), false);
    });
    connect(form_.Action(acAddFolderTree), &QAction::triggered, this, [this] {
        AddFolder(QStringLiteral("Find root of folder tree to add and click OK when done"), true);
    });
    connect(form_.Action(acApplyChanges), &QAction::triggered, this,
            &TOperationCommands::acApplyChangesExecute);
    connect(form_.Action(acFindDuplicats), &QAction::triggered, this,
            &TOperationCommands::acFindDuplicatsExecute);
}

void TOperationCommands::SetOpenDialogFolder(QString folder) {
    openDialogStart_ = folder;
    openDialogFolder_ = std::move(folder);
}

QString TOperationCommands::OpenDialogFolderToKeep() const {
    return ToQString(OpenDialogFolderToStore(ToText(openDialogStart_), ToText(firstChosenFile_)));
}

void TOperationCommands::acAddFilesExecute() {
    if (form_.Running()) {
        return;
    }
    const QStringList chosen =
        form_.Dialogs().OpenFileNames(&form_, QStringLiteral("Add File(s)"), openDialogFolder_);
    if (chosen.isEmpty()) {
        return;
    }
    openDialogFolder_ = QFileInfo(chosen.first()).absolutePath();
    if (firstChosenFile_.isEmpty()) {
        firstChosenFile_ = QFileInfo(chosen.first()).absoluteFilePath();
    }
    std::vector<TText> paths;
    paths.reserve(static_cast<std::size_t>(chosen.size()));
    for (const QString& path : chosen) {
        paths.push_back(PathText(QFileInfo(path).absoluteFilePath()));
    }
    form_.StartOperation(std::make_unique<ThrAddFiles>(form_.List(), form_.Undo(), paths));
}

void TOperationCommands::AddFolder(const QString& title, bool withSubfolders) {
    if (form_.Running()) {
        return;
    }
    QString folder = form_.Dialogs().FolderName(&form_, title, browseFolder_);
    if (folder.isEmpty()) {
        return;
    }
    browseFolder_ = folder;
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    form_.StartOperation(std::make_unique<ThrAddFolder>(form_.List(), form_.Undo(),
                                                        PathText(folder), withSubfolders));
}

void TOperationCommands::acApplyChangesExecute() {
    if (!form_.Running()) {
        form_.StartOperation(std::make_unique<ThrApply>(form_.List(), form_.Undo()));
    }
}

void TOperationCommands::acFindDuplicatsExecute() {
    if (!form_.Running()) {
        form_.StartOperation(std::make_unique<ThrDuplicates>(form_.List(), form_.Undo()));
    }
}
