#include "engine/Results.h"

#include <utility>

namespace morwick::engine {

Result Results::get(int i) const {
    if (i < 0 || i >= count())
        return Result{};
    return m_results[static_cast<std::size_t>(i)];
}

void Results::add(const Result& result) {
    m_results.push_back(result);
}

void Results::add(Result&& result) {
    m_results.push_back(std::move(result));
}

namespace {

// Enough for the searches of names; a text with many more results keeps no more room.
constexpr std::size_t MaxSpare = 16;

} // namespace

void Results::clear() {
    for (Result& result : m_results) {
        if (m_spare.size() >= MaxSpare)
            break;
        recycle(std::move(result));
    }
    m_results.clear();
}

Result Results::fresh() {
    if (m_spare.empty())
        return Result{};
    Result result = std::move(m_spare.back());
    m_spare.pop_back();
    return result;
}

void Results::recycle(Result&& result) {
    if (m_spare.size() >= MaxSpare)
        return;
    std::vector<Capture> captures = std::move(result.captures);
    captures.clear();
    result = Result{};
    result.captures = std::move(captures);
    m_spare.push_back(std::move(result));
}

} // namespace morwick::engine
