#pragma once

// The progress line on a terminal: one line on standard error, rewritten in place while an
// operation runs and erased when it ends. Shown only when enabled (standard error is a terminal
// and --quiet was not given). Any thread; the first update of an operation is drawn at once,
// later ones at most ten times a second, so a run over a million entries spends nothing on it.

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

class TProgressLine {
public:
    TProgressLine(std::FILE* stream, bool enabled) : stream_(stream), enabled_(enabled) {}

    bool Enabled() const { return enabled_; }

    // A new operation: label as "Applying changes".
    void Begin(std::string label);
    // detail as "120 of 5000"; built only when it will be drawn.
    template <class F> void Update(F&& detail) {
        if (!enabled_)
            return;
        std::lock_guard lock(mutex_);
        const auto now = std::chrono::steady_clock::now();
        if (drawn_ && now - lastDraw_ < Interval)
            return;
        lastDraw_ = now;
        DrawLocked(detail());
    }
    // Erases the line.
    void End();

private:
    static constexpr std::chrono::milliseconds Interval{100};
    void DrawLocked(const std::string& detail);

    std::FILE* stream_;
    bool enabled_;
    std::mutex mutex_;
    std::string label_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point lastDraw_{};
};
