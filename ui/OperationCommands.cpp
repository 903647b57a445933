#include "ui/OperationCommands.h"

#include "session/Session.h"
#include "ui/MainActions.h"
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

TOperationCommands::TOperationCommands(TSession& session, const TMainActions& actions,
                                       TDialogSource dialogs, QWidget* window, QObject* parent)
    : QObject(parent), session_(session), dialogs_(std::move(dialogs)), window_(window),
      browseFolder_(QDir::homePath()) {
    connect(actions[acAddFiles], &QAction::triggered, this, &TOperationCommands::acAddFilesExecute);
    connect(actions[acAddFolder], &QAction::triggered, this, [this] {
        AddFolder(QStringLiteral("Find folder to add and click OK when done"), false);
    });
    connect(actions[acAddFolderTree], &QAction::triggered, this, [this] {
        AddFolder(QStringLiteral("Find root of folder tree to add and click OK when done"), true);
    });
    connect(actions[acApplyChanges], &QAction::triggered, this,
            &TOperationCommands::acApplyChangesExecute);
    connect(actions[acFindDuplicats], &QAction::triggered, this,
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
    if (session_.IsRunning()) {
        return;
    }
    const QStringList chosen =
        dialogs_().OpenFileNames(window_, QStringLiteral("Add File(s)"), openDialogFolder_);
    if (chosen.isEmpty()) {
        return;
    }
    openDialogFolder_ = QFileInfo(chosen.first()).absolutePath();
    if (firstChosenFile_.isEmpty()) {
        firstChosenFile_ = QFileInfo(chosen.first()).absoluteFilePath();
    }
    TAddArguments args;
    args.Files.reserve(static_cast<std::size_t>(chosen.size()));
    for (const QString& path : chosen) {
        args.Files.push_back(PathText(QFileInfo(path).absoluteFilePath()));
    }
    session_.Add(args);
}

void TOperationCommands::AddFolder(const QString& title, bool withSubfolders) {
    if (session_.IsRunning()) {
        return;
    }
    QString folder = dialogs_().FolderName(window_, title, browseFolder_);
    if (folder.isEmpty()) {
        return;
    }
    browseFolder_ = folder;
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    session_.Add({withSubfolders ? TAddWhat::FolderTree : TAddWhat::Folder, {}, PathText(folder)});
}

void TOperationCommands::acApplyChangesExecute() {
    session_.Apply();
}

void TOperationCommands::acFindDuplicatsExecute() {
    session_.FindDuplicates();
}
