#include "ui/WindowHost.h"

#include <QThread>

TWindowHost::TWindowHost(THandlers handlers, QObject* parent)
    : QObject(parent), handlers_(std::move(handlers)) {}

bool TWindowHost::OnOwnThread() const {
    return QThread::currentThread() == thread();
}

void TWindowHost::Deliver(const std::function<void()>& call) {
    if (!call) {
        return;
    }
    if (OnOwnThread()) {
        call();
    } else {
        QMetaObject::invokeMethod(this, call, Qt::QueuedConnection);
    }
}

void TWindowHost::EnterRunningState() {
    Deliver(handlers_.EnterRunningState);
}

void TWindowHost::ShowProgress(int position, int maximum) {
    position_.store(position, std::memory_order_relaxed);
    maximum_.store(maximum, std::memory_order_relaxed);
    if (!handlers_.ShowProgress) {
        return;
    }
    if (OnOwnThread()) {
        handlers_.ShowProgress(position, maximum);
        return;
    }
    if (progressQueued_.exchange(true, std::memory_order_acq_rel)) {
        return; // the update on its way will show this position
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            progressQueued_.store(false, std::memory_order_release);
            handlers_.ShowProgress(position_.load(std::memory_order_relaxed),
                                   maximum_.load(std::memory_order_relaxed));
        },
        Qt::QueuedConnection);
}

void TWindowHost::LeaveRunningState() {
    Deliver(handlers_.LeaveRunningState);
}

void TWindowHost::RefreshSelection() {
    Deliver(handlers_.RefreshSelection);
}

void TWindowHost::UpdateFileCount() {
    Deliver(handlers_.UpdateFileCount);
}
