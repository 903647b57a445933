#include "ui/FieldCommands.h"

#include "session/Session.h"
#include "ui/MainActions.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace morwick::ui {

FieldCommands::FieldCommands(session::Session& session, const MainActions& actions, QWidget* window,
                             QList<QWidget*> listFields, QObject* parent)
    : QObject(parent), m_session(session), m_deleteCommand(actions[action::Delete]),
      m_window(window), m_listFields(std::move(listFields)) {
    const auto on = [this, &actions](action::Id id, void (FieldCommands::*handler)()) {
        connect(actions[id], &QAction::triggered, this, handler);
    };
    on(action::Cut, &FieldCommands::onCut);
    on(action::Copy, &FieldCommands::onCopy);
    on(action::Paste, &FieldCommands::onPaste);
    on(action::Delete, &FieldCommands::onDelete);
    on(action::SelectAll, &FieldCommands::onSelectAll);
    on(action::InvertSelection, &FieldCommands::onInvertSelection);
}

QLineEdit* FieldCommands::focusedField() const {
    QWidget* focus = m_window->focusWidget();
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

void FieldCommands::onCopy() {
    if (QLineEdit* field = focusedField()) {
        field->copy();
    }
}

void FieldCommands::onCut() {
    onCopy();
    onDelete();
}

void FieldCommands::onPaste() {
    QLineEdit* field = focusedField();
    if (field && !field->isReadOnly()) {
        field->paste();
    }
}

void FieldCommands::onDelete() {
    // The key itself goes to the control, which deletes the selection or the next character.
    // Sent from here it would be offered to the shortcuts again: this command sits it out.
    QWidget* focus = m_window->focusWidget();
    if (!focus) {
        return;
    }
    QAction* command = m_deleteCommand;
    const bool enabled = command->isEnabled();
    command->setEnabled(false);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(focus, &release);
    command->setEnabled(enabled);
}

void FieldCommands::onSelectAll() {
    QLineEdit* field = focusedField();
    const bool listField =
        field && std::any_of(m_listFields.begin(), m_listFields.end(), [field](QWidget* own) {
            return own == field || own->isAncestorOf(field);
        });
    if (field && !listField) {
        field->selectAll();
    } else {
        m_session.selectAll();
    }
}

void FieldCommands::onInvertSelection() {
    m_session.invertSelection();
}

} // namespace morwick::ui
