#include "ui/OperationCommands.h"

#include "session/Session.h"
#include "ui/MainActions.h"
#include "ui/QtText.h"
#include "ui/Settings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace morwick::ui {

namespace {

// A path as the file system's bytes, as the workers take it.
Text pathText(const QString& path) {
    return text::fromUtf8(QFile::encodeName(path).toStdString());
}

} // namespace

OperationCommands::OperationCommands(session::Session& session, const MainActions& actions,
                                     DialogSource dialogs, QWidget* window, QObject* parent)
    : QObject(parent), m_session(session), m_dialogs(std::move(dialogs)), m_window(window),
      m_browseFolder(QDir::homePath()) {
    connect(actions[action::AddFiles], &QAction::triggered, this, &OperationCommands::onAddFiles);
    connect(actions[action::AddFolder], &QAction::triggered, this, [this] {
        addFolder(QStringLiteral("Find folder to add and click OK when done"), false);
    });
    connect(actions[action::AddFolderTree], &QAction::triggered, this, [this] {
        addFolder(QStringLiteral("Find root of folder tree to add and click OK when done"), true);
    });
    connect(actions[action::ApplyChanges], &QAction::triggered, this,
            &OperationCommands::onApplyChanges);
    connect(actions[action::CheckChanges], &QAction::triggered, this,
            &OperationCommands::onCheckChanges);
    connect(actions[action::ApplyResolved], &QAction::triggered, this,
            &OperationCommands::onApplyResolved);
    connect(actions[action::FindDuplicates], &QAction::triggered, this,
            &OperationCommands::onFindDuplicates);
}

void OperationCommands::setOpenDialogFolder(QString folder) {
    m_openDialogStart = folder;
    m_openDialogFolder = std::move(folder);
}

QString OperationCommands::openDialogFolderToKeep() const {
    return toQString(openDialogFolderToStore(toText(m_openDialogStart), toText(m_firstChosenFile)));
}

void OperationCommands::onAddFiles() {
    if (m_session.isRunning()) {
        return;
    }
    const QStringList chosen =
        m_dialogs().openFileNames(m_window, QStringLiteral("Add File(s)"), m_openDialogFolder);
    if (chosen.isEmpty()) {
        return;
    }
    m_openDialogFolder = QFileInfo(chosen.first()).absolutePath();
    if (m_firstChosenFile.isEmpty()) {
        m_firstChosenFile = QFileInfo(chosen.first()).absoluteFilePath();
    }
    session::AddArguments args;
    args.files.reserve(static_cast<std::size_t>(chosen.size()));
    for (const QString& path : chosen) {
        args.files.push_back(pathText(QFileInfo(path).absoluteFilePath()));
    }
    m_session.add(args);
}

void OperationCommands::addFolder(const QString& title, bool withSubfolders) {
    if (m_session.isRunning()) {
        return;
    }
    QString folder = m_dialogs().folderName(m_window, title, m_browseFolder);
    if (folder.isEmpty()) {
        return;
    }
    m_browseFolder = folder;
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    m_session.add({withSubfolders ? session::AddWhat::FolderTree : session::AddWhat::Folder,
                   {},
                   pathText(folder)});
}

void OperationCommands::onApplyChanges() {
    if (!m_session.apply() && !m_session.applyError().empty()) {
        emit applyRefused(QString::fromStdString(m_session.applyError()));
    }
}

void OperationCommands::onCheckChanges() {
    m_session.check();
}

void OperationCommands::onApplyResolved() {
    if (!m_session.applyResolved() && !m_session.applyError().empty()) {
        emit applyRefused(QString::fromStdString(m_session.applyError()));
    }
}

void OperationCommands::onFindDuplicates() {
    m_session.findDuplicates();
}

} // namespace morwick::ui
