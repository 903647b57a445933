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

void TResults::Clear() {
    results_.clear();
}
