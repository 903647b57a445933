#pragma once

// The progress line on a terminal: one line on standard error, rewritten in place while an
// operation runs and erased when it ends. Shown only when enabled (standard error is a terminal
// and --quiet was not given). Any thread; the first update of an operation is drawn at once,
// later ones at most ten times a second, so a run over a million entries spends nothing on it.

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

namespace morwick::cli {

class ProgressLine {
public:
    ProgressLine(std::FILE* stream, bool enabled) : m_stream(stream), m_enabled(enabled) {}

    bool enabled() const { return m_enabled; }

    // A new operation: label as "Applying changes".
    void begin(std::string label);
    // detail as "120 of 5000"; built only when it will be drawn.
    template <class F> void update(F&& detail) {
        if (!m_enabled)
            return;
        std::lock_guard lock(m_mutex);
        const auto now = std::chrono::steady_clock::now();
        if (m_drawn && now - m_lastDraw < m_interval)
            return;
        m_lastDraw = now;
        drawLocked(detail());
    }
    // Erases the line.
    void end();
    // A line of its own on the stream, also when the progress line is not shown: the progress
    // line is erased first and drawn again by the next update.
    void message(const std::string& line);

private:
    static constexpr std::chrono::milliseconds m_interval{100};
    void drawLocked(const std::string& detail);

    std::FILE* m_stream;
    bool m_enabled;
    std::mutex m_mutex;
    std::string m_label;
    bool m_drawn = false;
    std::chrono::steady_clock::time_point m_lastDraw{};
};

} // namespace morwick::cli
