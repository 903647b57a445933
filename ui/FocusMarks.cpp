#include "ui/FocusMarks.h"

#include "ui/WindowStyle.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

TFocusMarks::TFocusMarks(TChanged changed, QObject* parent)
    : QObject(parent), changed_(std::move(changed)) {}

void TFocusMarks::Watch(QWidget* field) {
    field->setProperty("focusMarked", true);
    field->installEventFilter(this);
    // The text part of a drop-down or number field takes the focus itself.
    for (QLineEdit* inner : field->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        inner->installEventFilter(this);
    }
}

QWidget* TFocusMarks::FieldOf(QObject* watched) const {
    for (auto* widget = qobject_cast<QWidget*>(watched); widget; widget = widget->parentWidget()) {
        if (widget->property("focusMarked").toBool()) {
            return widget;
        }
    }
    return nullptr;
}

void TFocusMarks::Enter(QWidget* field) {
    if (!field->isEnabled()) {
        return;
    }
    WindowStyle::SetFieldColour(field, QColor(WindowStyle::Highlight));
    if (changed_) {
        changed_(field, true);
    }
}

void TFocusMarks::Exit(QWidget* field) {
    WindowStyle::SetFieldColour(field, QColor(WindowStyle::Field));
    if (changed_) {
        changed_(field, false);
    }
}

bool TFocusMarks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) {
        return false;
    }
    // A popup menu or another window taking the keys is no move of the focus in this window.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) {
        return false;
    }
    if (QWidget* field = FieldOf(watched)) {
        if (event->type() == QEvent::FocusIn) {
            Enter(field);
        } else {
            Exit(field);
        }
    }
    return false;
}
