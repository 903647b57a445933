#include "ui/WindowHost.h"

#include <QThread>

namespace morwick::ui {

WindowHost::WindowHost(Handlers handlers, QObject* parent)
    : QObject(parent), m_handlers(std::move(handlers)) {}

bool WindowHost::onOwnThread() const {
    return QThread::currentThread() == thread();
}

void WindowHost::deliver(const std::function<void()>& call) {
    if (!call) {
        return;
    }
    if (onOwnThread()) {
        call();
    } else {
        QMetaObject::invokeMethod(this, call, Qt::QueuedConnection);
    }
}

void WindowHost::enterRunningState() {
    deliver(m_handlers.enterRunningState);
}

void WindowHost::showProgress(int position, int maximum) {
    m_position.store(position, std::memory_order_relaxed);
    m_maximum.store(maximum, std::memory_order_relaxed);
    if (!m_handlers.showProgress) {
        return;
    }
    if (onOwnThread()) {
        m_handlers.showProgress(position, maximum);
        return;
    }
    if (m_progressQueued.exchange(true, std::memory_order_acq_rel)) {
        return; // the update on its way will show this position
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_progressQueued.store(false, std::memory_order_release);
            m_handlers.showProgress(m_position.load(std::memory_order_relaxed),
                                    m_maximum.load(std::memory_order_relaxed));
        },
        Qt::QueuedConnection);
}

void WindowHost::leaveRunningState() {
    deliver(m_handlers.leaveRunningState);
}

void WindowHost::refreshSelection() {
    deliver(m_handlers.refreshSelection);
}

void WindowHost::updateFileCount() {
    deliver(m_handlers.updateFileCount);
}

void WindowHost::runFailed(const char* reason) {
    if (!m_handlers.runFailed) {
        return;
    }
    deliver([this, text = QString::fromUtf8(reason)] { m_handlers.runFailed(text); });
}

void WindowHost::showUnreadFolders(const operations::UnreadFolders& unread) {
    if (!m_handlers.showUnreadFolders) {
        return;
    }
    deliver([this, unread] { m_handlers.showUnreadFolders(unread); });
}

void WindowHost::showRenamedBack(std::size_t renamedBack, std::size_t leftAlone) {
    if (!m_handlers.showRenamedBack) {
        return;
    }
    deliver([this, renamedBack, leftAlone] { m_handlers.showRenamedBack(renamedBack, leftAlone); });
}

} // namespace morwick::ui
