#pragma once

// The eight case modes of the "Change case" panel and its worker.

#include "text/Text.h"

#include <array>
#include <cstdint>
#include <vector>

enum class TCaseMode : int {
    Lower = 0,
    Upper = 1,
    Invert = 2,
    WordBeginnings = 3,
    KeyWordBeginnings = 4,
    Sentences = 5,
    Hacker = 6,
    Random = 7,
};

// Short function words that keep their case in key-word mode: sorted, distinct.
using TSmallWords = std::vector<TText>;
const TSmallWords& CaseSmallWords();

// Changes the case of single characters in place; never adds, removes or moves one. A mode
// outside 0..7 returns the text unchanged. smallWords may be null: then every word is a key word.
TText ChangeCase(TTextView text, int mode, const TSmallWords* smallWords);

// True when the word at 1-based position p is not one of the small words.
bool IsKeyWord(TTextView text, std::int64_t p, const TSmallWords* smallWords);

struct TCaseModeInfo {
    TTextView Caption;
    TTextView Hint;
};
// Captions and hints of the panel's option buttons, by mode.
const std::array<TCaseModeInfo, 8>& CaseModes();
