#include "ui/FieldCommands.h"

#include "session/Session.h"
#include "ui/MainActions.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

TFieldCommands::TFieldCommands(TSession& session, const TMainActions& actions, QWidget* window,
                               QList<QWidget*> listFields, QObject* parent)
    : QObject(parent), session_(session), deleteCommand_(actions[acDelete]), window_(window),
      listFields_(std::move(listFields)) {
    const auto on = [this, &actions](TActionId id, void (TFieldCommands::*handler)()) {
        connect(actions[id], &QAction::triggered, this, handler);
    };
    on(acCut, &TFieldCommands::acCutExecute);
    on(acCopy, &TFieldCommands::acCopyExecute);
    on(acPaste, &TFieldCommands::acPasteExecute);
    on(acDelete, &TFieldCommands::acDeleteExecute);
    on(acSelectAll, &TFieldCommands::acSelectAllExecute);
    on(acInvertSelection, &TFieldCommands::acInvertSelectionExecute);
}

QLineEdit* TFieldCommands::FocusedField() const {
    QWidget* focus = window_->focusWidget();
    if (!focus) {
        return nullptr;
    }
    if (auto* field = qobject_cast<QLineEdit*>(focus)) {
        return field;
    }
    if (auto* combo = qobject_cast<QComboBox*>(focus)) {
        return combo->lineEdit();
    }
    if (qobject_cast<QAbstractSpinBox*>(focus)) {
        return focus->findChild<QLineEdit*>();
    }
    return nullptr;
}

void TFieldCommands::acCopyExecute() {
    if (QLineEdit* field = FocusedField()) {
        field->copy();
    }
}

void TFieldCommands::acCutExecute() {
    acCopyExecute();
    acDeleteExecute();
}

void TFieldCommands::acPasteExecute() {
    QLineEdit* field = FocusedField();
    if (field && !field->isReadOnly()) {
        field->paste();
    }
}

void TFieldCommands::acDeleteExecute() {
    // The key itself goes to the control, which deletes the selection or the next character.
    // Sent from here it would be offered to the shortcuts again: this command sits it out.
    QWidget* focus = window_->focusWidget();
    if (!focus) {
        return;
    }
    QAction* command = deleteCommand_;
    const bool enabled = command->isEnabled();
    command->setEnabled(false);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(focus, &release);
    command->setEnabled(enabled);
}

void TFieldCommands::acSelectAllExecute() {
    QLineEdit* field = FocusedField();
    const bool listField =
        field && std::any_of(listFields_.begin(), listFields_.end(), [field](QWidget* own) {
            return own == field || own->isAncestorOf(field);
        });
    if (field && !listField) {
        field->selectAll();
    } else {
        session_.SelectAll();
    }
}

void TFieldCommands::acInvertSelectionExecute() {
    session_.InvertSelection();
}
