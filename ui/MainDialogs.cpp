#include "ui/MainDialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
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
    const auto answer = QMessageBox::question(
        parent, QStringLiteral("Zelbo's Morwick"), text,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    switch (answer) {
    case QMessageBox::Yes:
        return TAnswer::Yes;
    case QMessageBox::No:
        return TAnswer::No;
    default:
        return TAnswer::Cancel;
    }
}

void TQtMainDialogs::ShowError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QStringLiteral("Zelbo's Morwick"), text);
}

void TQtMainDialogs::OpenWithDesktop(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
