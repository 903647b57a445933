#include "ui/OuterSize.h"

#include <QEvent>
#include <QWidget>

namespace morwick::ui {

OuterSize::OuterSize(QWidget* window, QSize outer)
    : QObject(window), m_window(window), m_outer(outer) {
    m_window->installEventFilter(this);
    apply();
}

bool OuterSize::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            apply();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void OuterSize::apply() {
    if (m_window->windowState() != Qt::WindowNoState) {
        return;
    }
    const QSize margins = m_window->frameGeometry().size() - m_window->geometry().size();
    if (!m_applied || margins != m_margins) {
        m_applied = true;
        m_margins = margins;
        m_window->resize(m_outer - margins);
    }
    if (!margins.isNull() && m_window->isVisible()) {
        // Sized for the real frame: from now on the size is the user's.
        m_window->removeEventFilter(this);
        deleteLater();
    }
}

} // namespace morwick::ui
