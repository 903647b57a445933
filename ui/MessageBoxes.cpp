#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace morwick::ui {

namespace {

QString title() {
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Zelbo's Morwick") : name;
}

} // namespace

filelist::Answer askYesNoCancelBox(QWidget* parent, const QString& text,
                                   filelist::Answer byDefault) {
    const QMessageBox::StandardButton defaultButton =
        byDefault == filelist::Answer::Yes  ? QMessageBox::Yes
        : byDefault == filelist::Answer::No ? QMessageBox::No
                                            : QMessageBox::Cancel;
    const auto answer = QMessageBox::question(
        parent, title(), text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
        defaultButton);
    switch (answer) {
    case QMessageBox::Yes:
        return filelist::Answer::Yes;
    case QMessageBox::No:
        return filelist::Answer::No;
    default:
        return filelist::Answer::Cancel;
    }
}

filelist::Answer QtMessageBoxes::askYesNoCancel(QWidget* parent, const QString& text) {
    return askYesNoCancelBox(parent, text, filelist::Answer::Yes);
}

void QtMessageBoxes::showError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, title(), text);
}

} // namespace morwick::ui
