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

struct TReferenceCompiled {
    std::vector<TPart> Parts;
    std::int32_t LiteralCount = 0;
    std::int32_t TextJokerCount = 0;
};

// 1-based: s occurs exactly at p of text (s and text not empty).
bool ReferenceSubstrAt(TTextView text, TTextView s, std::int64_t p);

struct TReferenceGroup {
    TText Name;
    std::int64_t Consumed = 0;
};
TReferenceGroup ReferenceExtractBetween(TTextView text, std::int64_t p, TTextView open,
                                        TTextView close);

TReferenceCompiled ReferenceCompile(TTextView pattern, const TPatternSettings& settings);

// The merge passes on parts with the two counters of their compilation.
void ReferenceNormalise(TReferenceCompiled& compiled);

} // namespace testing_support
