#include "ui/FileDialogs.h"

#include <QFileDialog>

namespace morwick::ui {

namespace {

QString run(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

QString QtFileDialogs::openFileName(QWidget* parent, const FileDialogSetup& setup) {
    QFileDialog dialog(parent, setup.title, QString(), setup.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog);
}

QString QtFileDialogs::saveFileName(QWidget* parent, const FileDialogSetup& setup) {
    QFileDialog dialog(parent, setup.title, QString(), setup.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(setup.defaultSuffix);
    // The dialog asks before a file that is there is replaced (its default, kept on purpose).
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    return run(dialog);
}

} // namespace morwick::ui
