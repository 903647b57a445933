#include "ui/WindowInput.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

TWindowInput::TWindowInput(QWidget* window, QAbstractScrollArea* list, QList<QWidget*> wheelAreas)
    : QObject(window), window_(window), list_(list), wheelAreas_(std::move(wheelAreas)) {
    qApp->installEventFilter(this);
}

QAction* TWindowInput::CommandFor(const QWidget* window, const QKeyEvent* key) {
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

bool TWindowInput::InWindow(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == window_;
}

bool TWindowInput::FocusInWheelArea() const {
    QWidget* focus = window_->focusWidget();
    if (!focus) {
        return false;
    }
    for (QWidget* area : wheelAreas_) {
        if (area == focus || area->isAncestorOf(focus)) {
            return true;
        }
    }
    return false;
}

bool TWindowInput::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        if (!InWindow(watched)) {
            return false;
        }
        QAction* command = CommandFor(window_, static_cast<QKeyEvent*>(event));
        if (command && command->isEnabled()) {
            // Not accepted: the field does not claim the key, so the shortcut runs.
            event->ignore();
            return true;
        }
        return false;
    }
    case QEvent::Wheel: {
        if (!InWindow(watched) || !FocusInWheelArea()) {
            return false;
        }
        auto* wheel = static_cast<QWheelEvent*>(event);
        wheelRemainder_ += wheel->angleDelta().y();
        const int notches = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
        wheelRemainder_ -= notches * QWheelEvent::DefaultDeltasPerStep;
        // The list scrolls by whole rows: one step of its bar is one row.
        QScrollBar* bar = list_->verticalScrollBar();
        bar->setValue(bar->value() - notches);
        wheel->accept();
        return true;
    }
    default:
        return false;
    }
}
