#include "ui/FileDialogs.h"

#include <QFileDialog>

namespace {

QString Run(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

QString TQtFileDialogs::OpenFileName(QWidget* parent, const TFileDialogSetup& setup) {
    QFileDialog dialog(parent, setup.Title, QString(), setup.Filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Run(dialog);
}

QString TQtFileDialogs::SaveFileName(QWidget* parent, const TFileDialogSetup& setup) {
    QFileDialog dialog(parent, setup.Title, QString(), setup.Filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(setup.DefaultSuffix);
    // The dialog asks before a file that is there is replaced (its default, kept on purpose).
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    return Run(dialog);
}
