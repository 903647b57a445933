#include "cli/InterruptWatch.h"

#include <pthread.h>

namespace {
// Sent by the destructor to the watching thread alone, to wake it.
constexpr int WakeSignal = SIGUSR2;
} // namespace

TInterruptWatch::TInterruptWatch(std::function<void(int signal)> onSignal)
    : onSignal_(std::move(onSignal)) {
    sigemptyset(&watched_);
    sigaddset(&watched_, SIGINT);
    sigaddset(&watched_, SIGTERM);
    sigaddset(&watched_, SIGHUP);
    sigaddset(&watched_, WakeSignal);
    pthread_sigmask(SIG_BLOCK, &watched_, &previous_);
    thread_ = std::thread([this] { Watch(); });
}

TInterruptWatch::~TInterruptWatch() {
    quitting_.store(true);
    pthread_kill(thread_.native_handle(), WakeSignal);
    thread_.join();
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void TInterruptWatch::Watch() {
    for (;;) {
        int taken = 0;
        if (sigwait(&watched_, &taken) != 0)
            continue;
        if (taken == WakeSignal) {
            if (quitting_.load())
                return;
            continue;
        }
        int none = 0;
        if (signal_.compare_exchange_strong(none, taken) && onSignal_ && !quitting_.load())
            onSignal_(taken);
    }
}
