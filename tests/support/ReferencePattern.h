#pragma once

// The pattern compiler written a second time, rule by rule and with no shortcut (parts deleted
// one at a time at the index of the pass), so that the engine's one-sweep compiler can be held
// against it.

#include "engine/Part.h"
#include "engine/SearchString.h"
#include "text/Text.h"

#include <cstdint>
#include <vector>

namespace testing_support {

struct ReferenceCompiled {
    std::vector<morwick::engine::Part> parts;
    std::int32_t literalCount = 0;
    std::int32_t textJokerCount = 0;
};

// 1-based: s occurs exactly at p of text (s and text not empty).
bool referenceSubstrAt(morwick::TextView text, morwick::TextView s, std::int64_t p);

struct ReferenceGroup {
    morwick::Text name;
    std::int64_t consumed = 0;
};
ReferenceGroup referenceExtractBetween(morwick::TextView text, std::int64_t p,
                                       morwick::TextView open, morwick::TextView close);

ReferenceCompiled referenceCompile(morwick::TextView pattern,
                                   const morwick::engine::PatternSettings& settings);

// The merge passes on parts with the two counters of their compilation.
void referenceNormalise(ReferenceCompiled& compiled);

} // namespace testing_support
