#include "engine/ParamCounter.h"

#include "text/TextTools.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace morwick::engine {

std::vector<Text> withCounterKey(std::vector<Text> keys) {
    const bool held = std::any_of(keys.begin(), keys.end(), [](const Text& key) {
        return text::sameTextAscii(key, CounterKey);
    });
    if (!held)
        keys.emplace_back(CounterKey);
    return keys;
}

Text counterText(std::int64_t value, int width) {
    // The magnitude as unsigned, so that the lowest value has one too.
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    char digits[24];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), magnitude);
    const auto count = static_cast<int>(end - digits);
    Text result;
    if (negative)
        result.push_back(U'-');
    result.append(static_cast<std::size_t>(std::max(0, std::min(width, MaxCounterWidth) - count)),
                  U'0');
    for (const char* c = digits; c != end; ++c)
        result.push_back(static_cast<Char>(*c));
    return result;
}

void ParamCounter::setSettings(const CounterSettings& settings) {
    m_settings = settings;
    restart();
}

void ParamCounter::restart() {
    m_total = 0;
    m_byFolder.clear();
    m_folder.clear();
    m_folderCount = nullptr;
    m_pending = nullptr;
}

std::int64_t* ParamCounter::countOf(TextView folder) {
    if (!m_settings.perFolder)
        return &m_total;
    if (m_folderCount == nullptr || folder != m_folder) {
        m_folder.assign(folder);
        // A node's place in the map holds while others are added.
        m_folderCount = &m_byFolder[m_folder];
    }
    return m_folderCount;
}

void ParamCounter::valueFor(TextView folder, Text& value) {
    m_pending = countOf(folder);
    // Wrapping arithmetic: a step that runs past the range gives a number, never a fault.
    const auto number = static_cast<std::int64_t>(static_cast<std::uint64_t>(m_settings.start) +
                                                  static_cast<std::uint64_t>(m_settings.step) *
                                                      static_cast<std::uint64_t>(*m_pending));
    value = counterText(number, m_settings.width);
}

void ParamCounter::counted() {
    if (m_pending != nullptr)
        ++*m_pending;
    m_pending = nullptr;
}

} // namespace morwick::engine
