#include "ui/MainDialogs.h"

#include "ui/MessageBoxes.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QUrl>

QStringList TQtMainDialogs::OpenFileNames(QWidget* parent, const QString& title,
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

QString TQtMainDialogs::FolderName(QWidget* parent, const QString& title,
                                   const QString& startFolder) {
    return QFileDialog::getExistingDirectory(parent, title, startFolder, QFileDialog::ShowDirsOnly);
}

TAnswer TQtMainDialogs::AskYesNoCancel(QWidget* parent, const QString& text) {
    return TQtMessageBoxes().AskYesNoCancel(parent, text);
}

void TQtMainDialogs::ShowError(QWidget* parent, const QString& text) {
    TQtMessageBoxes().ShowError(parent, text);
}

void TQtMainDialogs::OpenWithDesktop(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
