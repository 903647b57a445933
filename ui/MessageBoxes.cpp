#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QString Title() {
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Zelbo's Morwick") : name;
}

} // namespace

TAnswer TQtMessageBoxes::AskYesNoCancel(QWidget* parent, const QString& text) {
    const auto answer = QMessageBox::question(
        parent, Title(), text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
        QMessageBox::Yes);
    switch (answer) {
    case QMessageBox::Yes:
        return TAnswer::Yes;
    case QMessageBox::No:
        return TAnswer::No;
    default:
        return TAnswer::Cancel;
    }
}

void TQtMessageBoxes::ShowError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, Title(), text);
}
