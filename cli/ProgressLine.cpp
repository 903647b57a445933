#include "cli/ProgressLine.h"

namespace morwick::cli {

namespace {
// Back to the start of the line and erase it.
constexpr const char* EraseLine = "\r\x1b[K";
} // namespace

void ProgressLine::begin(std::string label) {
    if (!m_enabled)
        return;
    std::lock_guard lock(m_mutex);
    m_label = std::move(label);
    m_drawn = false;
}

void ProgressLine::drawLocked(const std::string& detail) {
    const std::string line = EraseLine + m_label + ": " + detail;
    std::fwrite(line.data(), 1, line.size(), m_stream);
    std::fflush(m_stream);
    m_drawn = true;
}

void ProgressLine::end() {
    if (!m_enabled)
        return;
    std::lock_guard lock(m_mutex);
    if (m_drawn) {
        std::fputs(EraseLine, m_stream);
        std::fflush(m_stream);
    }
    m_drawn = false;
}

void ProgressLine::message(const std::string& line) {
    std::lock_guard lock(m_mutex);
    if (m_drawn)
        std::fputs(EraseLine, m_stream);
    m_drawn = false;
    std::fwrite(line.data(), 1, line.size(), m_stream);
    std::fputc('\n', m_stream);
    std::fflush(m_stream);
}

} // namespace morwick::cli
