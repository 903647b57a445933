#include "ui/FocusMarks.h"

#include "ui/WindowStyle.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

namespace morwick::ui {

namespace {

constexpr const char* Marked = "focusMarkShown";

} // namespace

FocusMarks::FocusMarks(Changed changed, QObject* parent)
    : QObject(parent), m_changed(std::move(changed)) {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { onFocusChanged(now); });
}

void FocusMarks::watch(QWidget* field) {
    m_fields.append(field);
    field->setProperty("focusMarked", true);
    field->installEventFilter(this);
    // The text part of a drop-down or number field takes the focus itself.
    for (QLineEdit* inner : field->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        inner->installEventFilter(this);
    }
}

QWidget* FocusMarks::fieldOf(QObject* watched) const {
    for (auto* widget = qobject_cast<QWidget*>(watched); widget; widget = widget->parentWidget()) {
        if (widget->property("focusMarked").toBool()) {
            return widget;
        }
    }
    return nullptr;
}

void FocusMarks::enter(QWidget* field) {
    if (!field->isEnabled()) {
        return;
    }
    style::setFieldColour(field, QColor(style::Highlight));
    field->setProperty(Marked, true);
    if (m_changed) {
        m_changed(field, true);
    }
}

void FocusMarks::exit(QWidget* field) {
    style::setFieldColour(field, QColor(style::field));
    field->setProperty(Marked, false);
    if (m_changed) {
        m_changed(field, false);
    }
}

void FocusMarks::onFocusChanged(QWidget* now) {
    if (now == nullptr) {
        return; // a popup or another program has the keys
    }
    for (QWidget* field : std::as_const(m_fields)) {
        if (field && field->property(Marked).toBool() && field->window() == now->window() &&
            field != now && !field->isAncestorOf(now)) {
            // The window already heard of the field that has the focus now.
            style::setFieldColour(field, QColor(style::field));
            field->setProperty(Marked, false);
        }
    }
}

bool FocusMarks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) {
        return false;
    }
    // A popup menu or another window taking the keys is no move of the focus in this window.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) {
        return false;
    }
    if (QWidget* field = fieldOf(watched)) {
        if (event->type() == QEvent::FocusIn) {
            enter(field);
        } else {
            exit(field);
        }
    }
    return false;
}

} // namespace morwick::ui
