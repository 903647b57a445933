#include "cli/InterruptWatch.h"

#include <pthread.h>

namespace morwick::cli {

namespace {
// Sent by the destructor to the watching thread alone, to wake it.
constexpr int WakeSignal = SIGUSR2;
} // namespace

InterruptWatch::InterruptWatch(std::function<void(int signal)> onSignal)
    : m_onSignal(std::move(onSignal)) {
    sigemptyset(&m_watched);
    sigaddset(&m_watched, SIGINT);
    sigaddset(&m_watched, SIGTERM);
    sigaddset(&m_watched, SIGHUP);
    sigaddset(&m_watched, WakeSignal);
    pthread_sigmask(SIG_BLOCK, &m_watched, &m_previous);
    m_thread = std::thread([this] { watch(); });
}

InterruptWatch::~InterruptWatch() {
    m_quitting.store(true);
    pthread_kill(m_thread.native_handle(), WakeSignal);
    m_thread.join();
    pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

void InterruptWatch::watch() {
    for (;;) {
        int taken = 0;
        if (sigwait(&m_watched, &taken) != 0)
            continue;
        if (taken == WakeSignal) {
            if (m_quitting.load())
                return;
            continue;
        }
        int none = 0;
        if (m_signal.compare_exchange_strong(none, taken) && m_onSignal && !m_quitting.load())
            m_onSignal(taken);
    }
}

} // namespace morwick::cli
