#pragma once

// A position in a name given by the user: a number of characters, counted from the start or
// from the end, naming the gap between two characters.

#include "text/Text.h"

#include <cstdint>

namespace morwick::operations {

struct Border {
    std::int32_t value = 0;
    bool fromEnd = false;
    bool operator==(const Border&) const = default;
};

// The 1-based position of the character after the gap: Value + 1 from the start,
// length - Value + 1 from the end. Length + 1 is the end of the text; the result may lie
// outside 1..length + 1, which the caller reports.
std::int64_t borderToPos(Border border, TextView text);

} // namespace morwick::operations
