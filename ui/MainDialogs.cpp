#include "ui/MainDialogs.h"

#include "ui/MessageBoxes.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QUrl>

namespace morwick::ui {

QStringList QtMainDialogs::openFileNames(QWidget* parent, const QString& title,
                                         const QString& startFolder) {
    QFileDialog dialog(parent, title, startFolder);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // "*.*" would leave out the many names without a dot here.
    dialog.setNameFilter(QStringLiteral("Any file (*)"));
    dialog.setFilter(dialog.filter() | QDir::Hidden | QDir::System);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.selectedFiles();
}

QString QtMainDialogs::folderName(QWidget* parent, const QString& title,
                                  const QString& startFolder) {
    QFileDialog dialog(parent, title, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    // The add commands only choose a folder: no folder is made, renamed or deleted from here.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    if (auto* newFolder = dialog.findChild<QWidget*>(QStringLiteral("newFolderButton"))) {
        newFolder->hide();
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().first();
}

filelist::Answer QtMainDialogs::askYesNoCancel(QWidget* parent, const QString& text) {
    return QtMessageBoxes().askYesNoCancel(parent, text);
}

filelist::Answer QtMainDialogs::askToDelete(QWidget* parent, const QString& text) {
    return askYesNoCancelBox(parent, text, filelist::Answer::No);
}

void QtMainDialogs::showError(QWidget* parent, const QString& text) {
    QtMessageBoxes().showError(parent, text);
}

void QtMainDialogs::openWithDesktop(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace morwick::ui
