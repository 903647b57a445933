#pragma once

// Ctrl+C, a closed terminal or a polite kill while files are renamed must not end the process
// between the two moves of a case-only rename, which would leave a file under its temporary
// name. While a TInterruptWatch lives, SIGINT, SIGTERM and SIGHUP are blocked in every thread and
// taken by a thread of its own, which calls onSignal; the caller then asks the running operation
// to stop after the entry in hand. Create it before any other thread starts. It wakes its
// thread with SIGUSR2, which is therefore ignored while it lives.

#include <atomic>
#include <functional>
#include <signal.h>
#include <thread>

class TInterruptWatch {
public:
    explicit TInterruptWatch(std::function<void(int signal)> onSignal);
    // Ends the watching thread and unblocks the signals again: one still pending is delivered
    // then, with its usual effect.
    ~TInterruptWatch();
    TInterruptWatch(const TInterruptWatch&) = delete;
    TInterruptWatch& operator=(const TInterruptWatch&) = delete;

    // The first signal taken, 0 when none came.
    int Signal() const { return signal_.load(); }

private:
    void Watch();

    std::function<void(int)> onSignal_;
    sigset_t watched_{};
    sigset_t previous_{};
    std::atomic<bool> quitting_{false};
    std::atomic<int> signal_{0};
    std::thread thread_;
};
