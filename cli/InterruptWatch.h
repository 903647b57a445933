#pragma once

// Ctrl+C, a closed terminal or a polite kill while files are renamed must not end the process
// between the two moves of a case-only rename, which would leave a file under its temporary
// name. While a InterruptWatch lives, SIGINT, SIGTERM and SIGHUP are blocked in every thread and
// taken by a thread of its own, which calls onSignal; the caller then asks the running operation
// to stop after the entry in hand. Create it before any other thread starts. It wakes its
// thread with SIGUSR2, which is therefore ignored while it lives.

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

namespace morwick::cli {

class InterruptWatch {
public:
    explicit InterruptWatch(std::function<void(int signal)> onSignal);
    // Ends the watching thread and unblocks the signals again: one still pending is delivered
    // then, with its usual effect.
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // The first signal taken, 0 when none came.
    int signal() const { return m_signal.load(); }

private:
    void watch();

    std::function<void(int)> m_onSignal;
    sigset_t m_watched{};
    sigset_t m_previous{};
    std::atomic<bool> m_quitting{false};
    std::atomic<int> m_signal{0};
    std::thread m_thread;
};

} // namespace morwick::cli
