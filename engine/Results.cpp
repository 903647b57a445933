#include "engine/Results.h"

#include <utility>

TResult TResults::Get(int i) const {
    if (i < 0 || i >= Count())
        return TResult{};
    return results_[static_cast<std::size_t>(i)];
}

void TResults::Add(const TResult& result) {
    results_.push_back(result);
}

void TResults::Add(TResult&& result) {
    results_.push_back(std::move(result));
}

namespace {

// Enough for the searches of names; a text with many more results keeps no more room.
constexpr std::size_t MaxSpare = 16;

} // namespace

void TResults::Clear() {
    for (TResult& result : results_) {
        if (spare_.size() >= MaxSpare)
            break;
        Recycle(std::move(result));
    }
    results_.clear();
}

TResult TResults::Fresh() {
    if (spare_.empty())
        return TResult{};
    TResult result = std::move(spare_.back());
    spare_.pop_back();
    return result;
}

void TResults::Recycle(TResult&& result) {
    if (spare_.size() >= MaxSpare)
        return;
    std::vector<TCapture> captures = std::move(result.Captures);
    captures.clear();
    result = TResult{};
    result.Captures = std::move(captures);
    spare_.push_back(std::move(result));
}
