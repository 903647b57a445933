#pragma once

// One part of a compiled search pattern: a literal text or a joker run, with the variable name
// that the joker's match is kept under.

#include "text/Text.h"

#include <cstddef>
#include <cstdint>

namespace morwick::engine {

enum class PartKind : std::uint8_t {
    pkLiteral,
    pkText,   // a run of text
    pkLetter, // exactly Count characters
    pkNumber, // the longest number
    pkDigit,  // exactly Count characters of a number
    pkNone,   // outside the pattern; never matches
};

// Variable names are cut to this many characters.
inline constexpr std::size_t MaxNameLength = 10;

struct Part {
    PartKind kind = PartKind::pkNone;
    Text name;
    Text text;              // pkLiteral only
    std::int32_t count = 0; // literal: length of Text; letter and digit runs: jokers in the run
    bool operator==(const Part&) const = default;
};

} // namespace morwick::engine
