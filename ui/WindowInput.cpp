#include "ui/WindowInput.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace morwick::ui {

WindowInput::WindowInput(QWidget* window, QAbstractScrollArea* list, QList<QWidget*> wheelAreas)
    : QObject(window), m_window(window), m_list(list), m_wheelAreas(std::move(wheelAreas)) {
    qApp->installEventFilter(this);
}

QAction* WindowInput::commandFor(const QWidget* window, const QKeyEvent* key) {
    // The keypad's keys count as the main keys, as the shortcut map itself takes them.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == 0 || key->key() == Qt::Key_unknown) {
        return nullptr;
    }
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key->key())));
    for (QAction* action : window->actions()) {
        for (const QKeySequence& shortcut : action->shortcuts()) {
            if (shortcut == pressed) {
                return action;
            }
        }
    }
    return nullptr;
}

bool WindowInput::inWindow(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == m_window;
}

bool WindowInput::focusInWheelArea() const {
    QWidget* focus = m_window->focusWidget();
    if (!focus) {
        return false;
    }
    for (QWidget* area : m_wheelAreas) {
        if (area == focus || area->isAncestorOf(focus)) {
            return true;
        }
    }
    return false;
}

bool WindowInput::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        if (!inWindow(watched)) {
            return false;
        }
        QAction* command = commandFor(m_window, static_cast<QKeyEvent*>(event));
        if (command && command->isEnabled()) {
            // Not accepted: the field does not claim the key, so the shortcut runs.
            event->ignore();
            return true;
        }
        return false;
    }
    case QEvent::Wheel: {
        if (!inWindow(watched) || !focusInWheelArea()) {
            return false;
        }
        auto* wheel = static_cast<QWheelEvent*>(event);
        m_wheelRemainder += wheel->angleDelta().y();
        const int notches = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
        m_wheelRemainder -= notches * QWheelEvent::DefaultDeltasPerStep;
        // The list scrolls by whole rows: one step of its bar is one row.
        QScrollBar* bar = m_list->verticalScrollBar();
        bar->setValue(bar->value() - notches);
        wheel->accept();
        return true;
    }
    default:
        return false;
    }
}

} // namespace morwick::ui
