#include "cli/ProgressLine.h"

namespace {
// Back to the start of the line and erase it.
constexpr const char* EraseLine = "\r\x1b[K";
} // namespace

void TProgressLine::Begin(std::string label) {
    if (!enabled_)
        return;
    std::lock_guard lock(mutex_);
    label_ = std::move(label);
    drawn_ = false;
}

void TProgressLine::DrawLocked(const std::string& detail) {
    const std::string line = EraseLine + label_ + ": " + detail;
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fflush(stream_);
    drawn_ = true;
}

void TProgressLine::End() {
    if (!enabled_)
        return;
    std::lock_guard lock(mutex_);
    if (drawn_) {
        std::fputs(EraseLine, stream_);
        std::fflush(stream_);
    }
    drawn_ = false;
}
