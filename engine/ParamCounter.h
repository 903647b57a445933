#pragma once

// The "~counter" parameter: it numbers the entries a run changes, in list order, from a start
// by a step, zero padded to a width, counted over the whole run or afresh in each folder.

#include "text/Text.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace morwick::engine {

inline constexpr TextView CounterKey = U"~counter";

struct CounterSettings {
    std::int64_t start = 1;
    std::int64_t step = 1;
    int width = 1; // digits at least, zeros in front
    bool perFolder = false;
    bool operator==(const CounterSettings&) const = default;
};

// The widest padding a counter takes: more digits than any count has.
inline constexpr int MaxCounterWidth = 20;

// keys with the counter's key after them, unless they hold it already.
std::vector<Text> withCounterKey(std::vector<Text> keys);

// The number as the parameter shows it: a minus sign, then at least width digits.
Text counterText(std::int64_t value, int width);

class ParamCounter {
public:
    const CounterSettings& settings() const { return m_settings; }
    void setSettings(const CounterSettings& settings);

    // A run begins: nothing counted yet.
    void restart();
    // Writes the value of the next entry changed, the entry's folder given, into value.
    void valueFor(TextView folder, Text& value);
    // The entry last given a value was changed: the next one gets the next number.
    void counted();

private:
    std::int64_t* countOf(TextView folder);

    CounterSettings m_settings;
    std::int64_t m_total = 0;
    std::unordered_map<Text, std::int64_t> m_byFolder;
    // The folder of the entry last given a value, and its count: lists mostly hold a folder's
    // entries together, so the map is seldom asked.
    Text m_folder;
    std::int64_t* m_folderCount = nullptr;
    std::int64_t* m_pending = nullptr;
};

} // namespace morwick::engine
