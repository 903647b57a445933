#pragma once

// One part of a compiled search pattern: a literal text or a joker run, with the variable name
// that the joker's match is kept under.

#include "text/Text.h"

#include <cstddef>
#include <cstdint>

enum class TPartKind : std::uint8_t {
    pkLiteral,
    pkText,   // a run of text
    pkLetter, // exactly Count characters
    pkNumber, // the longest number
    pkDigit,  // exactly Count characters of a number
    pkNone,   // outside the pattern; never matches
};

// Variable names are cut to this many characters.
inline constexpr std::size_t MaxNameLength = 10;

struct TPart {
    TPartKind Kind = TPartKind::pkNone;
    TText Name;
    TText Text;             // pkLiteral only
    std::int32_t Count = 0; // literal: length of Text; letter and digit runs: jokers in the run
    bool operator==(const TPart&) const = default;
};
